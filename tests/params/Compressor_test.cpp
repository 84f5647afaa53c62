// Compressor cores: slider positions into the block bytes, the bypass mask,
// the frames with their selectors, the texts and typed entries, and the copy
// onto linked outputs (on the wire to the simulator, stopping at a failure).
#include "SetterSim.h"
#include "model/DeviceArrays.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "params/Compressor.h"
#include "params/DynamicsValues.h"

using namespace params;
using setter_test::FactoryImage;
using setter_test::WireText;

namespace {

// Plain fixture without a simulated processor: the tests work on copies from FactoryImage or on
// the globals model::DevMem and model::CmpByp, and only build requests.
class CompressorTest : public testing_support::SystemFixture {};

TEST_F(CompressorTest, TypedThresholdLandsOnTheGridAndSendsTheWholeBlock)
{
    auto image = FactoryImage();
    // ThresholdEntry rounds to the 0.2 dB grid above the 0 dBu byte 169: 3.25 is 16.25 steps, so
    // it lands on byte 185, shown as 3.2, which is slider position 240 − 185 = 55.
    const auto position = ThresholdEntry("3.25");
    ASSERT_EQ(position, 55);
    const auto request = SetCompThreshold(image, 0, *position);
    EXPECT_EQ(image.Mem[50], 185);
    EXPECT_EQ(ThresholdText(image.Mem[50]), "3.2");
    // After the 00 03 header the data bytes are 8 + output, the selector, the bypass mask (00
    // here), then output 0's whole five-byte block: threshold B9 = 185 and the other four
    // unchanged from the factory, 00 00 0A 05.
    EXPECT_EQ(WireText(request), "F0 46 00 03 08 00 00 B9 00 00 0A 05 F7");
}

TEST_F(CompressorTest, EachSetterStoresMaximumMinusPositionWithItsSelector)
{
    // One row per slider: the setter and text function under test, the position, the block byte it
    // lands in, the byte expected there, its text and the selector expected in Data[1].
    struct Case {
        const char* name;
        devlink::Request (*set)(model::DevImage&, int, int);
        QString (*text)(int);
        int position, byte, stored;
        const char* shown;
        int selector;
    };
    // The maxima these rows show are 240 for threshold, 31 for ratio, 100 for knee and 29 for
    // release and attack; the last row shows a negative position held at the top, storing 29 like
    // position 0.
    const Case cases[] = {
        {"threshold top", SetCompThreshold, ThresholdText, 0, 0, 240, "14.2", 0},
        {"threshold bottom", SetCompThreshold, ThresholdText, 240, 0, 0, "-33.8", 0},
        {"threshold 0 dBu", SetCompThreshold, ThresholdText, 71, 0, 169, "0", 0},
        {"ratio 1:1", SetCompRatio, RatioText, 31, 1, 0, "1:1", 0},
        {"ratio 32:1", SetCompRatio, RatioText, 0, 1, 31, "32:1", 0},
        {"knee", SetCompKnee, KneeText, 0, 2, 100, "100", 0},
        {"release 0.1", SetCompRelease, ReleaseText, 29, 3, 0, "0.1", 1},
        {"release 3.0", SetCompRelease, ReleaseText, 0, 3, 29, "3.0", 1},
        {"attack 5", SetCompAttack, AttackText, 29, 4, 0, "5", 2},
        {"attack 200", SetCompAttack, AttackText, 0, 4, 29, "200", 2},
        {"position beyond the slider", SetCompAttack, AttackText, -3, 4, 29, "200", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = FactoryImage();
        // Output 5 is used so the block offset and Data[0] differ from those of output 0.
        const auto request = c.set(image, 5, c.position);
        // Output n's block starts at 50 + 52·n, so output 5 has bytes 310 to 314.
        const int block = 50 + 52 * 5;
        EXPECT_EQ(image.Mem[block + c.byte], c.stored);
        EXPECT_EQ(c.text(c.stored), c.shown);
        // Data[0] is 8 + output, here 13.
        EXPECT_EQ(request.Data[0], 13);
        EXPECT_EQ(request.Data[1], c.selector);
        // The frame carries all five block bytes, whichever slider moved.
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(request.Data[3 + b], image.Mem[block + b]) << "block byte " << b;
    }
}

TEST_F(CompressorTest, BypassRebuildsTheMaskAndSendsTheUnchangedBlock)
{
    auto image = FactoryImage();
    BypassFlags flags{1, 0, 0, 0, 0, 1, 0, 0};
    image.Mem[50 + 52 * 3] = 77; // a block of output 3 unlike the others
    // ToggleCompBypass flips flags[3] and rebuilds the mask byte from all eight flags: bits 0, 3
    // and 5 give 1 + 8 + 32 = 0x29.
    auto request = ToggleCompBypass(image, flags, 3);
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(image.Mem[model::MemCmpBypMask], 0x29);
    // Data[0] = 0B is 8 + 3, Data[2] is the mask and Data[3] is the planted 77 = 4D, so the block
    // goes out as the image holds it.
    EXPECT_EQ(WireText(request), "F0 46 00 03 0B 00 29 4D 00 00 0A 05 F7");
    // A second toggle clears flag 3, leaving bits 0 and 5, 0x21.
    request = ToggleCompBypass(image, flags, 3);
    EXPECT_EQ(image.Mem[model::MemCmpBypMask], 0x21);
    EXPECT_EQ(request.Data[2], 0x21);
}

TEST_F(CompressorTest, ImageBytesBeyondTheTablesAreBoundedWhereTheyAreShown)
{
    auto image = FactoryImage();
    const int block = 50 + 52 * 2;
    // Each byte is above its slider's maximum (240, 31, 100, 29, 29), so every position reads 0,
    // the top, and every text shows the top value.
    const uint8_t bytes[] = {250, 40, 180, 30, 255};
    std::copy(std::begin(bytes), std::end(bytes), image.Mem.begin() + block);
    EXPECT_EQ(CompressorPositionsOf(image, 2), (CompressorPositions{0, 0, 0, 0, 0}));
    EXPECT_EQ(ThresholdText(250), "14.2");
    EXPECT_EQ(RatioText(40), "32:1");
    EXPECT_EQ(KneeText(180), "100");
    EXPECT_EQ(ReleaseText(30), "3.0");
    EXPECT_EQ(AttackText(255), "200");
    // A byte below range is held at 0, the bottom, shown as -33.8.
    EXPECT_EQ(ThresholdText(-1), "-33.8");
    // the image keeps what the processor delivered
    EXPECT_EQ(image.Mem[block], 250);
}

TEST_F(CompressorTest, TypedEntriesMoveTheSliderAsTheBoxesSay)
{
    struct Case {
        std::optional<int> (*entry)(const QString&);
        const char* typed;
        std::optional<int> position;
    };
    // Typed values beyond a slider's range clamp to its end, and nullopt means the text is
    // refused. Ratio accepts a trailing ":1" but not ":1" alone. Positions count from the top, so
    // RatioEntry("0") gives the bottom, 31.
    const Case cases[] = {
        {ThresholdEntry, "20", 0}, {ThresholdEntry, "-40", 240}, {ThresholdEntry, "3.31", 54},
        {ThresholdEntry, "0", 71}, {ThresholdEntry, "x", {}},    {ThresholdEntry, "-", {}},
        {RatioEntry, "4", 28},     {RatioEntry, "4:1", 28},      {RatioEntry, "40", 0},
        {RatioEntry, "0", 31},     {RatioEntry, "2.5", 30},      {RatioEntry, ":1", {}},
        {KneeEntry, "150", 0},     {KneeEntry, "-5", 100},       {KneeEntry, "42.5", 58},
        {ReleaseEntry, "5", 0},    {ReleaseEntry, "0.44", 26},   {AttackEntry, "35", 12},
        {AttackEntry, "1000", 0},  {AttackEntry, "0", 29},       {AttackEntry, "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.entry(c.typed), c.position) << c.typed;
}

TEST_F(CompressorTest, DecimalCommaEntriesAndTexts)
{
    // model::DecimalComma is global: once it is set, entries and number texts use the comma, and a
    // point is no longer read as a decimal separator.
    model::DecimalComma = 1;
    EXPECT_EQ(ThresholdEntry("3,25"), 55);
    EXPECT_EQ(ThresholdText(185), "3,2");
    EXPECT_EQ(ThresholdEntry("3.25"), std::nullopt);
    EXPECT_EQ(ReleaseText(3), "0.4"); // a caption, not a number
}

TEST_F(CompressorTest, TooltipJoinsThresholdAndRatio)
{
    EXPECT_EQ(CompTooltip("-10.2", "4:1"), "Threshold=-10.2dBu - Ratio=4:1");
}

TEST_F(CompressorTest, LinkedCopyCarriesTheBypassAndEveryValueInOneFrame)
{
    auto image = FactoryImage();
    BypassFlags flags{0, 1, 0, 0, 0, 0, 0, 0}; // output 1 bypassed, output 4 not
    // Each position becomes the stored byte maximum minus position: 240−71 = 169 = A9, 31−28 = 3,
    // 100−50 = 50 = 32, 29−17 = 12 = 0C, 29−14 = 15 = 0F.
    const CompressorPositions source{71, 28, 50, 17, 14};
    // Copies source output 1's flag into flags[4], rebuilds the mask, writes the five bytes into
    // output 4's block and returns one frame for output 4.
    const auto request = LinkCompressorValues(image, flags, 1, 4, source);
    EXPECT_EQ(flags[4], 1);
    // Data[0] = 0C is 8 + 4, and the mask 12 has bits 1 and 4 set.
    EXPECT_EQ(WireText(request), "F0 46 00 03 0C 00 12 A9 03 32 0C 0F F7");
    const int block = 50 + 52 * 4;
    EXPECT_EQ(std::vector<int>(image.Mem.begin() + block, image.Mem.begin() + block + 5),
              (std::vector<int>{169, 3, 50, 12, 15}));
    // an active source makes an active target
    flags[1] = 0;
    // With both flags clear, the rebuilt mask is 0.
    EXPECT_EQ(LinkCompressorValues(image, flags, 1, 4, source).Data[2], 0);
    EXPECT_EQ(flags[4], 0);
}

TEST_F(CompressorTest, OfflineWalkRunsToTheEnd)
{
    // no link opened in this run: nothing is sent, every target is still written
    auto& image = model::DevMem[0];
    // The reference aliases model::DevMem[0], so the global image is reset first.
    image = FactoryImage();
    const LinkFlags linked{1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<int> shown;
    // Every output is linked and 7 is the source, so outputs 0 to 6 are targets, and each gets
    // threshold byte 240 − 240 = 0.
    EXPECT_EQ(LinkCompressor(0, image, model::CmpByp[0], linked, 7, CompressorPositions{240, 31, 100, 29, 29},
                             [&](int t) { shown.push_back(t); }),
              SetStatus::Sent);
    // The callback is told each target in ascending order; the source is not among them.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (int o = 0; o < 7; ++o)
        EXPECT_EQ(image.Mem[50 + 52 * o], 0);
    // The source's own block keeps its factory byte 240.
    EXPECT_EQ(image.Mem[50 + 52 * 7], 240);
}

// Tests against the simulated processor, which records the frames it received and lets its memory
// be compared with the image.
class CompressorSimTest : public setter_test::SetterSimTest {};

TEST_F(CompressorSimTest, LinkedOutputsEachGetOneFrameInAscendingOrder)
{
    auto& image = model::DevMem[Slot];
    auto& flags = model::CmpByp[Slot];
    // Outputs 1, 3 and 6 are linked and 3 is the source, so the targets are 1 and 6.
    const LinkFlags linked{0, 1, 0, 1, 0, 0, 1, 0};
    // The source is bypassed, so each target's flag gets set too.
    flags[3] = 1;
    const CompressorPositions source{55, 30, 100, 0, 29};
    std::vector<int> shown;
    const auto status =
        LinkCompressor(Slot, image, flags, linked, 3, source, [&](int t) { shown.push_back(t); });
    EXPECT_EQ(status, SetStatus::Sent);
    EXPECT_EQ(shown, (std::vector<int>{1, 6}));
    // Each mask includes the targets done so far: 0A has bits 1 and 3, then 4A adds bit 6. The
    // block B9 01 00 1D 00 is 240−55, 31−30, 100−100, 29−0 and 29−29.
    EXPECT_EQ(received(), (std::vector<std::string>{"F0 46 03 03 09 00 0A B9 01 00 1D 00 F7",
                                                    "F0 46 03 03 0E 00 4A B9 01 00 1D 00 F7"}));
    expectMemoryEqualsImage();
}

TEST_F(CompressorSimTest, AFailedTargetEndsTheWalk)
{
    auto& image = model::DevMem[Slot];
    auto& flags = model::CmpByp[Slot];
    const LinkFlags linked{1, 1, 1, 0, 0, 0, 0, 0};
    // The first exchange, the one with output 1, fails.
    failAt(1);
    std::vector<int> shown;
    const auto status =
        LinkCompressor(Slot, image, flags, linked, 0, CompressorPositions{10, 31, 100, 29, 29},
                       [&](int t) { shown.push_back(t); });
    // The walk stops at the failure: output 2 is not shown, sent or written, and memory still
    // matches the image.
    EXPECT_EQ(status, SetStatus::Failed);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(received().size(), 1u);
    EXPECT_EQ(image.Mem[50 + 52 * 2], 240); // output 2 untouched
    expectMemoryEqualsImage();
}

TEST_F(CompressorSimTest, NoGroupNoFrame)
{
    const LinkFlags linked{0, 1, 0, 0, 0, 0, 0, 0};
    // Output 1 is the only member of its group, so there are no targets. Source 0 is outside the
    // group and has none either. Both calls return Sent without a frame.
    EXPECT_EQ(LinkCompressor(Slot, model::DevMem[Slot], model::CmpByp[Slot], linked, 1, {}), SetStatus::Sent);
    EXPECT_EQ(LinkCompressor(Slot, model::DevMem[Slot], model::CmpByp[Slot], linked, 0, {}), SetStatus::Sent);
    EXPECT_TRUE(received().empty());
}

} // namespace
