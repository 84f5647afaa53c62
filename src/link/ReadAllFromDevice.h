// The connect-time read of everything but the working program.
#pragma once

#include "link/DeviceReadout.h"

namespace devlink {

// Reads identity, names, network identity, system bytes, program-slot markers
// and names, switch presets and the program in use from the connected device
// (29 frames, two more per stored program), advancing the slot panel's
// progress. The slot takes the values over only when every frame succeeded;
// after a failed frame (CommFail set by the frame sender) it keeps its old ones.
void ReadAllFromDevice(int slot);

// The same read into `readout`, which the caller takes over; false at the
// first failed frame, with `readout` then partly filled.
bool ReadAllInto(int slot, DeviceReadout& readout);

} // namespace devlink
