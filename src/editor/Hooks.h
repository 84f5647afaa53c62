// The routines of other families that the channel editor's handlers call
// after a successful change: the stereo and link-group propagation and the
// polarity redraw of an output's curve. The links family's handlers register
// the propagation at start-up; the polarity redraw keeps its default, which
// recomputes the output through its first band.
#pragma once

#include <functional>

namespace editor {

using IndexRoutine = std::function<void(int index)>;

struct LevelFollowUps {
    IndexRoutine LinkGain;       // ch
    IndexRoutine LinkGainBypass; // ch
    IndexRoutine LinkPhase;      // ch
    IndexRoutine RedrawEqCurve;  // output o
};

// The registered routines; an empty one is skipped.
LevelFollowUps& FollowUps();

} // namespace editor
