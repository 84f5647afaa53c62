// Plotting of the output graphs of an editor window: the curves of the
// window's slot, drawn on its graphs (Picture1, "Mag" or "Phase" as Option3
// says) while the window is open; a closed window's curves are computed only.
#pragma once

#include <QColor>

namespace editor {
class Editor;
}

namespace eq {

// Draws the graph of output ch - 8 of window w again from the stored totals;
// computes nothing.
void RedrawGraphOut(editor::Editor& w, int ch);
// Recomputes output band j (0..39), re-sums its output and replots it.
void GraphBandEqOut(editor::Editor& w, int j);
// Recomputes output band j's own curve only; nothing is summed or drawn.
void ComputeBandEqOut(editor::Editor& w, int j);
// Re-sums output o (0..7) from its stored curves and replots it; the band
// and crossover curves are taken as they stand.
void GraphOutTotals(editor::Editor& w, int o);
// Recomputes crossover filter f (0..15), re-sums its output and replots it.
void GraphCrossover(editor::Editor& w, int f);

// The curve colour of output o (0..7), for magnitude and phase alike.
QColor OutputColour(int o);

} // namespace eq
