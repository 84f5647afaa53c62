// The minimal client of the simulator.
#include "LinkClient.h"

#include "IoThread.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

// Connects while the socket is still blocking, then makes it non-blocking for receive().
// TCP_NODELAY sends each 13-byte frame at once instead of holding it back.
LinkClient LinkClient::tcp(const std::string& address, std::uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        // errno is saved before close(), which may overwrite it.
        const std::string why = std::strerror(errno);
        if (fd >= 0)
            close(fd);
        throw std::runtime_error("cannot connect to " + address + ":" + std::to_string(port) + ": " + why);
    }
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    return LinkClient(fd);
}

// O_NOCTTY keeps the pty from becoming the controlling terminal. Raw mode passes every byte
// unchanged, with no line editing or character translation.
LinkClient LinkClient::serial(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    cfsetspeed(&t, B57600);
    tcsetattr(fd, TCSANOW, &t);
    return LinkClient(fd);
}

LinkClient::~LinkClient()
{
    if (fd_ >= 0)
        close(fd_);
}

bool LinkClient::send(const Frame& frame)
{
    return writeAll(fd_, frame.data(), frame.size());
}

bool LinkClient::sendBytes(const std::vector<std::uint8_t>& bytes)
{
    return writeAll(fd_, bytes.data(), bytes.size());
}

// One deadline covers the whole call, not each read. Reads are capped at the bytes still wanted,
// so later bytes stay queued for the next call. On timeout, end of stream or an error, it returns
// what has arrived, possibly fewer than count bytes.
std::vector<std::uint8_t> LinkClient::receive(std::size_t count, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd_, POLLIN, 0};
        // Once the deadline has passed, left is negative and the loop ends without polling.
        if (left < 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        std::uint8_t buffer[64];
        const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            break;
        if (n > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

// Returns nothing unless all 13 bytes arrive in time. Their contents are not checked, so a reply
// with garbled content still comes back as a frame.
std::optional<Frame> LinkClient::exchange(const Frame& frame, int timeoutMs)
{
    if (!send(frame))
        return std::nullopt;
    const auto bytes = receive(FrameSize, timeoutMs);
    if (bytes.size() != FrameSize)
        return std::nullopt;
    Frame reply;
    std::copy(bytes.begin(), bytes.end(), reply.begin());
    return reply;
}

// Readable, with a zero-byte peek, means an orderly close by the peer. Pending data is left unread
// by MSG_PEEK, and a timeout counts as not closed.
bool LinkClient::closedByPeer(int timeoutMs)
{
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0)
        return false;
    std::uint8_t byte;
    return recv(fd_, &byte, 1, MSG_PEEK) == 0;
}

} // namespace sim
