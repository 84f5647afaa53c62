// The response of one crossover filter at one frequency, for its nine slope
// types on the high-pass or the low-pass side.
#pragma once

#include "eq/EqCurves.h"
#include "eq/PhaseWrap.h"

#include <optional>

namespace eq {

// Slope types, the positions of the editor's slope list.
enum CrossoverType {
    XoBypass = 0,
    XoButterworth6 = 1,
    XoButterworth12 = 2,
    XoLinkwitzRiley12 = 3,
    XoBessel12 = 4,
    XoButterworth18 = 5,
    XoButterworth24 = 6,
    XoLinkwitzRiley24 = 7,
    XoBessel24 = 8,
};
inline constexpr int CrossoverTypes = 9;

// The frequency the curves use: the record's value bounded to 20..20000 Hz.
// An image can hold 0 Hz or more than 20 kHz, which would put -inf and NaN
// into the curves; the image keeps its bytes.
double CrossoverCurveFreq(double recordFreq);

// Phase of a second-order low-pass (high-pass) section of quality q at
// frequency fs, at f; the counter carries the half turns along the sweep.
double PhaseLP2(double q, double f, double fs, HalfTurnCounter& turns, bool first);
double PhaseHP2(double q, double f, double fs, HalfTurnCounter& turns, bool first);

// Filter of `type` with frequency fc at f; nothing for a type outside 0..8.
std::optional<CurvePoint> CrossoverPoint(int type, bool highPass, double fc, double f, HalfTurnCounter& turns,
                                         bool first);

} // namespace eq
