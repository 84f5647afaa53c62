// The delay setters on the controls of DevWindow(CurDev): output o's coarse
// and fine up-downs into the image, the record and the processor, the delay
// bypass, and the unit the eight outputs show their delays in.
#pragma once

#include "params/SetStatus.h"

#include <QString>

namespace params {

// Output o (0..7) from UpDown2(o) and UpDown1(o): Frame3's caption and Text2
// at once; DelaySamples and the block's tip once the frame went through.
SetStatus SetDelay(int o);

// Flips the delay bypass of output o; once the frame went through, the
// button's colour and DelaySamples follow, so the graph shows the change.
SetStatus ToggleDelayBypass(int o);
void ShowDelayBypass(int o);

// The display unit of the slot's delays (1 metres, anything else time): every
// output's caption, text and tip. Sends nothing and keeps the unit as given.
void SetDelayUnit(double unit);

// What Text2(o) of the slot's window shows for its up-downs in the slot's unit.
QString ShownDelayText(int slot, int o);

} // namespace params
