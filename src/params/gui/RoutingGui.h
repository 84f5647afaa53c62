// The matrix mixer setters on the routing page of an editor window: each
// reads the page's boxes and sliders, stores through the pure core, shows the
// result (level text, routing line) and sends.
#pragma once

#include "params/SetStatus.h"

namespace editor {
class Editor;
}

namespace params {

// Level of input i into the output selected under "Output Selected".
SetStatus SetMixLevel(editor::Editor& w, int i);
// Crosspoint k on or off from its box; its routing line follows the box.
SetStatus SetMixOn(editor::Editor& w, int k);
// The level sliders and texts of output o from the image; sends nothing.
void ShowMixOfOutput(editor::Editor& w, int o);
// The routing Reset: every crosspoint off at 0 dB, the page showing each as it
// goes. Stops at the first failed exchange.
SetStatus ResetAllRouting(editor::Editor& w);

} // namespace params
