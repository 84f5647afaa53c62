// Serial port open, set-up and exchange over termios.
#include "comm/SerialLib.h"

#include "comm/FdExchange.h"
#include "comm/PortNames.h"

#include <fcntl.h>
#include <optional>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace comm {
namespace {

std::optional<speed_t> BaudConstant(int baud)
{
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return std::nullopt;
    }
}

bool SetRaw(int fd, speed_t speed)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio); // no echo, no signal characters, no line editing, 8 bits
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | CSTOPB | PARENB | CSIZE);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    // With the descriptor non-blocking, VMIN 1 makes an empty read say EAGAIN,
    // so that a read of 0 bytes means the device has gone.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
        return false;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    ::tcflush(fd, TCIOFLUSH);
    return true;
}

} // namespace

SerialLib::~SerialLib()
{
    SerialClose();
}

int SerialLib::SerialInit(int frameLength, int highestPort)
{
    SerialClose();
    ready_ = frameLength >= 1 && frameLength <= MaxFrameLength && highestPort >= 1 && highestPort <= 99;
    frameLength_ = frameLength;
    highestPort_ = highestPort;
    return ready_ ? Ok : BadArgument;
}

void SerialLib::SerialClose()
{
    if (port_.fd >= 0)
        ::close(port_.fd);
    port_ = LinkFd{};
    path_.clear();
}

int SerialLib::SerialOpen(const QString& name, int baud)
{
    if (!ready_)
        return NotInitialised;
    SerialClose();
    const auto speed = BaudConstant(baud);
    const auto path = ResolvePortName(name, highestPort_);
    if (!speed || !path)
        return BadArgument;
    const int fd = ::open(path->toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenFailed;
    // Only a terminal will do, and only one program may talk on it at a time.
    if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0 || !SetRaw(fd, *speed)) {
        ::close(fd);
        return OpenFailed;
    }
    port_ = LinkFd{fd, false, -1};
    path_ = *path;
    return Ok;
}

int SerialLib::SerialSendReceive(std::span<std::uint8_t> frame, int timeoutMs, bool drainStale, bool noReply,
                                 int count)
{
    if (!ready_)
        return NotInitialised;
    if (frame.size() != static_cast<std::size_t>(frameLength_))
        return BadArgument;
    if (port_.fd < 0)
        return NotConnected;
    const Result result = ExchangeFrame(port_, frame, {timeoutMs, drainStale, noReply, std::max(count, 0)});
    // An unplugged adapter does not come back on the same descriptor: close, so
    // that the next open finds it again.
    if (result == LinkLost)
        SerialClose();
    return result;
}

} // namespace comm
