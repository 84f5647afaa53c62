// Changes that take several frames: each request is made just before it goes
// out, and the run ends at the first exchange that fails on either link.
#pragma once

#include "params/SetStatus.h"

#include <functional>
#include <vector>

namespace params {

// Makes and sends step 0, 1, ... count - 1 in turn. Returns Failed as soon as
// one exchange fails (the later steps are neither made nor sent), else Sent.
// A serial failure counts like a TCP/IP one: CommError is not consulted.
SetStatus SendSteps(int slot, int count, const std::function<devlink::Request(int step)>& makeStep);

// A walk over the targets of a linked change: for each target in turn
// `copyOnto` writes the copy into the image and gives its request, then
// `showTarget` (may be empty) shows it, then the request goes out. Stops at the
// first failed exchange; the later targets keep their old values.
SetStatus SendToTargets(int slot, const std::vector<int>& targets,
                        const std::function<devlink::Request(int target)>& copyOnto,
                        const std::function<void(int target)>& showTarget);

} // namespace params
