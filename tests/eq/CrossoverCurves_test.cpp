// Crossover curves: all nine slopes on both sides at Fc, the sweeps that start
// beyond 90 degrees, and the frequency bound for the curves.
#include "SystemFixture.h"
#include "eq/CrossoverCurves.h"
#include "eq/CurveStore.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>

using namespace eq;

namespace {

// A millionth of a degree or dB is tight enough that the table's small excess over the exact
// angles, 45.000006 for 45, has to be matched rather than rounded away.
constexpr double Tolerance = 1e-6;

// Continuous phase in degrees of one section, from its complex response:
// first order (q 0) low-pass -90..0, high-pass 0..90; second order low-pass
// -180..0, high-pass 0..180.
double SectionPhase(double q, double fs, bool hp, double f)
{
    // p is j times f over the section frequency, so f equal to fs puts a section at its corner:
    // -45 degrees for first order and -90 for second order, before the high-pass shift.
    const std::complex<double> p(0, f / fs);
    double rad;
    if (q == 0) {
        // The first-order high-pass is p / (p + 1), and its numerator adds a quarter turn, so the
        // low-pass range 0..-90 becomes 90..0.
        rad = std::arg(1.0 / (p + 1.0)) + (hp ? M_PI / 2 : 0);
    } else {
        rad = std::arg(1.0 / (p * p + p / q + 1.0));
        // std::arg answers in -180..180; moving a positive answer down a full turn keeps the
        // low-pass section on its -180..0 branch, and the high-pass then adds the half turn of its
        // p squared numerator.
        if (rad > 0)
            rad -= 2 * M_PI;
        if (hp)
            rad += M_PI;
    }
    return rad * DegPerRad;
}

// The sections each type's phase is made of.
double PhaseByComplex(int type, bool hp, double fc, double f)
{
    // Phases of cascaded sections add, so each type is the sum of its sections. Types without a
    // case, 0 included, give 0, the flat phase of a bypassed filter.
    switch (type) {
    case 1:
        return SectionPhase(0, fc, hp, f);
    case 2:
        return SectionPhase(0.707, fc, hp, f);
    case 3:
        return 2 * SectionPhase(0, fc, hp, f);
    case 4:
        // Type 4 has one Q 0.577 section placed off fc: down to 0.52 fc for the high-pass and up
        // to fc / 0.52 for the low-pass. That is why its phase at fc is 51 rather than 90 degrees.
        return SectionPhase(0.577, hp ? fc * 0.52 : fc / 0.52, hp, f);
    case 5:
        return SectionPhase(0, fc, hp, f) + SectionPhase(1.0, fc, hp, f);
    case 6:
        return SectionPhase(1.307, fc, hp, f) + SectionPhase(0.541, fc, hp, f);
    case 7:
        return 2 * SectionPhase(0.707, fc, hp, f);
    case 8:
        // Type 8 moves only its high-pass sections, to 0.649 fc. At fc its low-pass therefore
        // still reads -180, while its high-pass reads 119.3, so the two are not mirrors.
        return SectionPhase(0.522, hp ? fc * 0.649 : fc, hp, f) +
               SectionPhase(0.806, hp ? fc * 0.649 : fc, hp, f);
    default:
        return 0;
    }
}

} // namespace

TEST(CrossoverCurvePoints, AllTypesOnBothSidesAtFc)
{
    // A second-order section has gain Q at its corner. So Q 0.707 gives -3.01 dB, two of them give
    // -6.02, and 1.307 times 0.541 is 0.707 again, -3.01. A lone first-order section is also
    // -3.01.
    struct Case {
        int type;
        double mag;
        double phase; // high-pass; the low-pass is its mirror but for type 8
        double lowPassPhase;
    } const cases[] = {
        {0, 0, 0, 0},
        {1, -3.010300, 45.000006, -45.000006},
        {2, -3.010300, 90.000013, -90.000013},
        {3, -6.020600, 90.000013, -90.000013},
        {4, -5.743084, 51.007228, -51.007228},
        {5, -3.010300, 135.000019, -135.000019},
        {6, -3.010300, 180.000026, -180.000026},
        {7, -6.020600, 180.000026, -180.000026},
        {8, -7.667985, 119.327120, -180.000026},
    };
    // The response depends only on f / fc, so the same row must hold at 20 Hz, 1 kHz and 20 kHz.
    for (double fc : {1000.0, 20.0, 20000.0}) {
        for (const auto& c : cases) {
            for (bool hp : {true, false}) {
                // A fresh counter with first set to true makes each point the first of its own
                // sweep, seeded only from its own quadrant.
                HalfTurnCounter turns;
                const auto p = CrossoverPoint(c.type, hp, fc, fc, turns, true);
                // Type 0, the bypass, still yields a point: flat, at 0 dB and 0 degrees.
                ASSERT_TRUE(p);
                EXPECT_NEAR(p->mag, c.mag, Tolerance)
                    << "type " << c.type << (hp ? " HP" : " LP") << " " << fc;
                EXPECT_NEAR(p->phase, hp ? c.phase : c.lowPassPhase, Tolerance)
                    << "type " << c.type << (hp ? " HP" : " LP") << " " << fc;
            }
        }
    }
}

