// Crossover filters: frequency bytes with halves to the even neighbour, the
// typed-frequency limits, types, the block tooltip and bounded image bytes.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "params/Crossover.h"
#include "params/Frequency.h"

using namespace params;
using testing_support::FrameText;

namespace {

// The fixture provides a fresh image and record for each test.
class CrossoverTest : public testing_support::ImageFixture {};

TEST_F(CrossoverTest, FrequencyBytesTypeAndFrame)
{
    // Filter n's three bytes (frequency high, frequency low, type) sit at 44 + 52·(n / 2) + 3·(n %
    // 2): index 5 gives 151 to 153, index 3 gives 99 and 100, and index 0 gives 44 to 46.
    const CrossoverResult r = SetCrossover(image, record, 5, "1001.5", 7);
    EXPECT_EQ(image.Mem[151], 3);
    // 1001.5 halves to the even neighbour 1002 = 3·256 + 234, and the frame's last three data
    // bytes are 03 EA and the type 07.
    EXPECT_EQ(image.Mem[152], 234);
    EXPECT_EQ(image.Mem[153], 7);
    EXPECT_EQ(FrameText(0, r.request), "F0 46 00 04 0A 01 00 00 00 03 EA 07 F7");
    // The record keeps the typed 1001.5; only the bytes carry the rounded value.
    EXPECT_EQ(record.XoFreq[5], 1001.5);
    EXPECT_EQ(record.XoType[5], 7);
    EXPECT_EQ(r.frequencyText, "1001.5");

    struct Case {
        const char* text;
        uint8_t hi, lo;
    } halves[] = {{"1000.5", 3, 232}, {"1000.51", 3, 233}, {"20", 0, 20}, {"20000", 78, 32}};
    for (const Case& c : halves) {
        SetCrossover(image, record, 0, c.text, 2);
        EXPECT_EQ(image.Mem[44], c.hi) << c.text;
        EXPECT_EQ(image.Mem[45], c.lo) << c.text;
    }
}

TEST_F(CrossoverTest, ATextThatIsNotANumberReadsTheStoredFrequency)
{
    image.Mem[47 + 52] = 0x13;
    image.Mem[48 + 52] = 0x88; // 5000 Hz
    // Text that does not parse falls back to the stored frequency, and the record takes that value
    // too.
    CrossoverResult r = SetCrossover(image, record, 3, "5k", 1);
    EXPECT_EQ(r.frequencyText, "5000");
    EXPECT_EQ(record.XoFreq[3], 5000);
    image.Mem[47 + 52] = 0;
    image.Mem[48 + 52] = 0; // 0 Hz from a damaged file
    // A stored 0 Hz is shown at the lower limit, 20.
    r = SetCrossover(image, record, 3, "", 1);
    EXPECT_EQ(r.frequencyText, "20");
}

TEST_F(CrossoverTest, TypedFrequenciesAreHeldToTheRange)
{
    // Typed frequencies clamp to 20..20000; a non-number passes through unchanged.
    EXPECT_EQ(ClampFrequencyText("30000"), "20000");
    EXPECT_EQ(ClampFrequencyText("19.9"), "20");
    EXPECT_EQ(ClampFrequencyText("1000.5"), "1000.5");
    EXPECT_EQ(ClampFrequencyText("x"), "x");
}

TEST_F(CrossoverTest, TooltipAndTypesOutsideTheList)
{
    EXPECT_EQ(CrossoverTip("20", 0, "20000", 0), "HP: 20 Hz,    Bypass -- LP: 20000 Hz,    Bypass");
    EXPECT_EQ(CrossoverTip("120", 2, "20000", 0), "HP: 120 Hz, Buttw -12dB -- LP: 20000 Hz,    Bypass");
    // A type outside the list, here 12, leaves its part of the tip empty.
    EXPECT_EQ(CrossoverTip("120", 12, "8000", 8), "HP: 120 Hz,  -- LP: 8000 Hz, Bessel -24dB");

    image.Mem[46] = 12;
    const CrossoverSetting s = CrossoverFromImage(image, 0);
    EXPECT_EQ(s.type, -1);
    EXPECT_EQ(s.frequencyText, "20");
    // no type chosen in the list: the stored byte stays
    SetCrossover(image, record, 0, "100", -1);
    EXPECT_EQ(image.Mem[46], 12);
    EXPECT_EQ(image.Mem[45], 100);
}

} // namespace
