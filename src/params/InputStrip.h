// The input strip and the processor-wide input settings: front-panel lock,
// first-order filter, phantom power, feedback suppressor and its deviation,
// Mic/Line, balanced and noise-gate enable. Each takes the values the editor's
// controls give, writes the image and the record, and returns the frame (or,
// for a change of several frames, the plan) to send.
#pragma once

#include "params/FramePlan.h"

#include <QString>
#include <array>
#include <cstdint>

namespace params {

using InputRow = std::array<int16_t, 8>; // a per-slot array's row, indexed by input

// "Lock Front-panel": the record only; the processor keeps the lock itself.
devlink::Request SetFrontPanelLock(model::DevRecord& record, bool locked);

// The input filter's list texts, as the type byte's high bits count them.
extern const std::array<QString, 3> InputFilterTypeText;

struct InputFilterResult {
    devlink::Request request;
    QString frequencyText; // the third-octave frequency in Hz
    bool frequencyEnabled; // the frequency box and up-down: off while bypassed
};
// Input i's filter: type 0 bypass, 1 high-pass, 2 low-pass; frequency index
// 0..30 into the third-octave table. Values outside their range are limited.
InputFilterResult SetInputFilter(model::DevImage& image, InputRow& filtType, InputRow& filtFreq, int i,
                                 int type, int frequencyIndex);
// The filter of input i as its image byte holds it; a part outside its range
// reads as bypass or 1000 Hz.
struct InputFilterSetting {
    int type;
    int frequencyIndex;
};
InputFilterSetting InputFilterFromImage(const model::DevImage& image, int i);
// The frequency text of a third-octave index (bounded to the table).
QString InputFilterFrequencyText(int frequencyIndex);

// Phantom power for all inputs; the flag lights the editor's phantom lamp.
devlink::Request SetPhantom(model::DevImage& image, uint8_t& phantomFlag, bool on);

struct DeviationResult {
    devlink::Request request;
    QString text; // Hz
};
// Feedback-suppressor deviation, slider position 0..12 (2.0 .. 8.0 Hz).
DeviationResult SetFeedbackDeviation(model::DevImage& image, int position);

// What the steps of the input strip's plans are, for the caller's display.
enum InputStep {
    MicLineSent = 1, // the Mic/Line mask: the pair's Stereo Mode box and the link box colour follow
    FbkOnSent,       // the feedback-on mask: the strip display follows
    GainSent,        // the input gain re-applied
    FbkEqSent,       // the FBK/EQ mask
    BalancedSent,    // the balanced mask
};

// Feedback suppressor of input i on (choice 1) or off, between two bracket
// frames unless `brackets` is false (the program apply).
FramePlan FeedbackOnOffPlan(model::DevImage& image, model::DevRecord& record, int i, int choice,
                            bool brackets);

// Feedback suppressor (choice 0) or equaliser (1) for input i. The equaliser
// always switches the suppressor off in the processor; the suppressor takes
// the state of the feedback list again (fbkOnChoice).
FramePlan FbkEqSelectPlan(model::DevImage& image, model::DevRecord& record, int i, int choice,
                          int fbkOnChoice);

// Input i to Mic (mode 0) or Line (1): its mask, the feedback-on mask, the
// input gain again and the FBK/EQ mask, between two bracket frames unless
// `brackets` is false (a whole program being applied). Line forces the
// suppressor off and the equaliser on; Mic gives the suppressor the state of
// the feedback list (fbkOnChoice) when the input uses it. The caller selects
// FbkEqSel(i) in the FBK/EQ list afterwards, in both modes.
FramePlan MicLinePlan(model::DevImage& image, model::DevRecord& record, int i, int mode, int fbkOnChoice,
                      bool brackets);

// Input i balanced or not; the channel level frame follows unless
// `levelFrame` is false (the program apply).
FramePlan BalancedPlan(model::DevImage& image, model::DevRecord& record, int i, bool balanced,
                       bool levelFrame);

struct NoiseGateResult {
    devlink::Request request;
    QString tip; // of the gate block's label, shown whatever the exchange does
};
// The noise gate of input i on or off; the frame carries the gate's values as
// the image holds them.
NoiseGateResult SetNoiseGateEnable(model::DevImage& image, model::DevRecord& record, int i, bool on);

} // namespace params
