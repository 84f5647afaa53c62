// The one road to a processor: builds each 13-byte request frame, exchanges it
// over the serial or the TCP object by the project's connection type with the
// wait its command needs, keeps the last reply, and handles a failed exchange
// (message, device offline, editor window closed).
#pragma once

#include "link/CommandData.h"

#include <QString>
#include <array>
#include <cstdint>

namespace devlink {

inline constexpr int FrameLength = 13;

// The frame being built: F0 'F' address command Data0..Data7 F7.
extern std::array<uint8_t, FrameLength> FrameBuf;
// Bytes 0..12: the reply of the last successful exchange (readers use 4..11).
// Kept as it was when an exchange fails or is not attempted.
extern std::array<uint8_t, 913> RxBuf;

// Sends one frame to the slot and waits for its reply.
// Returns 0 when the exchange succeeded and also when nothing was sent (the
// slot not connected, no link opened yet in this run, or TxInhibit); -1 on
// every failure. Every call first clears CommFail and CommError; a failure
// sets CommFail, and only a TCP/IP failure sets CommError as well. TxDone is
// False while the exchange runs and True again once it has ended, failed or not.
//
// A sequence of frames stops at the first failure on either link: test the
// result, or LastCallFailed() afterwards. CommError alone misses a serial
// failure, after which the editor window is already on its way to close.
int SendFrame(int slot, uint8_t CMD, uint8_t Data0, uint8_t Data1, uint8_t Data2, uint8_t Data3,
              uint8_t Data4, uint8_t Data5, uint8_t Data6, uint8_t Data7);
int SendFrame(int slot, const Request& request);

// True when the last SendFrame failed, on a serial link as on TCP/IP.
bool LastCallFailed();

// The probe: True when a reply came and its byte 4 is 0x46 (the reply is
// copied into RxBuf either way). On a serial link the caller has opened the
// port. Data6 and Data7 go out as 0. Clears no flag.
bool SendCheckFrame(int slot, uint8_t CMD, uint8_t Data0, uint8_t Data1, uint8_t Data2, uint8_t Data3,
                    uint8_t Data4, uint8_t Data5);

// True when a serial port is open afterwards: any open port counts; otherwise
// one attempt to open `name` at 57600 baud. No message.
bool OpenSerialPort(const QString& name);

// For a slot in state 0, RxBuf bytes 4..11 := 0, so an offline device's meters
// read zero; a connected slot is left alone.
void ClearRxData(int slot);

// The library arguments SendFrame passes for a command on a link.
struct ExchangeArgs {
    int timeoutMs;
    bool noReply; // serial only: send and do not wait
    int count;    // serial only: stray bytes skipped before the reply
    bool operator==(const ExchangeArgs&) const = default;
};
ExchangeArgs ExchangeArgsFor(uint8_t CMD, bool serialLink);

// The device panel's caption once the exchange has taken the slot offline.
QString OfflineCaption(int slot);

// The panel caption the exchange and Connect All write: " USB -" with the
// product title, " RS485 - ID:nn" or " IP:address", then " - Online" or " - Offline".
QString ConnectionCaption(int slot, bool online);

} // namespace devlink
