// The input strip, stereo pair and channel name setters on the controls of
// DevWindow(CurDev): each reads its controls, runs the pure step, sends, and
// shows on the window only what the processor took. A slot without an editor
// window refuses. A change of several frames stops at the first failed
// exchange on either link and reports it.
#pragma once

#include "params/FramePlan.h"
#include "params/SetStatus.h"

#include <functional>

namespace params {

SetStatus SetFrontPanelLock();
SetStatus SetInputFilter(int i);
SetStatus SetPhantom();
SetStatus SetFeedbackDeviation();
SetStatus SetFeedbackOnOff(int i);
SetStatus SetFbkEqSelect(int i);
SetStatus SetMicLine(int i);
SetStatus SetBalanced(int i);
SetStatus SetNoiseGateEnable(int i);

// Pair k's "Stereo Mode" box: enabled only while both its inputs are Line.
void EnableStereoCheck(int k);
// Input i's link box: green in Line mode, yellow in Mic mode.
void SetLinkButtonColor(int i);
// The Mic/Line lists of pair k: locked while the pair is linked.
void EnableMicLineLinked(int k);

// The channel copy of a pair being linked (left input, right input): the
// input copy's frames. A test may stand in for it; empty: the pairing copies
// nothing but the balanced switch and the names.
using PairCopySteps = std::function<FramePlan(int left, int right)>;
PairCopySteps& StereoCopyHook();

// Applies the "Stereo Mode" boxes for pair k. A failed mask frame puts the
// box back as the processor has it and links nothing.
SetStatus SetStereoLinkIn(int k);

// The names of all sixteen channels, stored, sent and shown on the window's
// captions.
SetStatus SendChannelNames();

} // namespace params
