// Equaliser band curves: every band type at fc, fc/2 and 2fc against values
// worked out from the analog filters, and the sweeps that start beyond 90
// degrees.
#include "SystemFixture.h"
#include "eq/CurveStore.h"
#include "eq/EqCurves.h"

#include <complex>
#include <gtest/gtest.h>

using namespace eq;

namespace {

constexpr double Tolerance = 1e-6;

struct BandCase {
    const char* name;
    BandSettings band;
    double f;
    double mag;
    double phase;
};

// Phase of the shelving filters as complex functions of p = jf/fc, in the
// program's degrees: the reference the half-turn counting must follow.
double ShelfPhaseByComplex(const BandSettings& band, double f)
{
    const double a = std::pow(10.0, band.gain / 40), s = std::sqrt(a);
    const std::complex<double> p(0, f / band.freq);
    const std::complex<double> h =
        band.type == HighShelf ? a * (a * p * p + (s / band.q) * p + 1.0) / (p * p + (s / band.q) * p + a)
                               : a * (p * p + (s / band.q) * p + a) / (a * p * p + (s / band.q) * p + 1.0);
    return std::arg(h) * DegPerRad;
}

} // namespace

// The grid follows the display scale that the state reset sets.
class EqCurves : public testing_support::SystemFixture {};

TEST(EqCurvePoints, BandTypesAtFcAndAnOctaveEitherSide)
{
    const BandCase cases[] = {
        {"peak +12", {Peaking, 12, 1000, 1}, 1000, 12.000000, 0.000000},
        {"peak +12", {Peaking, 12, 1000, 1}, 500, 3.692308, 34.589107},
        {"peak +12", {Peaking, 12, 1000, 1}, 2000, 3.692308, -34.589107},
        {"peak -12", {Peaking, -12, 1000, 1}, 500, -3.692308, -34.589107},
        {"peak -12", {Peaking, -12, 1000, 1}, 2000, -3.692308, 34.589107},
        {"high shelf +12", {HighShelf, 12, 1000, 0.7}, 1000, 6.000000, 52.506350},
        {"high shelf +12", {HighShelf, 12, 1000, 0.7}, 500, 0.945757, 33.552081},
        {"high shelf +12", {HighShelf, 12, 1000, 0.7}, 2000, 11.054243, 33.552081},
        {"low shelf +12", {LowShelf, 12, 1000, 0.7}, 1000, 6.000000, -52.506350},
        {"low shelf +12", {LowShelf, 12, 1000, 0.7}, 500, 11.054243, -33.552081},
        {"low shelf +12", {LowShelf, 12, 1000, 0.7}, 2000, 0.945757, -33.552081},
        {"high shelf -6 Q2", {HighShelf, -6, 1000, 2}, 1000, -3.000000, -69.537869},
        {"high shelf -6 Q2", {HighShelf, -6, 1000, 2}, 500, 1.535283, -10.333852},
        {"high shelf -6 Q2", {HighShelf, -6, 1000, 2}, 2000, -7.535283, -10.333852},
        {"low shelf -6 Q2", {LowShelf, -6, 1000, 2}, 1000, -3.000000, 69.537869},
        {"low shelf -6 Q2", {LowShelf, -6, 1000, 2}, 500, -7.535283, 10.333852},
        {"low shelf -6 Q2", {LowShelf, -6, 1000, 2}, 2000, 1.535283, 10.333852},
        // A bypassed band stores gain 0: flat whatever its type.
        {"peak bypassed", {Peaking, 0, 1000, 1}, 500, 0, 0},
        {"high shelf bypassed", {HighShelf, 0, 1000, 3}, 1000, 0, 0},
        {"low shelf bypassed", {LowShelf, 0, 1000, 3}, 2000, 0, 0},
        // A type byte beyond the list adds nothing.
        {"type 3", {3, 12, 1000, 1}, 1000, 0, 0},
        {"type 255", {255, 12, 1000, 1}, 500, 0, 0},
        {"type -1", {-1, 12, 1000, 1}, 500, 0, 0},
    };
    for (const auto& c : cases) {
        HalfTurnCounter turns;
        const CurvePoint p = BandPoint(c.band, c.f, turns, true);
        EXPECT_NEAR(p.mag, c.mag, Tolerance) << c.name << " at " << c.f;
        EXPECT_NEAR(p.phase, c.phase, Tolerance) << c.name << " at " << c.f;
    }
}

TEST_F(EqCurves, ShelfSweepsFollowThePhaseWhereverTheyStart)
{
    // High Q shelves at 28 Hz or below start beyond +-90 degrees at 20 Hz.
    const BandSettings bands[] = {
        {HighShelf, 12, 20, 2.8},   {LowShelf, 12, 20, 2.8},    {HighShelf, -12, 25, 2.8},
        {LowShelf, -12, 28, 4},     {HighShelf, 12, 1000, 0.7}, {LowShelf, 12, 100, 10},
        {HighShelf, -12, 20000, 9}, {LowShelf, 5.5, 20, 0.4},
    };
    for (const auto& band : bands) {
        HalfTurnCounter turns;
        for (int i = 0; i < GridPoints; ++i) {
            const double f = GridFrequency(i);
            ASSERT_NEAR(ShelfPhase(band, f, turns, i == 0), ShelfPhaseByComplex(band, f), Tolerance)
                << "type " << band.type << " " << band.gain << " dB at " << band.freq << " Hz Q " << band.q
                << ", point " << i;
        }
    }
}

TEST(EqCurvePoints, HighShelfAt20HzQ28StartsNear126Degrees)
{
    HalfTurnCounter turns;
    EXPECT_NEAR(ShelfPhase({HighShelf, 12, 20, 2.8}, 20, turns, true), 126.241021, Tolerance);
    EXPECT_NEAR(ShelfPhase({LowShelf, 12, 20, 2.8}, 20, turns, true), -126.241021, Tolerance);
}

TEST(EqCurvePoints, DelayPhase)
{
    // 48 samples (1 ms): -0.36 degrees a hertz, with the program's constants.
    EXPECT_NEAR(DelayPhaseAt(1000, 48), -360.000052, Tolerance);
    EXPECT_EQ(DelayPhaseAt(1000, 0), 0);
}
