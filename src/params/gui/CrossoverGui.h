// The crossover setters on the controls of an editor window: filter f's
// slope list and frequency box into the image, the record and the processor
// of the window's slot, and the crossover tip of its output's block.
#pragma once

#include "params/SetStatus.h"

namespace editor {
class Editor;
}

namespace params {

// Filter f (0..15) from Text8(f) and Combo2(f). A box that holds no number is
// first refilled with the stored frequency.
SetStatus SetCrossover(editor::Editor& w, int f);

// The tip of the output's "X-over" block from both of its filters' controls.
void ShowCrossoverTip(editor::Editor& w, int f);

// The frequency text of filter f as the image holds it (20..20000 Hz).
QString StoredCrossoverText(int slot, int f);

} // namespace params
