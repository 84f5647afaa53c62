// The shared run-time flags: the link's flags, the re-entrancy guards of the
// windows and the per-slot flags. Truth values are bool here; -1 is only the
// form they take on disk.
#pragma once

#include "model/DeviceTable.h"

#include <array>

namespace model {

// The flags live in one struct with their start values, so a reset (and a
// flag added later) can never miss one; each is reached by its own name.
struct FlagState {
    // Link flags, kept by the frame exchange.
    bool CommEnabled = false; // a link has been opened in this run; never cleared
    bool TxInhibit = false;   // windows are being filled from stored data: send nothing
    bool CommFail = false;    // the last exchange failed
    bool CommError = false;   // the last exchange failed on TCP/IP
    bool TxDone = false;      // no exchange is in progress
    bool AutoOffline = false; // an editor window has been opened: failures take a device offline

    // Re-entrancy guards and modes of the windows.
    bool CommIdle = true;         // no operation with a processor runs
    bool CtrlBusy = false;        // an editor handler runs; the meter poll skips its tick
    bool Updating = false;        // code writes control values; handlers return at once
    bool ToolbarBusy = false;     // a toolbar command runs
    bool TransferFlag = false;    // a whole program is being applied
    bool NoPlot = false;          // compute response curves but draw nothing
    bool SkipBracket = false;     // the program apply calls the feedback switch
    bool SkipLevelFrame = false;  // the program apply calls the balanced switch
    bool RemovingDevices = false; // the main window closes device panels itself

    // Per-slot flags.
    std::array<bool, SlotCount> DevOffline{}; // the exchange took the slot offline
    std::array<bool, SlotCount> EditorOpen{}; // the slot's editor window is open
    std::array<bool, SlotCount> ScanFound{};  // the network scan just added the slot
    std::array<bool, SlotCount> NotFound{};   // Connect All failed to connect the slot
};
inline FlagState Flags;

inline bool& CommEnabled = Flags.CommEnabled;
inline bool& TxInhibit = Flags.TxInhibit;
inline bool& CommFail = Flags.CommFail;
inline bool& CommError = Flags.CommError;
inline bool& TxDone = Flags.TxDone;
inline bool& AutoOffline = Flags.AutoOffline;
inline bool& CommIdle = Flags.CommIdle;
inline bool& CtrlBusy = Flags.CtrlBusy;
inline bool& Updating = Flags.Updating;
inline bool& ToolbarBusy = Flags.ToolbarBusy;
inline bool& TransferFlag = Flags.TransferFlag;
inline bool& NoPlot = Flags.NoPlot;
inline bool& SkipBracket = Flags.SkipBracket;
inline bool& SkipLevelFrame = Flags.SkipLevelFrame;
inline bool& RemovingDevices = Flags.RemovingDevices;
inline std::array<bool, SlotCount>& DevOffline = Flags.DevOffline;
inline std::array<bool, SlotCount>& EditorOpen = Flags.EditorOpen;
inline std::array<bool, SlotCount>& ScanFound = Flags.ScanFound;
inline std::array<bool, SlotCount>& NotFound = Flags.NotFound;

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
