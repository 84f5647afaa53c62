// The output link group's copies of an equaliser band, which the links family's
// handlers register at start-up: the equaliser handlers call them after a band
// went out. An empty one copies nothing.
#pragma once

#include "params/SetStatus.h"

#include <functional>

namespace editor {

struct EqFollowUps {
    // Band j onto the other members of its output's link group, with the
    // pauses a control change takes between them.
    std::function<void(int j)> LinkEqBandFromCtl;
    // Band j onto the band of the same number of output k; what its exchange did.
    std::function<params::SetStatus(int j, int k)> LinkEqBand;
};

EqFollowUps& EqLinks();

} // namespace editor
