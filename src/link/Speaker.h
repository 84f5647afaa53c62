// The processor-level fills of a slot's image and record: the factory preset
// and the connect-time read.
#pragma once

#include "link/DeviceReadout.h"

namespace devlink {

// Gives the slot the image and record values of a processor in its factory
// state. Sends nothing and touches no window. A slot outside 0..64 is ignored.
void LoadFactoryPreset(int slot);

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
