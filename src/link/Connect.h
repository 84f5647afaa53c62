// Connecting a processor for Connect All: the silent link open with its
// probe, the reads of the working program and of everything else, and the
// slot panel's progress and connection display.
#pragma once

#include <QString>
#include <cstdint>

namespace devlink {

// The state of the last link open, reset as a whole.
struct LinkOpenState {
    int16_t SerialDevID = 0; // the address the slot takes on a serial link: 0 USB, its ID on RS-485
    QString ConnIP;          // the address text of the device being opened over TCP/IP
    bool PortOpen = false;   // the serial port opened and the device answered
};
extern LinkOpenState LinkOpen;
inline int16_t& SerialDevID = LinkOpen.SerialDevID;
inline QString& ConnIP = LinkOpen.ConnIP;
inline bool& PortOpen = LinkOpen.PortOpen;

// Progress maximum of a connect: 912 / 8 + 32 + 5 + 4.
inline constexpr int ConnectProgressMaximum = 155;

// How a link open goes: how many probes a serial device gets, the pause
// before the second attempt to open the serial port, and whether the user is
// told why the device could not be reached.
struct LinkOpenPolicy {
    int serialProbes;
    int reopenPauseMs;
    bool tellUser;
};
// Connect All: silent, two probes, the port reopened at once.
inline constexpr LinkOpenPolicy ConnectAllOpen{2, 0, false};
// The panel's Connect: "COM not found", "Devices disconnected" or "IP address:
// ... not found", four probes, 50 ms before the port is tried again.
inline constexpr LinkOpenPolicy PanelOpen{4, 50, true};

// Opens the slot's link (TCP connection, or the serial port) and probes the
// device; true when it answered. The slot is connected (State 1) afterwards,
// and its frame address set, only then.
bool OpenDeviceLink(int slot, const LinkOpenPolicy& policy = ConnectAllOpen);

// The reads of a connect once the link is open: two device-name frames, the
// 114 reads of the working program and the connect-time read of everything
// else. They go into a scratch copy that the slot takes over only when every
// frame succeeded; false at the first failed frame, the slot unchanged.
bool ReadConnectedDevice(int slot);

// Connects one slot for Connect All: link open, reads, display. A slot
// already connected is only displayed. A failure leaves NotFound(slot) set
// and the slot not connected with what it held before.
void ConnectDevice(int slot);

} // namespace devlink
