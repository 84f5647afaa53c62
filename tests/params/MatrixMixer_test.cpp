// Matrix mixer cores: crosspoint bytes with their level bits and off flag, the
// level texts and typed levels, and the routing Reset against the simulator.
#include "SetterSim.h"
#include "params/MatrixMixer.h"

using namespace params;
using setter_test::FactoryImage;
using setter_test::WireText;

namespace {

// Exercises the matrix mixer setters, readers and text parsers on a factory image, then the
// routing reset through the simulator. Crosspoint k, for input i and output o with k = 8 * o + i,
// lives at byte 8 + 52 * o + i. Bit 7 of that byte is the off flag, and the low seven bits hold 30
// minus the level position. Setters return a request whose Data[0] is 8 + o, Data[6] the input and
// Data[7] the new byte. The reset tests count frames at the station, inject failures, and require
// the processor to match the image wherever the walk stopped.
class MatrixMixerTest : public testing_support::SystemFixture {};

TEST_F(MatrixMixerTest, TickingACrosspointSwitchesItOnAtItsLevel)
{
    auto image = FactoryImage();
    const auto request = SetMixOn(image, 43, true);
    // Crosspoint 43 is input 3 of output 5, byte 8 + 260 + 3 = 271, and switching it on leaves
    // level bits 30, position 0.
    EXPECT_EQ(image.Mem[271], 30);
    EXPECT_EQ(WireText(request, 3), "F0 46 03 08 0D 00 00 00 00 00 03 1E F7");
    // off keeps the level; on again gives it back
    image.Mem[271] = 24;
    // Off sets bit 7 over the kept level (128 + 24 = 152), and on again clears it back to 24.
    EXPECT_EQ(SetMixOn(image, 43, false).Data[7], 152);
    EXPECT_EQ(SetMixOn(image, 43, true).Data[7], 24);
}

TEST_F(MatrixMixerTest, TypedLevelOfTheSelectedOutput)
{
    auto image = FactoryImage();
    // The result is the index of the first ticked output; with none ticked it is 0, as checked at
    // the end of the next test.
    const int o = SelectedOutput({false, false, false, true, false, false, false, false});
    ASSERT_EQ(o, 3);
    const auto position = MixLevelEntry("-12dB");
    ASSERT_EQ(position, 12);
    const auto request = SetMixLevel(image, 1, o, *position, false);
    // Input 1 of output 3 sits at 8 + 156 + 1 = 165, and position 12 unticked gives 128 + (30 -
    // 12) = 146.
    EXPECT_EQ(image.Mem[165], 146);
    EXPECT_EQ(MixLevelTextOf(*position), "-12dB");
    EXPECT_EQ(WireText(request), "F0 46 00 08 0B 00 00 00 00 00 01 92 F7");
}

TEST_F(MatrixMixerTest, LevelByteFollowsSliderAndBox)
{
    struct Case {
        int i, o, position;
        bool ticked;
        int address, byte;
    };
    // Positions are clamped to 0..30 before the byte is built: 45 gives level bits 0, on, so byte
    // 0, and -2 gives level bits 30 plus the off bit, so 158.
    const Case cases[] = {
        {2, 3, 6, true, 166, 24},    {2, 3, 6, false, 166, 152}, {0, 0, 0, true, 8, 30},
        {7, 7, 30, false, 379, 128}, {4, 5, 45, true, 272, 0},   {4, 5, -2, false, 272, 158},
    };
    for (const auto& c : cases) {
        auto image = FactoryImage();
        const auto request = SetMixLevel(image, c.i, c.o, c.position, c.ticked);
        EXPECT_EQ(image.Mem[c.address], c.byte) << c.address;
        EXPECT_EQ(request.Data[0], 8 + c.o);
        EXPECT_EQ(request.Data[6], c.i);
        EXPECT_EQ(request.Data[7], c.byte);
    }
    EXPECT_EQ(SelectedOutput({}), 0);
}

TEST_F(MatrixMixerTest, LevelBitsAboveThirtyShowAtZeroDbAndStayInTheImage)
{
    auto image = FactoryImage();
    // Level bits 127 and 31 exceed 30 and read as position 0, while level bits 10 read as 30 - 10
    // = 20 even with the off bit set.
    image.Mem[8 + 52 * 5 + 0] = 127;      // level bits 127, on
    image.Mem[8 + 52 * 5 + 1] = 128 + 31; // level bits 31, off
    image.Mem[8 + 52 * 5 + 2] = 128 + 10; // off at -20 dB: the stored level shows
    const auto positions = MixPositionsOfOutput(image, 5);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], 0);
    EXPECT_EQ(positions[2], 20);
    EXPECT_EQ(MixLevelTextOf(positions[0]), "0dB");
    EXPECT_EQ(MixLevelTextOf(positions[2]), "-20dB");
    EXPECT_EQ(MixLevelTextOf(31), "-30dB");
    // The text clamps too: 31 reads as -30dB and -4 as 0dB.
    EXPECT_EQ(MixLevelTextOf(-4), "0dB");
    EXPECT_EQ(image.Mem[8 + 52 * 5 + 0], 127);
    // switching it off keeps its seven level bits
    EXPECT_EQ(SetMixOn(image, 40, false).Data[7], 255);
}

