// Output delay: bytes, frame, samples, the texts in milliseconds and metres
// cut in decimal, the unit byte, typed delays and the bypass toggle.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "model/Numbers.h"
#include "params/Delay.h"

using namespace params;
using testing_support::FrameText;

namespace {

class DelayTest : public testing_support::ImageFixture {
protected:
    // One bypass flag per output; SetDelay and ToggleDelayBypass rebuild mask byte 450 from it.
    OutputRow bypass{};
};

TEST_F(DelayTest, BytesFrameSamplesAndTexts)
{
    image.Mem[450] = 0x21;
    bypass[0] = bypass[5] = 1;
    // Data[0] = 0B is 8 + output 3 and Data[4] is the mask 0x21 from flags 0 and 5, followed by 01
    // 2C = 300 ms and 11 = 17 steps.
    const DelayResult r = SetDelay(image, record, bypass, 3, 300, 17);
    EXPECT_EQ(FrameText(0, r.request), "F0 46 00 02 0B 00 00 00 21 01 2C 11 F7");
    // One step is 0.0208 ms, so 300 ms + 17 steps is 300.3536 ms. Samples are that times 48,
    // rounded: 14416.97 gives 14417. The text cuts rather than rounds, giving 300.353.
    EXPECT_EQ(r.samples, 14417);
    EXPECT_EQ(r.texts.text, "300.353");
    EXPECT_EQ(r.texts.caption, "Delay [ ms ]");
    EXPECT_EQ(r.texts.tip, "300.353 ms");
    EXPECT_EQ(record.DelayCoarse[3], 300);
    EXPECT_EQ(record.DelayFine[3], 17);
    record.DelayUnit = 1;
    const DelayResult m = SetDelay(image, record, bypass, 3, 300, 17);
    // Metres are milliseconds × 0.34, cut to two decimals: 300.3536 × 0.34 gives 102.12.
    EXPECT_EQ(m.texts.text, "102.12");
    EXPECT_EQ(m.texts.caption, "Delay [ m ]");
    EXPECT_EQ(m.texts.tip, "102.12 m");

    // 999 ms and 99 steps clamp to 380 ms (01 7C) and 48 steps.
    const DelayResult largest = SetDelay(image, record, bypass, 0, 999, 99);
    EXPECT_EQ(largest.request.Data[5], 1);
    EXPECT_EQ(largest.request.Data[6], 124);
    EXPECT_EQ(largest.request.Data[7], 48);
    EXPECT_EQ(largest.samples, 0); // bypassed
    // 380.9984 ms × 48 = 18287.9, which rounds to 18288.
    EXPECT_EQ(DelaySamplesOf(380, 48, false), 18288);
}

TEST_F(DelayTest, TextsInBothUnits)
{
    // Texts are cut, not rounded, and trailing zeros are dropped. 1 ms + 40 steps is 1.832 ms, or
    // 0.6229 m, shown 0.62. One step alone is 0.0208 ms, shown 0.02, and 0.007 m, shown 0.
    struct Case {
        int ms, fine;
        const char* time;
        const char* metres;
    } cases[] = {
        {1, 24, "1.499", "0.5"},  {380, 48, "380.998", "129.53"},
        {10, 0, "10", "3.4"},     {1, 40, "1.832", "0.62"},
        {0, 0, "0", "0"},         {0, 1, "0.02", "0"},
        {2, 5, "2.104", "0.71"},  {100, 48, "100.998", "34.33"},
        {0, 48, "0.998", "0.33"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownDelay(c.ms, c.fine, 0).text, c.time) << c.ms << "+" << c.fine;
        EXPECT_EQ(ShownDelay(c.ms, c.fine, 1).text, c.metres) << c.ms << "+" << c.fine;
    }
    // any unit byte but 1 is time
    EXPECT_EQ(ShownDelay(1, 24, 7).text, "1.499");
    EXPECT_EQ(ShownDelay(1, 24, 7).caption, "Delay [ ms ]");
    model::DecimalComma = 1;
    EXPECT_EQ(ShownDelay(1, 24, 0).text, "1,499");
}

TEST_F(DelayTest, EveryShownTimeTypedBackGivesItsSteps)
{
    for (int ms : {0, 1, 57, 380})
        for (int fine = 0; fine <= 48; ++fine) {
            // Each shown time parsed back through model::ParseNumber must give the same steps, so
            // a cut text never lands one step lower.
            const double typed = *model::ParseNumber(ShownDelay(ms, fine, 0).text);
            const DelaySteps s = DelayFromTyped(typed, 0);
            EXPECT_EQ(s.ms, ms) << ms << "+" << fine;
            EXPECT_EQ(s.fine, fine) << ms << "+" << fine;
        }
    // 500 m is beyond the range and clamps to the largest delay.
    const DelaySteps far = DelayFromTyped(500, 1);
    EXPECT_EQ(far.ms, 380);
    EXPECT_EQ(far.fine, 48);
    EXPECT_EQ(DelayFromTyped(3.4, 1).ms, 10); // not 9 ms and 48 steps, which would show 3.39 m
    EXPECT_EQ(DelayFromTyped(3.4, 1).fine, 0);
    // 0.5 m gives 1 ms + 23 steps: 1.4784 ms, or 0.5027 m, shown 0.5. 22 steps would be 0.4956 m,
    // shown 0.49.
    EXPECT_EQ(DelayFromTyped(0.5, 1).ms, 1);
    EXPECT_EQ(DelayFromTyped(0.5, 1).fine, 23);
    // Negative values clamp to zero.
    EXPECT_EQ(DelayFromTyped(-2, 0).ms, 0);
    EXPECT_EQ(DelayFromTyped(-2, 0).fine, 0);
}

TEST_F(DelayTest, BypassToggleRebuildsTheMaskAndRefreshesTheSamples)
{
    SetDelay(image, record, bypass, 3, 2, 5);
    bypass[6] = 1;
    // Flags 3 and 6 give mask 0x48. The frame carries the mask and the stored 2 ms and 5 steps,
    // and a bypassed output reports 0 samples.
    const DelayBypassResult on = ToggleDelayBypass(image, bypass, 3);
    EXPECT_EQ(image.Mem[450], 0x48);
    EXPECT_EQ(FrameText(0, on.request), "F0 46 00 02 0B 00 00 00 48 00 02 05 F7");
    EXPECT_TRUE(on.bypassed);
    EXPECT_EQ(on.samples, 0);
    const DelayBypassResult off = ToggleDelayBypass(image, bypass, 3);
    EXPECT_EQ(image.Mem[450], 0x40);
    EXPECT_FALSE(off.bypassed);
    // Active again: 2.104 ms × 48 = 100.99, which rounds to 101.
    EXPECT_EQ(off.samples, 101);

    image.Mem[16] = 0xFF; // 65535 ms and 255 steps from a damaged file
    image.Mem[17] = 0xFF;
    image.Mem[18] = 0xFF;
    // Output 0's delay sits in bytes 16 and 17 (ms, high then low) and byte 18 (steps). Reading
    // clamps it to 380 ms and 48 steps, while the image keeps 0xFF.
    EXPECT_EQ(DelayFromImage(image, 0).ms, 380);
    EXPECT_EQ(DelayFromImage(image, 0).fine, 48);
    EXPECT_EQ(image.Mem[18], 0xFF);
}

} // namespace
