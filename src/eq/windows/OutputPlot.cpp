// Placeholder bodies until the curve computation lands.
#include "eq/windows/OutputPlot.h"

namespace eq {

namespace {
GraphViewLookup Lookup;
}

void SetGraphViewLookup(GraphViewLookup lookup)
{
    Lookup = std::move(lookup);
}

void RedrawGraphOut(int) {}
void GraphBandEqOut(int) {}
void GraphCrossover(int) {}

} // namespace eq