TEST_F(MatrixMixerTest, TypedLevels)
{
    // The dB suffix is optional. Positive levels clamp to position 0 and levels below -30 to 30,
    // halves go to even (6.5 to 6, 7.5 to 8), and text that is no number gives no position.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"-12dB", 12}, {"-12", 12}, {"5", 0},  {"-45", 30}, {"-6.5", 6}, {"-7.5", 8},
        {".", {}},     {"", {}},    {"-", {}}, {"5-3", {}}, {"dB", {}},
    };
    for (const auto& [typed, position] : cases)
        EXPECT_EQ(MixLevelEntry(typed), position) << typed;
}

class MatrixMixerSimTest : public setter_test::SetterSimTest {};

TEST_F(MatrixMixerSimTest, ResetSendsEveryCrosspointOffTwiceAndNeverALiveOne)
{
    auto& image = model::DevMem[Slot];
    image.Mem[8 + 52 * 2 + 4] = 10; // a live crosspoint at -20 dB
    std::vector<int> shown;
    ASSERT_EQ(ResetRouting(Slot, image, [&](int k) { shown.push_back(k); }), SetStatus::Sent);
    const auto frames = received();
    // All 64 crosspoints get two frames each.
    ASSERT_EQ(frames.size(), 128u);
    EXPECT_EQ(frames[0], "F0 46 03 08 08 00 00 00 00 00 00 9E F7");      // crosspoint 0 off at 0 dB
    // Crosspoint 20 (input 4 of output 2) owns frames 40 and 41: first off at its stored level
    // bits 10, then off at position 0.
    EXPECT_EQ(frames[2 * 20], "F0 46 03 08 0A 00 00 00 00 00 04 8A F7"); // off, still at -20 dB
    EXPECT_EQ(frames[2 * 20 + 1], "F0 46 03 08 0A 00 00 00 00 00 04 9E F7");
    for (const auto& f : log().received())
        EXPECT_TRUE(sim::dataOf(f, 7) & 0x80) << sim::hexText(f);
    EXPECT_EQ(shown.size(), 128u);
    // The callback gets the crosspoint index once per frame, so entries 40 and 41 both read 20.
    EXPECT_EQ(shown[41], 20);
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(image.Mem[8 + 52 * (k / 8) + k % 8], 158);
    expectMemoryEqualsImage();
}

TEST_F(MatrixMixerSimTest, ResetStopsAtTheFirstFailedFrame)
{
    auto& image = model::DevMem[Slot];
    // crosspoints 3 and 4 live at -10 and -5 dB, in the image and the processor
    image.Mem[8 + 3] = 20;
    image.Mem[8 + 4] = 25;
    station().with([](sim::Processor& p) {
        p.at(sim::addr::Program + 8 + 3) = 20;
        p.at(sim::addr::Program + 8 + 4) = 25;
        return 0;
    });
    // Counting from 1, crosspoint 3's first frame is the seventh, after three full pairs.
    failAt(7); // crosspoint 3, its first frame
    ASSERT_EQ(ResetRouting(Slot, image), SetStatus::Failed);
    // The failed frame is counted among the seven received.
    EXPECT_EQ(received().size(), 7u);
    // The first frame's write stands at 128 + 20 = 148, and the second frame is never sent.
    EXPECT_EQ(image.Mem[8 + 3], 148); // switched off at its level, and no further
    EXPECT_EQ(image.Mem[8 + 4], 25);  // never reached
    // Byte 61 is input 1 of output 1, crosspoint 9, which the walk never reached.
    EXPECT_EQ(image.Mem[60 + 1], 30);
    expectMemoryEqualsImage();
}

TEST_F(MatrixMixerSimTest, ResetStopsAtASerialFailureToo)
{
    useUsb();
    failAt(4);
    ASSERT_EQ(ResetRouting(Slot, model::DevMem[Slot]), SetStatus::Failed);
    // A failed frame on the serial link leaves model::CommError clear.
    EXPECT_FALSE(model::CommError);
    const auto frames = received();
    ASSERT_EQ(frames.size(), 4u);
    // The fourth frame, the failed one, is crosspoint 1's second frame.
    EXPECT_EQ(frames[3], "F0 46 00 08 08 00 00 00 00 00 01 9E F7");
    expectMemoryEqualsImage();
}

} // namespace
