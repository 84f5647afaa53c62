// The follow-ups of the input strip's handlers that belong to the links
// family: each copies input i's new setting onto its stereo partner or link
// group. An empty one is skipped.
#pragma once

#include "editor/Hooks.h"

namespace editor {

struct InputFollowUps {
    IndexRoutine LinkInputFilter;
    IndexRoutine LinkBalanced;
    IndexRoutine LinkSelFbkEq;
    IndexRoutine LinkFeedback;
    IndexRoutine LinkMicLine;
    IndexRoutine LinkNoiseGate;
};

InputFollowUps& InputLinks();

} // namespace editor
