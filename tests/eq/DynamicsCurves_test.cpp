// Compressor and limiter transfer curves.
#include "eq/DynamicsCurves.h"

#include <gtest/gtest.h>

using namespace eq;

namespace {
const TransferBox Box{2400, 2400};
} // namespace

TEST(DynamicsCurves, LevelOnTheHundredScale)
{
    const std::pair<double, float> cases[] = {{-40, 0}, {0, 50}, {14.2, 67.75f}, {40, 100}, {-10, 37.5f}};
    for (const auto& [db, scaled] : cases)
        EXPECT_FLOAT_EQ(convThrdBto100(db), scaled) << db;
}

TEST(DynamicsCurves, LimiterLines)
{
    struct Case {
        double thr;
        TransferLine line1, line2;
    } const cases[] = {
        {0, {0, 2400, 1200, 1200}, {1200, 1200, 2400, 1200}},
        {11.8, {0, 2400, 1554, 846}, {1554, 846, 2400, 846}},
        {-33.8, {0, 2400, 186, 2214}, {186, 2214, 2400, 2214}},
        // Above the highest threshold (the bypass's 20): the plain diagonal.
        {14.3, {0, 2400, 2400, 0}, {2400, 0, 2400, 0}},
        {20, {0, 2400, 2400, 0}, {2400, 0, 2400, 0}},
    };
    for (const auto& c : cases) {
        const LimiterLines l = LimiterTransferLines(c.thr, Box);
        for (const auto& [got, want] : {std::pair{l.Line1, c.line1}, std::pair{l.Line2, c.line2}}) {
            EXPECT_FLOAT_EQ(got.x1, want.x1) << c.thr;
            EXPECT_FLOAT_EQ(got.y1, want.y1) << c.thr;
            EXPECT_FLOAT_EQ(got.x2, want.x2) << c.thr;
            EXPECT_FLOAT_EQ(got.y2, want.y2) << c.thr;
        }
    }
}

// Every threshold the limiter takes from 12 dBu up to its highest, 14.2, in
// its 0.2 dB steps, draws its knee at (threshold, threshold).
TEST(DynamicsCurves, LimiterKneeUpToTheHighestThreshold)
{
    for (int k = 0; k <= 11; ++k) {
        const double thr = (120 + 2 * k) / 10.0;
        const float knee = float(30 * thr + 1200); // 30 box units a dB, 0 dB in the middle
        const LimiterLines l = LimiterTransferLines(thr, Box);
        EXPECT_FLOAT_EQ(l.Line1.x2, knee) << thr;
        EXPECT_FLOAT_EQ(l.Line1.y2, 2400 - knee) << thr;
        EXPECT_FLOAT_EQ(l.Line2.x1, knee) << thr;
        EXPECT_FLOAT_EQ(l.Line2.y1, 2400 - knee) << thr;
        EXPECT_FLOAT_EQ(l.Line2.x2, 2400) << thr;
        EXPECT_FLOAT_EQ(l.Line2.y2, 2400 - knee) << thr;
    }
}

TEST(DynamicsCurves, CompressorCurvePoints)
{
    struct Case {
        const char* name;
        double thr, ratio, knee;
        int i;     // input on the 0..100 scale, times 10
        float out; // output on the 0..100 scale
    } const cases[] = {
        // No compression: the diagonal.
        {"threshold 14.2", 14.2, 4, 50, 800, 80},
        {"ratio 1", -10, 1, 50, 1000, 100},
        {"bypassed (20)", 20, 32, 100, 1000, 100},
        // Hard knee at 37.5: 4:1 above it, +2.5 dB at the right edge.
        {"hard 4:1 below", -10, 4, 0, 375, 37.5f},
        {"hard 4:1 mid", -10, 4, 0, 500, 40.625f},
        {"hard 4:1 edge", -10, 4, 0, 1000, 53.125f},
        // Knee 100: leaves the diagonal at 7.5 and joins the 4:1 line at 67.5.
        {"soft below", -10, 4, 100, 75, 7.5f},
        {"soft middle", -10, 4, 100, 375, 37.5f - 0.75f * 30 * 30 / 120},
        {"soft joins", -10, 4, 100, 675, 67.5f - 0.75f * 30},
        {"soft edge", -10, 4, 100, 1000, 53.125f},
        // The lowest threshold and the highest ratio: nearly flat beyond 7.75.
        {"32:1 at 7.8", -33.8, 32, 0, 78, 7.7515625f},
        {"32:1 edge", -33.8, 32, 0, 1000, 10.6328125f},
    };
    for (const auto& c : cases) {
        const CompressorCurve curve = CompressorTransferCurve(c.thr, c.ratio, c.knee, Box);
        const TransferPoint& p = curve[c.i];
        EXPECT_NEAR(p.out, c.out, 1e-4) << c.name;
        EXPECT_NEAR(p.X, c.i / 1000.0 * 2400, 1e-3) << c.name;
        EXPECT_NEAR(p.Y, 2400 - c.out / 100.0 * 2400, 2e-3) << c.name;
    }
}

TEST(DynamicsCurves, SoftKneeMeetsBothStraightPartsWithoutAStep)
{
    const CompressorCurve curve = CompressorTransferCurve(-10, 4, 100, Box);
    for (int i = 1; i < CompressorPoints; ++i)
        ASSERT_LT(std::abs(curve[i].out - curve[i - 1].out), 0.1f + 1e-5f) << i; // never steeper than 1:1
    for (int i = 1; i < CompressorPoints; ++i)
        ASSERT_LE(curve[i].out, float(i / 10.0) + 1e-5f) << i; // never above the diagonal
}
