// The delay setters on the controls of an editor window: output o's coarse
// and fine up-downs into the image, the record and the processor of the
// window's slot, the delay bypass, and the unit the eight outputs show their
// delays in.
#pragma once

#include "params/SetStatus.h"

#include <QString>

namespace editor {
class Editor;
}

namespace params {

// Output o (0..7) from UpDown2(o) and UpDown1(o): Frame3's caption and Text2
// at once; DelaySamples and the block's tip once the frame went through.
SetStatus SetDelay(editor::Editor& w, int o);

// Flips the delay bypass of output o; once the frame went through, the
// button's colour and DelaySamples follow, so the graph shows the change.
SetStatus ToggleDelayBypass(editor::Editor& w, int o);
void ShowDelayBypass(editor::Editor& w, int o);

// The display unit of the slot's delays (1 metres, anything else time): every
// output's caption, text and tip. Sends nothing and keeps the unit as given.
void SetDelayUnit(editor::Editor& w, double unit);

// What Text2(o) of the window shows for its up-downs in its slot's unit.
QString ShownDelayText(const editor::Editor& w, int o);

} // namespace params
