// The serial transport over a pseudo-terminal.
#include "PtyBus.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace sim {
namespace {

std::runtime_error failure(const std::string& what)
{
    // strerror(errno) is read when the error is built, so it must be built right after the failing
    // call, before anything else can change errno.
    return std::runtime_error(what + ": " + std::strerror(errno));
}

void makeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        throw failure("cannot read the terminal settings");
    // Raw mode passes frame bytes unchanged, with no echo, line editing or translation, and both
    // speeds are set to 57600.
    cfmakeraw(&t);
    cfsetispeed(&t, B57600);
    cfsetospeed(&t, B57600);
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        throw failure("cannot set the terminal to raw mode");
}

} // namespace

std::chrono::microseconds wireTime(std::size_t bytes)
{
    // Ten bits per byte on the wire. A 13-byte frame takes 130·1000000/57600 = 2256 µs after
    // integer division.
    return std::chrono::microseconds(bytes * 10 * 1000000 / 57600);
}

PtyBus::PtyBus(std::vector<BusMember> members, const std::string& linkPath, bool pace,
               std::shared_ptr<FrameLog> log)
    : members_(std::move(members)), log_(log ? std::move(log) : std::make_shared<FrameLog>()),
      linkPath_(linkPath), pace_(pace)
{
    // Bus members take their bus address as RS-485 ID. The USB member (address 0) keeps its own
    // identity.
    for (auto& m : members_)
        if (m.address != 0)
            m.station->with([&m](Processor& p) { p.identity.rs485Id = m.address; });
    // Non-blocking, so a read or a write on the master never stalls the loop.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0)
        throw failure("cannot open a pseudo-terminal");
    char name[256];
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        close(master_);
        throw failure("cannot unlock the pseudo-terminal");
    }
    devicePath_ = name;
    // The terminal side is held open here so that raw mode can be set on it and so that stop() can
    // flush what waits unread on it.
    keeper_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    try {
        if (keeper_ < 0)
            throw failure("cannot open " + devicePath_);
        makeRaw(keeper_);
        struct stat st {};
        // A symbolic link left at linkPath is replaced; anything else there is refused, not
        // overwritten.
        if (lstat(linkPath_.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode))
                throw std::runtime_error("refusing to replace " + linkPath_ + ": it is not a symbolic link");
            unlink(linkPath_.c_str());
        }
        if (symlink(devicePath_.c_str(), linkPath_.c_str()) != 0)
            throw failure("cannot create the link " + linkPath_);
    } catch (...) {
        // Both descriptors are closed before rethrowing. The thread starts only after every step
        // above succeeded.
        if (keeper_ >= 0)
            close(keeper_);
        close(master_);
        throw;
    }
    thread_.start([this] { loop(); });
}

PtyBus::~PtyBus()
{
    stop();
}

std::unique_ptr<PtyBus> PtyBus::usb(std::shared_ptr<Station> station, const std::string& linkPath, bool pace)
{
    // The single member has address 0, so stationAt matches it only for frames addressed to 0.
    return std::make_unique<PtyBus>(std::vector<BusMember>{{0, std::move(station)}}, linkPath, pace);
}

std::unique_ptr<PtyBus> PtyBus::rs485(const std::vector<std::uint8_t>& ids, const std::string& linkPath,
                                      bool pace)
{
    std::vector<BusMember> members;
    for (const auto id : ids) {
        Identity identity;
        identity.rs485Id = id;
        members.push_back({id, std::make_shared<Station>(Processor(identity))});
    }
    return std::make_unique<PtyBus>(std::move(members), linkPath, pace);
}

Station* PtyBus::stationAt(std::uint8_t address)
{
    for (auto& m : members_) {
        // The ID is read live, so a processor renumbered by a network-set frame answers at its new
        // ID from the next frame on. With repeated IDs, the first member wins.
        const std::uint8_t current =
            m.address == 0 ? 0 : m.station->with([](Processor& p) { return p.identity.rs485Id; });
        if (current == address)
            return m.station.get();
    }
    return nullptr;
}

void PtyBus::stop()
{
    // The thread is stopped before the descriptors it polls are closed. The master_ < 0 check
    // makes a later call from the destructor do nothing.
    thread_.stop();
    if (master_ < 0)
        return;
    // Remove the link only while it still leads to this terminal.
    char target[256];
    // readlink does not add a terminator, so only n bytes are compared with the terminal's path.
    const ssize_t n = readlink(linkPath_.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == devicePath_)
        unlink(linkPath_.c_str());
    close(keeper_);
    close(master_);
    master_ = keeper_ = -1;
}

void PtyBus::loop()
{
    // Returns without reading when the wait reports false or the master has no input.
    std::vector<pollfd> fds{{master_, POLLIN, 0}};
    if (!thread_.wait(fds))
        return;
    if (!(fds[0].revents & POLLIN))
        return;
    std::uint8_t buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0)
        return;
    // Bytes from several reads are joined in the assembler. Every complete frame is answered, and
    // a partial frame waits there for the next read.
    assembler_.feed(buffer, static_cast<std::size_t>(n));
    while (const auto frame = assembler_.next())
        answer(*frame);
}

void PtyBus::answer(const Frame& frame)
{
    Station* station = stationAt(addressOf(frame));
    if (!station) {
        // A frame for an unknown address is logged with no reply, and nothing is sent.
        log_->add({linkPath_, frame, {}, false}); // nobody on the bus has this address
        return;
    }
    // A paced line carries the request at wire speed too: the processor can
    // start on it only once its last byte would have arrived.
    if (pace_ && !thread_.sleep(wireTime(frame.size())))
        return;
    Outcome out = station->exchange(frame);
    // The station still handles a release frame, so its effect applies, but its reply is dropped,
    // as isSerialRelease requires.
    if (isSerialRelease(commandOf(frame)))
        out.bytes.clear();
    // A fault delay comes before logging and sending. If the sleep is cut short, the reply is
    // abandoned unsent.
    if (out.delay.count() > 0 && !thread_.sleep(out.delay))
        return;
    log_->add({linkPath_, frame, out.bytes, false});
    send(out.bytes);
}

void PtyBus::write(const std::uint8_t* bytes, std::size_t count)
{
    // Nobody reads the line: what waits unread is lost, as on a real wire.
    if (!writeAll(master_, bytes, count)) {
        // A failed write, such as a full buffer, empties what waits unread on the terminal side
        // and is retried once. A second failure is not reported.
        tcflush(keeper_, TCIFLUSH);
        writeAll(master_, bytes, count);
    }
}

void PtyBus::send(const std::vector<std::uint8_t>& bytes)
{
    if (!pace_) {
        write(bytes.data(), bytes.size());
        return;
    }
    // Each byte leaves when its ten bits would have crossed the wire. A sleep
    // overshoots by a few hundred microseconds, so every wake-up sends all the
    // bytes that are due by then instead of sleeping once per byte.
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        // Bytes due by now: after 1000 µs, 1000·57600/10000000 = 5 bytes (5.76 rounded down).
        const auto due =
            std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(elapsed.count()) * 57600 / 10000000);
        if (due > sent) {
            write(&bytes[sent], due - sent);
            sent = due;
        } else if (!thread_.sleep(wireTime(sent + 1) - elapsed)) {
            return;
        }
    }
}

} // namespace sim
