// The blocking exchange under a deadline, with poll().
#include "comm/FdExchange.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace comm {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on fd until the deadline. Returns the revents seen, 0 on
// timeout, -1 on a poll error.
int WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, RemainingMs(deadline));
        if (n > 0)
            return p.revents;
        if (n == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

ssize_t ReadSome(int fd, bool isSocket, std::uint8_t* data, std::size_t size)
{
    return isSocket ? ::recv(fd, data, size, MSG_DONTWAIT) : ::read(fd, data, size);
}

ssize_t WriteSome(int fd, bool isSocket, const std::uint8_t* data, std::size_t size)
{
    return isSocket ? ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT) : ::write(fd, data, size);
}

bool WouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

Result SendAll(int fd, bool isSocket, std::span<const std::uint8_t> frame, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = WriteSome(fd, isSocket, frame.data() + sent, frame.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && !WouldBlock())
            return (errno == EPIPE || errno == ECONNRESET || errno == EIO) ? LinkLost : SendFailed;
        const int revents = WaitFor(fd, POLLOUT, deadline);
        if (revents == 0)
            return SendFailed;
        if (revents < 0 || (revents & (POLLERR | POLLNVAL)))
            return LinkLost;
    }
    return Ok;
}

// Waits up to the deadline for reply bytes and reads at most `size` of them.
// Returns the count read, or 0 with `failure` set.
std::size_t ReadWithin(LinkFd& link, std::uint8_t* data, std::size_t size, Clock::time_point deadline,
                       Result& failure)
{
    for (;;) {
        const int remaining = RemainingMs(deadline);
        if (remaining == 0) {
            failure = Timeout;
            return 0;
        }
        ssize_t n;
        if (link.isSocket) {
            // A blocking read under SO_RCVTIMEO costs one call where poll and
            // read cost two; the option is set again only when the wait changes.
            if (remaining != link.receiveTimeoutMs) {
                const timeval tv{remaining / 1000, (remaining % 1000) * 1000};
                ::setsockopt(link.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
                link.receiveTimeoutMs = remaining;
            }
            n = ::recv(link.fd, data, size, 0);
        } else {
            const int revents = WaitFor(link.fd, POLLIN, deadline);
            if (revents == 0)
                continue; // the deadline check above ends it
            if (revents < 0 || (revents & (POLLERR | POLLNVAL)) ||
                (revents & (POLLIN | POLLHUP)) == POLLHUP) {
                failure = LinkLost;
                return 0;
            }
            n = ::read(link.fd, data, size);
        }
        if (n > 0)
            return static_cast<std::size_t>(n);
        if (n < 0 && WouldBlock())
            continue;
        failure = LinkLost;
        return 0;
    }
}

Result ReceiveReply(LinkFd& link, std::span<std::uint8_t> reply, int skipBeforeStart,
                    Clock::time_point deadline)
{
    constexpr std::uint8_t StartByte = 0xF0;
    std::size_t have = 0;
    int skipped = 0;
    while (have < reply.size()) {
        // Read no further than the reply's own end, so that the bytes of a
        // later reply stay where the next exchange will drain them.
        Result failure = Ok;
        std::size_t got = ReadWithin(link, reply.data() + have, reply.size() - have, deadline, failure);
        if (got == 0)
            return failure;
        if (have == 0) {
            std::size_t lead = 0;
            while (lead < got && skipped < skipBeforeStart && reply[lead] != StartByte) {
                ++lead;
                ++skipped;
            }
            std::copy(reply.begin() + lead, reply.begin() + got, reply.begin());
            got -= lead;
        }
        have += got;
    }
    return Ok;
}

} // namespace

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool DrainInput(int fd, bool isSocket)
{
    if (!isSocket)
        ::tcflush(fd, TCIFLUSH);
    std::uint8_t scratch[256];
    // Bounded, so that a peer that never stops talking cannot hold the caller here.
    for (int reads = 0; reads < 256; ++reads) {
        const ssize_t n = ReadSome(fd, isSocket, scratch, sizeof scratch);
        if (n > 0)
            continue;
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    return true;
}

Result ExchangeFrame(LinkFd& link, std::span<std::uint8_t> frame, const ExchangeOptions& options)
{
    const int fd = link.fd;
    const bool isSocket = link.isSocket;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(options.timeoutMs > 0 ? options.timeoutMs : 0);
    if (options.drainStale && !DrainInput(fd, isSocket))
        return LinkLost;
    if (const Result sent = SendAll(fd, isSocket, frame, deadline); sent != Ok)
        return sent;
    if (options.noReply)
        return Ok;
    // The reply is gathered aside and copied over the frame only when whole.
    std::array<std::uint8_t, MaxFrameLength> buffer;
    if (frame.size() > buffer.size())
        return BadArgument;
    const std::span<std::uint8_t> reply(buffer.data(), frame.size());
    if (const Result got = ReceiveReply(link, reply, options.skipBeforeStart, deadline); got != Ok)
        return got;
    std::copy(reply.begin(), reply.end(), frame.begin());
    return Ok;
}

} // namespace comm
