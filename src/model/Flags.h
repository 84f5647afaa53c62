// The shared run-time flags: the link's flags, the re-entrancy guards of the
// windows and the per-slot flags. Truth values are bool here; -1 is only the
// form they take on disk.
#pragma once

#include "model/DeviceTable.h"

#include <array>

namespace model {

// Link flags, kept by the frame exchange.
extern bool CommEnabled; // a link has been opened in this run; never cleared
extern bool TxInhibit;   // windows are being filled from stored data: send nothing
extern bool CommFail;    // the last exchange failed
extern bool CommError;   // the last exchange failed on TCP/IP
extern bool TxDone;      // no exchange is in progress
extern bool AutoOffline; // an editor window has been opened: failures take a device offline

// Re-entrancy guards and modes of the windows.
extern bool CommIdle;        // no operation with a processor runs (True at start)
extern bool CtrlBusy;        // an editor handler runs; the meter poll skips its tick
extern bool Updating;        // code writes control values; handlers return at once
extern bool ToolbarBusy;     // a toolbar command runs
extern bool TransferFlag;    // a whole program is being applied
extern bool NoPlot;          // compute response curves but draw nothing
extern bool SkipBracket;     // the program apply calls the feedback switch
extern bool SkipLevelFrame;  // the program apply calls the balanced switch
extern bool RemovingDevices; // the main window closes device panels itself

// Per-slot flags.
extern std::array<bool, SlotCount> DevOffline; // the exchange took the slot offline
extern std::array<bool, SlotCount> EditorOpen; // the slot's editor window is open
extern std::array<bool, SlotCount> ScanFound;  // the network scan just added the slot
extern std::array<bool, SlotCount> NotFound;   // Connect All failed to connect the slot

// Holds a flag at a value for a scope and puts back the value it had before on
// every way out, so that an early return or an exception cannot leave a
// window refusing to close or the meter poll stopped.
class FlagGuard {
public:
    FlagGuard(bool& flag, bool during) : flag_(flag), before_(flag) { flag_ = during; }
    ~FlagGuard() { flag_ = before_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace model
