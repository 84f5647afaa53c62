// The compressor and limiter window's numbers: gain-reduction meters, the
// threshold readout and the compressor curve's threshold.
#include "SystemFixture.h"
#include "dynamics/DynamicsDisplay.h"
#include "model/Numbers.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
class DynamicsDisplayTest : public SystemFixture {};
} // namespace

TEST_F(DynamicsDisplayTest, GainReductionBarsAndTexts)
{
    // Each step below 120 adds 24 twips to the 15-twip floor and 0.5 dB: 100 is 20 steps, 15 + 480
    // = 495 and "10"; 0 is 120 steps, 2895 and "60".
    const struct {
        int m;
        int twips;
        const char* text;
    } cases[] = {
        {120, 15, "0"},
        {119, 39, "0.5"},
        {100, 495, "10"},
        {95, 615, "12.5"},
        {0, 2895, "60"},
        // Beyond the meter's range: no reduction, never a negative height.
        {121, 15, "0"},
        {255, 15, "0"},
    };
    for (const auto& c : cases) {
        const dynamics::GainReduction r = dynamics::ReadGainReduction(c.m);
        EXPECT_EQ(r.barTwips, c.twips) << c.m;
        EXPECT_EQ(r.text, c.text) << c.m;
    }
    // DecimalComma set to 1 makes the texts use a comma separator.
    model::DecimalComma = 1;
    EXPECT_EQ(dynamics::ReadGainReduction(119).text, "0,5");
}

TEST_F(DynamicsDisplayTest, ThresholdReadoutAndCurveThreshold)
{
    // The volts agree with 0 dBu as 0.7746 V rms times √2: 1.095 Vp, and 14.2 dBu gives
    // 10^(14.2/20) × 1.095 = 5.618.
    EXPECT_EQ(dynamics::LimiterReadout(14.2), "Thr = 14.2 dBu = 5.618 Vp");
    EXPECT_EQ(dynamics::LimiterReadout(0), "Thr = 0 dBu = 1.095 Vp");
    EXPECT_EQ(dynamics::LimiterReadout(-33.8), "Thr = -33.8 dBu = 0.022 Vp");
    model::DecimalComma = 1;
    EXPECT_EQ(dynamics::LimiterReadout(14.2), "Thr = 14,2 dBu = 5,618 Vp");
    const struct {
        int position;
        double dB;
    } curve[] = {{0, 14.2}, {71, 0}, {55, 3.2}, {240, -33.8}, {-5, 14.2}, {300, -33.8}};
    for (const auto& c : curve)
        EXPECT_NEAR(dynamics::CompressorCurveThreshold(c.position), c.dB, 1e-9) << c.position;
}
