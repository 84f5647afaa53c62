// The sweeps over the frequency grid that recompute one band or crossover
// filter, store it, re-sum its graph's totals and hand each point to the
// plotting as soon as it is final. They read the record, the band types, the
// delay and the polarity mask of the slot, and draw nothing themselves.
#pragma once

#include <functional>

namespace eq {

// Called for point i = 0..575 in order, right after the point's totals are
// final; the plotting draws one segment per call.
using PointPlot = std::function<void(int i)>;

// Output band j (0..39) of slot dev. In the phase view the output's phase
// total gets its polarity and is wrapped; in the magnitude view it stays the
// raw sum. Also recomputes the output's delay phase.
void SweepBandEqOut(int dev, int j, bool magnitudeView, const PointPlot& plot);

// Only output band j's own curve of slot dev, computed and stored; its
// output's totals and delay phase are left as they stand.
void ComputeBandEqOut(int dev, int j);

// Output o (0..7) of slot dev re-summed from its stored band and crossover
// curves, with its delay phase recomputed: what sweeping its last band again
// gives when that band's stored curve is current.
void SweepOutputTotals(int dev, int o, bool magnitudeView, const PointPlot& plot);

// Crossover filter f (0..15) of slot dev, then its output's totals.
void SweepCrossover(int dev, int f, bool magnitudeView, const PointPlot& plot);

// Band b (0..2) of the input `input` (0..7) shown in the input-equaliser
// window, from the record of slot dev; polarity from the input mask.
void SweepBandEqIn(int dev, int input, int b, bool magnitudeView, const PointPlot& plot);

} // namespace eq