TEST(CrossoverCurvePoints, TypesOutsideTheListComputeNothing)
{
    HalfTurnCounter turns;
    // Only types 0..8 compute; these three fall outside that range and yield an empty result.
    for (int type : {-1, 9, 255})
        EXPECT_FALSE(CrossoverPoint(type, true, 1000, 500, turns, true)) << type;
}

TEST(CrossoverCurvePoints, FrequencyForTheCurvesIsBounded)
{
    // Curve frequencies are held to 20..20000 Hz. Zero, negative values and NaN go to the lower
    // end, 65535 goes to the upper end, and values inside pass unchanged.
    EXPECT_EQ(CrossoverCurveFreq(0), 20);
    EXPECT_EQ(CrossoverCurveFreq(-5), 20);
    EXPECT_EQ(CrossoverCurveFreq(std::nan("")), 20);
    EXPECT_EQ(CrossoverCurveFreq(19.9), 20);
    EXPECT_EQ(CrossoverCurveFreq(20), 20);
    EXPECT_EQ(CrossoverCurveFreq(1001.5), 1001.5);
    EXPECT_EQ(CrossoverCurveFreq(20000), 20000);
    EXPECT_EQ(CrossoverCurveFreq(65535), 20000);
}

// The sweeps need the fixture because the grid follows the display scale that the system reset
// sets.
class CrossoverCurves : public testing_support::SystemFixture {};

TEST_F(CrossoverCurves, SweepsFollowThePhaseWhereverTheyStart)
{
    // Bessel high-passes at 20..38 Hz have their phase section below 20 Hz.
    for (double fc : {20.0, 21.5, 30.0, 38.0, 50.0, 1000.0, 19999.0, 20000.0}) {
        for (int type = 1; type < CrossoverTypes; ++type) {
            for (bool hp : {true, false}) {
                HalfTurnCounter turns;
                // One counter runs across the whole grid, with first set only at point 0. The
                // phase must therefore stay continuous from point to point and never jump by a
                // half turn.
                for (int i = 0; i < GridPoints; ++i) {
                    const double f = GridFrequency(i);
                    const auto p = CrossoverPoint(type, hp, fc, f, turns, i == 0);
                    // PhaseByComplex is continuous by construction, so matching it at every point
                    // shows that the half-turn counting follows the phase beyond ±90 degrees.
                    ASSERT_NEAR(p->phase, PhaseByComplex(type, hp, fc, f), Tolerance)
                        << "type " << type << (hp ? " HP" : " LP") << " at " << fc << " Hz, point " << i;
                }
            }
        }
    }
}

TEST_F(CrossoverCurves, SecondOrderAt20HzStartsAtNinetyDegrees)
{
    for (int type : {2, 7}) {
        HalfTurnCounter lp, hp;
        // The first grid point is the 20 Hz fc itself, where type 2 reads ±90 and type 7 reads
        // ±180.
        EXPECT_NEAR(CrossoverPoint(type, false, 20, GridFrequency(0), lp, true)->phase,
                    type == 2 ? -90.000013 : -180.000026, Tolerance);
        EXPECT_NEAR(CrossoverPoint(type, true, 20, GridFrequency(0), hp, true)->phase,
                    type == 2 ? 90.000013 : 180.000026, Tolerance);
        // Just above fc the low-pass must carry on below -90.5 (below -181 for two sections)
        // instead of reappearing near +90. The high-pass must fall below 89.5 (below 179).
        EXPECT_LT(CrossoverPoint(type, false, 20, GridFrequency(1), lp, false)->phase,
                  -90.5 * (type == 2 ? 1 : 2));
        EXPECT_LT(CrossoverPoint(type, true, 20, GridFrequency(1), hp, false)->phase,
                  89.5 * (type == 2 ? 1 : 2));
    }
}
