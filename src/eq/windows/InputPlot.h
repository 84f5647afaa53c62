// Plotting of the input-equaliser window's graph: the three bands of the input
// it shows, summed, with that input's polarity in the phase view.
#pragma once

namespace eq {

class GraphCanvas;

// The input-equaliser window's graph as it shows it.
struct InputGraphView {
    GraphCanvas* canvas = nullptr; // null: nothing is drawn, the curves are computed only
    bool magnitude = true;         // "Mag" selected, else "Phase"
    int input = 0;                 // the input shown, 0..7
};

// Recomputes band b (0..2) of the shown input from the record of `slot` and
// EqInType, re-sums the three bands and replots the graph.
void GraphBandEqIn(int slot, const InputGraphView& view, int b);

} // namespace eq
