// Phase wrapping and the half-turn counter that the equaliser and crossover
// curves share.
#include "eq/PhaseWrap.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace eq;

namespace {

// Whole turns one at a time: the definition the closed form must match.
double WrapByTurns(double deg)
{
    for (;;) {
        if (deg < -180)
            deg += 360;
        else if (deg > 180)
            deg -= 360;
        else
            return deg;
    }
}

} // namespace

TEST(WrapPhase, KeepsTheEndsAndWrapsByWholeTurns)
{
    const std::pair<double, double> cases[] = {
        {180, 180}, {-180, -180}, {181, -179}, {-181, 179},  {540, 180},     {-900, -180},  {0, 0},
        {360, 0},   {-360, 0},    {720, 0},    {-540, -180}, {179.5, 179.5}, {-1e-9, -1e-9}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(WrapPhase(in), out) << in;
        EXPECT_EQ(std::signbit(WrapPhase(in)), std::signbit(out)) << in;
    }
}

TEST(WrapPhase, GivesTheTurnByTurnResultUpToTheLongestDelay)
{
    // The longest delay gives about -7.3 million degrees at 20 kHz.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> anywhere(-8e6, 8e6);
    for (int k = 0; k < 2000; ++k) {
        const double deg = anywhere(random);
        ASSERT_EQ(WrapPhase(deg), WrapByTurns(deg)) << deg;
    }
    for (double deg : {-7299999.123456789, 7200180.0, -7200180.0, 180.0000000001, -180.0000000001})
        EXPECT_EQ(WrapPhase(deg), WrapByTurns(deg)) << deg;
}

TEST(WrapPhase, NonFiniteGivesNaNInsteadOfLoopingForever)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(WrapPhase(inf)));
    EXPECT_TRUE(std::isnan(WrapPhase(-inf)));
    EXPECT_TRUE(std::isnan(WrapPhase(std::nan(""))));
}

TEST(HalfTurnCounter, SeedsFromTheQuadrantOfTheFirstPoint)
{
    struct Case {
        double y, x;
        int count;
    } const cases[] = {
        {1, 1, 0},   // right half-plane: atan is right
        {-1, 1, 0},  //
        {1, -1, -1}, // 90..180: a half turn up
        {-1, -1, 1}, // -180..-90: a half turn down
        {0, -1, -1}, // 180
        {1, 1e-17, 0},
    };
    for (const auto& c : cases) {
        HalfTurnCounter turns;
        EXPECT_EQ(turns.Step(c.y, c.x, true), c.count) << c.y << " " << c.x;
    }
}

TEST(HalfTurnCounter, CountsLargeJumpsOfTheRatioOnly)
{
    // Ratios y / 1 along a sweep, and the count after each.
    const std::pair<double, int> sweep[] = {
        {-1, 0},   // first point: nothing counted
        {-10, 0},  // towards -90
        {10, 1},   // atan jumped from -90 to +90: the phase went below -90
        {0.1, 1},  //
        {-0.1, 1}, // through 0: |t| below 0.6
        {0.5, 1},  // a sign change with |t| below 0.6 counts nothing
        {10, 1},   //
        {-10, 0},  // the jump back above -90
    };
    HalfTurnCounter turns;
    bool first = true;
    for (const auto& [r, count] : sweep) {
        EXPECT_EQ(turns.Step(r, 1, first), count) << r;
        first = false;
    }
    // A new sweep starts again from its own first point.
    EXPECT_EQ(turns.Step(-10, 1, true), 0);
    EXPECT_EQ(turns.Step(-0.7, 1, false), 0);
    EXPECT_EQ(turns.Step(0.7, 1, false), 0);
    EXPECT_EQ(turns.Step(-0.8, 1, false), -1); // |t| just above 0.6
    EXPECT_EQ(turns.Step(0.8, 1, false), 0);
}
