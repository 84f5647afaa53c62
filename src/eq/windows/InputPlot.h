// Plotting of the input-equaliser window's graph: the three bands of the input
// it shows, summed, with that input's polarity in the phase view.
#pragma once

#include <functional>

namespace eq {

class GraphCanvas;

// The input-equaliser window's graph as it shows it.
struct InputGraphView {
    GraphCanvas* canvas = nullptr; // null: the window is not open
    bool magnitude = true;         // "Mag" selected, else "Phase"
    int input = 0;                 // the input shown, 0..7
};

// The input-equaliser window registers how to find its graph.
using InputGraphLookup = std::function<InputGraphView()>;
void SetInputGraphLookup(InputGraphLookup lookup);

// Recomputes band b (0..2) of the shown input from the record of CurDev and
// EqInType, re-sums the three bands and replots the graph.
void GraphBandEqIn(int b);

} // namespace eq
