// The factory preset: a slot's image and record as a processor in its factory
// state holds them.
#pragma once

#include "model/DeviceTable.h"

namespace devlink {

// Gives the slot the image and record values of a processor in its factory
// state. Sends nothing and touches no window. A slot outside 0..64 is ignored.
void LoadFactoryPreset(int slot);

} // namespace devlink
