/*
 * Evaluates one band at one frequency from its gain, frequency and Q, and every function reads A =
 * 10^(G/40) through a cache keyed on the last gain. Shelf phases go through the caller's
 * HalfTurnCounter, so a sweep must call them point by point in grid order with `first` set on
 * point 0. The peaking phase needs no counter.
 */
#include "eq/EqCurves.h"

#include "model/Numbers.h"

#include <cmath>

namespace eq {

namespace {

// A phase denominator of exactly 0 (the filter at its own frequency) becomes
// this, so the ratio stays finite and keeps its sign.
constexpr double ZeroDenominator = 1e-17;

double Square(double x)
{
    return x * x;
}

double NonZero(double d)
{
    return d == 0 ? ZeroDenominator : d;
}

// A = 10^(G/40) and its root. A sweep asks 576 times for the same gain, so
// the last answer is kept.
struct GainTerms {
    // NaN equals nothing, so the first call computes the terms whatever the gain.
    double gain = std::nan("");
    double a = 0, s = 0;
};
const GainTerms& Gain(double gain)
{
    // There is one cache per thread, so sweeps running concurrently do not overwrite each other's
    // terms.
    thread_local GainTerms last;
    if (!(gain == last.gain)) {
        last.gain = gain;
        last.a = std::pow(10.0, gain / 40);
        last.s = std::sqrt(last.a);
    }
    return last;
}

// The shelf's terms: A, s = sqrt(A), w = f/fc, w^2.
struct ShelfTerms {
    double a, s, w, w2;
};
ShelfTerms Terms(const BandSettings& band, double f)
{
    const GainTerms& g = Gain(band.gain);
    const double w = f / band.freq;
    return {g.a, g.s, w, w * w};
}

} // namespace

double PeakingMag(const BandSettings& band, double f)
{
    // With G 6, Q 1, fc 1000 Hz and f 2000 Hz, d = 0.5 - 2 = -1.5, which gives 6 / 3.25, about
    // 1.85 dB.
    const double d = band.freq / f - f / band.freq;
    return band.gain / (1 + (band.q * band.q) * (d * d));
}

double PeakingPhase(const BandSettings& band, double f)
{
    const double w = f / band.freq;
    const double a = Gain(band.gain).a;
    // At w = 1, or with 0 dB gain (A = 1), the numerator is 0, so the phase is 0 at the centre and
    // for a flat band.
    const double n = ((1 - w * w) * w / band.q) * ((Square(a) - 1) / a);
    const double d = NonZero(Square(1 - w * w) + Square(w / band.q));
    return std::atan(n / d) * DegPerRad;
}

double ShelfMag(const BandSettings& band, double f)
{
    const auto [a, s, w, w2] = Terms(band, f);
    const double sw = s * w / band.q;
    const double saw = s * a * w / band.q;
    double num, den;
    if (band.type == HighShelf) {
        num = std::sqrt(Square((1 - a * w2) * a) + Square(saw));
        den = std::sqrt(Square(sw) + Square(a - w2));
    } else {
        num = std::sqrt(Square((a - w2) * a) + Square(saw));
        den = std::sqrt(Square(1 - a * w2) + Square(sw));
    }
    return 20 * model::Log10(num / den);
}

double ShelfPhase(const BandSettings& band, double f, HalfTurnCounter& turns, bool first)
{
    const auto [a, s, w, w2] = Terms(band, f);
    const double d = NonZero(a * Square(w / band.q) + (1 - a * w2) * (a - w2));
    const double y = band.type == HighShelf ? (s * w / band.q) * (a - w2 - 1 + a * w2)
                                            : (s * w / band.q) * (1 - a * w2 - a + w2);
    const int k = turns.Step(y, d, first);
    return (std::atan(y / d) - k * CurvePi) * DegPerRad;
}

CurvePoint BandPoint(const BandSettings& band, double f, HalfTurnCounter& turns, bool first)
{
    switch (band.type) {
    case Peaking:
        return {PeakingMag(band, f), PeakingPhase(band, f)};
    case HighShelf:
    case LowShelf:
        return {ShelfMag(band, f), ShelfPhase(band, f, turns, first)};
    default:
        return {};
    }
}

double DelayPhaseAt(double f, double samples)
{
    // 48 samples at 1 kHz give about -360 degrees; the value is left unwrapped for the caller.
    return -(f * CurvePi * samples / 24000) * DegPerRad;
}

} // namespace eq
