// Plotting of the output graphs of an editor window, and what the plotting
// needs to know of that window.
#pragma once

#include <QColor>
#include <functional>

namespace eq {

class GraphCanvas;

// The graph of output o on the editor window of a slot, as the editor shows it.
struct OutputGraphView {
    GraphCanvas* canvas = nullptr; // null: the slot has no open editor window
    bool magnitude = true;         // "Mag" selected, else "Phase"
};

// The editor registers how to find a slot's graph; the eq layer never
// includes the editor.
using GraphViewLookup = std::function<OutputGraphView(int slot, int output)>;
void SetGraphViewLookup(GraphViewLookup lookup);

// Draws the graph of output ch - 8 of the window of CurDev again from the
// stored totals; computes nothing.
void RedrawGraphOut(int ch);
// Recomputes output band j (0..39), re-sums its output and replots it.
void GraphBandEqOut(int j);
// Recomputes output band j's own curve only; nothing is summed or drawn.
void ComputeBandEqOut(int j);
// Re-sums output o (0..7) from its stored curves and replots it; the band
// and crossover curves are taken as they stand.
void GraphOutTotals(int o);
// Recomputes crossover filter f (0..15), re-sums its output and replots it.
void GraphCrossover(int f);

// The curve colour of output o (0..7), for magnitude and phase alike.
QColor OutputColour(int o);

} // namespace eq
