// The fill steps of the program apply that belong to the families' handler
// files. ProgramApply.cpp runs them, with its own, in one ordered list. Each
// writes its controls under Updating, then calls their setters; false ends
// the apply (a failed direct frame, or a setter whose exchange failed).
#pragma once

#include "params/SetStatus.h"

namespace editor {

class FrmCtrl;

namespace apply {

// A step goes on after a setter unless its exchange failed: a refused value
// ends nothing.
inline bool Ok(params::SetStatus s)
{
    return s != params::SetStatus::Failed;
}

// InputStripHandlers.cpp
bool UnlinkPairs(FrmCtrl& w, int slot);
bool Balanced(FrmCtrl& w, int slot);
bool Filters(FrmCtrl& w, int slot);
bool Deviation(FrmCtrl& w, int slot);
bool Feedback(FrmCtrl& w, int slot);
bool MicLineLists(FrmCtrl& w, int slot);
bool NoiseGates(FrmCtrl& w, int slot);
bool FbkEq(FrmCtrl& w, int slot);
bool MicLineApplied(FrmCtrl& w, int slot);
bool Phantom(FrmCtrl& w, int slot);
bool Names(FrmCtrl& w, int slot);
bool PanelLock(FrmCtrl& w, int slot);
bool StereoPairs(FrmCtrl& w, int slot);

// AutoMixerDuckerHandlers.cpp
bool AutoMixer(FrmCtrl& w, int slot);
bool Ducker(FrmCtrl& w, int slot);

// EqHandlers.cpp
bool DeriveBandBypass(FrmCtrl& w, int slot);
bool Bands(FrmCtrl& w, int slot);
bool RedrawCurves(FrmCtrl& w, int slot);
bool Cursors(FrmCtrl& w, int slot);

// CrossoverDelayHandlers.cpp
bool Crossovers(FrmCtrl& w, int slot);
bool DelayBypassFlags(FrmCtrl& w, int slot);
bool DelayUnit(FrmCtrl& w, int slot);
bool Delays(FrmCtrl& w, int slot);
bool DelayUnitOption(FrmCtrl& w, int slot);

// DynamicsHandlers.cpp
bool DeriveBypassFlags(FrmCtrl& w, int slot);
bool Compressors(FrmCtrl& w, int slot);
bool Limiters(FrmCtrl& w, int slot);

// RoutingHandlers.cpp
bool Crosspoints(FrmCtrl& w, int slot);
bool FirstOutput(FrmCtrl& w, int slot);

// LinkHandlers.cpp
bool LinkGroups(FrmCtrl& w, int slot);

} // namespace apply

} // namespace editor
