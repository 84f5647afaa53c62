// The input strip, stereo pair and channel name setters on the controls of an
// editor window: each reads its controls, runs the pure step, sends, and
// shows on the window only what the processor took. A change of several
// frames stops at the first failed exchange on either link and reports it.
#pragma once

#include "params/FramePlan.h"
#include "params/SetStatus.h"

#include <functional>

namespace editor {
class Editor;
}

namespace params {

SetStatus SetFrontPanelLock(editor::Editor& w);
SetStatus SetInputFilter(editor::Editor& w, int i);
SetStatus SetPhantom(editor::Editor& w);
SetStatus SetFeedbackDeviation(editor::Editor& w);
SetStatus SetFeedbackOnOff(editor::Editor& w, int i);
SetStatus SetFbkEqSelect(editor::Editor& w, int i);
SetStatus SetMicLine(editor::Editor& w, int i);
SetStatus SetBalanced(editor::Editor& w, int i);
SetStatus SetNoiseGateEnable(editor::Editor& w, int i);

// Pair k's "Stereo Mode" box: enabled only while both its inputs are Line.
void EnableStereoCheck(editor::Editor& w, int k);
// Input i's link box: green in Line mode, yellow in Mic mode.
void SetLinkButtonColor(editor::Editor& w, int i);
// The Mic/Line lists of pair k: locked while the pair is linked.
void EnableMicLineLinked(editor::Editor& w, int k);

// The channel copy of a pair being linked (left input, right input): the
// editor passes the input copy's frames (InputCopySteps); empty: the pairing
// copies nothing but the balanced switch and the names.
using PairCopySteps = std::function<FramePlan(editor::Editor& w, int left, int right)>;

// Applies the "Stereo Mode" boxes for pair k, copying the left input onto the
// right one with copy when the pair is linked. A failed mask frame puts the
// box back as the processor has it and links nothing.
SetStatus SetStereoLinkIn(editor::Editor& w, int k, const PairCopySteps& copy);

// The names of all sixteen channels, stored, sent and shown on the window's
// captions.
SetStatus SendChannelNames(editor::Editor& w);

} // namespace params
