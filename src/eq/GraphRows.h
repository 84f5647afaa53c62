// Where a curve value lands on a graph: the pixel row (larger is lower) of a
// magnitude or phase total at one grid point, before rounding.
#pragma once

namespace eq {

// Pixels per degree of every phase view, whatever the display scale (191/360).
inline constexpr double PhaseScale = 0.5305555555555556;

// Output o of slot dev at point i, magnitude view: the output's offset, its
// channel gain (left out while its level is bypassed) and its total, in the
// output's own pixels per dB.
double OutMagRow(int dev, int o, int i);
// Output o at point i, phase view: the stored phase total.
double OutPhaseRow(int dev, int o, int i);

// The input-equaliser graph at point i.
double EqInMagRow(int i);
double EqInPhaseRow(int i);

} // namespace eq
