// The serial object of the communication library: one port at a time, opened
// by its name "COMn" (see PortNames.h) in raw 8N1 mode without flow control,
// and the 13-byte exchange on it. Calls block with poll() up to their timeout.
#pragma once

#include "comm/FdExchange.h"
#include "comm/Results.h"

#include <QString>
#include <cstdint>
#include <span>

namespace comm {

class SerialLib {
public:
    SerialLib() = default;
    ~SerialLib();
    SerialLib(const SerialLib&) = delete;
    SerialLib& operator=(const SerialLib&) = delete;

    // frameLength: bytes of a frame and of its reply; highestPort: the largest
    // n of "COMn" accepted. 0 = ready. The system passes 13, 32.
    int SerialInit(int frameLength, int highestPort);

    bool SerialIsOpen() const { return port_.fd >= 0; }
    void SerialClose();

    // Opens the port (closing one that is open) at `baud`, raw 8N1, no flow
    // control, no signal characters, no echo, and claims it exclusively.
    // 0 = opened; a name that maps to no device fails at once.
    int SerialOpen(const QString& name, int baud);

    // Sends the frame and waits up to timeoutMs for the whole reply, which then
    // stands in `frame`.
    //   drainStale: first discard what arrived since the last exchange, so a
    //     reply that came after its own exchange had timed out is never taken
    //     for this one's (the system passes True).
    //   noReply: send only; the result is 0 once the frame is written.
    //   count: the most stray bytes skipped before the reply's start byte 0xF0
    //     (line noise after a port has just opened); 0 takes the next bytes as
    //     the reply as they come.
    // 0 = the reply is in the frame. A device that has gone closes the port.
    int SerialSendReceive(std::span<std::uint8_t> frame, int timeoutMs, bool drainStale, bool noReply,
                          int count);

    // The device path of the open port (for messages and tests), else empty.
    QString openPath() const { return path_; }

private:
    bool ready_ = false;
    int frameLength_ = 0;
    int highestPort_ = 0;
    LinkFd port_;
    QString path_;
};

} // namespace comm
