// One frame exchange over a non-blocking file descriptor (a socket or a tty):
// discard what is waiting, write the frame, read the reply back into the
// frame's own bytes, all within one deadline and without an event loop.
#pragma once

#include "comm/Results.h"

#include <chrono>
#include <cstdint>
#include <span>

namespace comm {

// The longest frame the objects accept at their init.
inline constexpr int MaxFrameLength = 64;

struct ExchangeOptions {
    int timeoutMs = 0;
    // Discard bytes that arrived since the last exchange (a reply that came
    // after its exchange had timed out) before the frame is sent, so that it
    // can never be taken for the reply to this frame.
    bool drainStale = true;
    // Send only; the reply is not waited for and not read.
    bool noReply = false;
    // At most this many stray bytes before the reply's start byte are skipped.
    // 0 takes the next bytes as the reply, whatever they hold.
    int skipBeforeStart = 0;
};

// The descriptor of an open link. A socket is left blocking and waits for its
// reply under SO_RCVTIMEO; a tty is non-blocking and waits in poll().
struct LinkFd {
    int fd = -1;
    bool isSocket = false;
    int receiveTimeoutMs = -1; // the SO_RCVTIMEO last set on a socket
};

// Exchanges one frame on the link. On success the reply stands in `frame`.
Result ExchangeFrame(LinkFd& link, std::span<std::uint8_t> frame, const ExchangeOptions& options);

// Whole milliseconds left until the deadline, rounded up, never negative:
// the argument poll() wants.
int RemainingMs(std::chrono::steady_clock::time_point deadline);

// Reads and drops everything waiting on `fd` without blocking. Returns false
// when the peer has closed or the device has gone.
bool DrainInput(int fd, bool isSocket);

} // namespace comm
