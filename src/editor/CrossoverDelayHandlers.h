// The crossover and delay controls of the output pages and the delay unit of
// the overview page: what runs after a successful change on other outputs.
#pragma once

#include "editor/Hooks.h"

namespace editor {

// The output link group's repeats of a crossover filter (f) or an output's
// delay (o) onto the other linked outputs; the links issue registers them,
// an empty one is skipped.
struct CrossoverDelayFollowUps {
    // filter f; `paused` after a new slope, which gives the processor a pause
    // before each linked output, not after a typed frequency
    std::function<void(int f, bool paused)> LinkCrossover;
    IndexRoutine LinkDelay; // output o
};
CrossoverDelayFollowUps& XoDelayFollowUps();

} // namespace editor
