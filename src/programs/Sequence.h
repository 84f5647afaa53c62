// What the program and preset operations share: how they end, the progress
// display they drive, and the sender of a run of frames that stops at the
// first failed exchange.
#pragma once

#include "link/CommandData.h"
#include "params/SetStatus.h"

#include <functional>
#include <span>

namespace programs {

enum class Outcome {
    Done,      // every frame succeeded (or, offline, nothing needed sending)
    Cancelled, // the user cancelled a file dialog: nothing changed, no message
    Refused,   // refused before anything was sent or changed; one message said why
    Failed,    // an exchange failed and the frame sender reported it; nothing committed
};

// A progress bar (the editor's or a dialog's): shown at 0 with a maximum, one
// step further, hidden.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void StartProgress(int maximum) = 0;
    virtual void AdvanceProgress() = 0;
    virtual void HideProgress() = 0;
};

// Shows a progress bar for a scope and hides it again on every way out.
// A null view is allowed and does nothing.
class ProgressRun {
public:
    ProgressRun(ProgressView* view, int maximum);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    void Step();

private:
    ProgressView* view_;
};

// Fills the editor window from the device's image and runs every setter
// (the editor's program apply), advancing the progress bar up to 289 steps.
// Whether its frames go out is up to TxInhibit; it stops at its first failure.
using ApplyProgram = std::function<params::SetStatus()>;

// The multi-frame operations of this module (store, read, the batch of a
// load, the external-signal configuration) hold CommIdle False while they
// send, so that no other window starts an operation or closes meanwhile, and
// put it back on every way out.

// Sends the requests to the slot in order and stops at the first failed
// exchange, on a serial link as on TCP/IP. After each success `afterEach`
// (when given) runs with the request's position. True when all succeeded.
bool SendAll(int slot, std::span<const devlink::Request> requests,
             const std::function<void(std::size_t)>& afterEach = {});

} // namespace programs
