// Automixer cores: on/off and mode bytes with their frames, the pause after a
// mode change, the gain-sharing level, and the N.O.M attenuation table.
#include "SetterSim.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/AutoMixer.h"

using namespace params;
using setter_test::FactoryImage;
using setter_test::WireText;

namespace {

class AutoMixerTest : public testing_support::SystemFixture {};

TEST_F(AutoMixerTest, ActiveAndModeFrames)
{
    // Each setter writes its image byte and also returns the request for it. The 13-byte frame is
    // F0 46, the device byte, the command, eight data bytes and F7, and data byte 7 carries the
    // new value.
    auto image = FactoryImage();
    EXPECT_EQ(WireText(SetAutoMixerActive(image, true)), "F0 46 00 61 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(image.Mem[model::MemAmActive], 1);
    EXPECT_EQ(SetAutoMixerActive(image, false).Data[7], 0);
    EXPECT_EQ(WireText(StoreAutoMixerMode(image, 1)), "F0 46 00 62 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(image.Mem[model::MemAmMode], 1);
}

TEST_F(AutoMixerTest, ModeByteAboveOneShowsGainSharing)
{
    // Only a mode byte of 0 maps to option 0, and every other value up to 255 maps to option 1.
    EXPECT_EQ(AutoMixerModeOption(0), 0);
    EXPECT_EQ(AutoMixerModeOption(1), 1);
    EXPECT_EQ(AutoMixerModeOption(7), 1);
    EXPECT_EQ(AutoMixerModeOption(255), 1);
}

TEST_F(AutoMixerTest, GainSharingLevel)
{
    auto image = FactoryImage();
    // Position 1 stores 23 (0x17) at byte 895, and the frame carries that byte. The shown pairs
    // fit position = 24 − byte, held at 0, so byte 0 gives 24 and byte 49 gives 0.
    EXPECT_EQ(WireText(SetGainSharingLevel(image, 1)), "F0 46 00 64 00 00 00 00 00 17 0A 02 F7");
    EXPECT_EQ(image.Mem[895], 23);
    // Positions are half-dB steps down from 0, so 1 reads "-0.5". Position 30 reads "-12", the
    // same as 24.
    const std::tuple<int, const char*> texts[] = {{0, "0"}, {1, "-0.5"}, {24, "-12"}, {30, "-12"}};
    for (const auto& [position, text] : texts)
        EXPECT_EQ(GainSharingLevelText(position), text);
    EXPECT_EQ(GainSharingPosition(49), 0); // the factory byte lies beyond the slider
    EXPECT_EQ(GainSharingPosition(0), 24);
}

TEST_F(AutoMixerTest, NomEntriesAndTheirTexts)
{
    // An entry is tenths of a dB below zero, so 95 shows "-9.5". NomEntryOf holds any byte above
    // 200 at 200.
    EXPECT_EQ(NomEntryText(0), "0");
    EXPECT_EQ(NomEntryText(1), "-0.1");
    EXPECT_EQ(NomEntryText(95), "-9.5");
    EXPECT_EQ(NomEntryText(200), "-20");
    EXPECT_EQ(NomEntryOf(90), 90);
    EXPECT_EQ(NomEntryOf(201), 200);
    EXPECT_EQ(NomEntryOf(255), 200);
}

TEST_F(AutoMixerTest, NomChoiceKeepsTheTableIncreasing)
{
    const NomTable table = model::NomAttStart; // 0, 30, 48, 60, 70, 78, 85, 90
    struct Case {
        NomTable entries;
        int k, chosen, kept;
    };
    // The kept value must lie strictly between the entry's neighbours. For k=2 the neighbours are
    // 30 and 60, so 95 becomes 59, 0 becomes 31 and 50 stays. Entry 0 has no lower neighbour, so
    // 200 becomes 29, one below entry 1. Entry 7 has no upper neighbour, so 200 stays.
    const Case cases[] = {
        {table, 2, 95, 59},
        {table, 2, 0, 31},
        {table, 2, 50, 50},
        {table, 0, 30, 29},
        {table, 0, 200, 29},
        {table, 7, 85, 86},
        {table, 7, 200, 200},
        {{30, 31, 32, 60, 70, 78, 85, 90}, 1, 5, 31},
        {{30, 31, 32, 60, 70, 78, 85, 90}, 1, 100, 31},
        // a table that is not increasing cannot push an entry off the list
        {{0, 0, 48, 60, 70, 78, 85, 90}, 0, 100, 0},
        {{0, 30, 48, 60, 70, 78, 200, 200}, 7, 0, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NomChoice(c.entries, c.k, c.chosen), c.kept) << c.k << " " << c.chosen;
}

TEST_F(AutoMixerTest, StoreWritesTheRowAndSendsIt)
{
    NomTable stored{0, 31, 48, 60, 70, 78, 85, 90};
    const NomTable edited = model::NomAttStart;
    EXPECT_TRUE(NomStorePending(edited, stored));
    // The eight data bytes are the edited entries in hex (0, 30, 48, … 90 → 00 1E 30 … 5A).
    // Storing also copies them into the stored row, so nothing is pending afterwards.
    const auto request = StoreNomTable(stored, edited);
    EXPECT_EQ(WireText(request), "F0 46 00 6A 00 1E 30 3C 46 4E 55 5A F7");
    EXPECT_EQ(stored, edited);
    EXPECT_FALSE(NomStorePending(edited, stored));
}

class AutoMixerSimTest : public setter_test::SetterSimTest {};

TEST_F(AutoMixerSimTest, ModeChangeWaitsAfterASuccessfulOrSkippedSendOnly)
{
    auto& image = model::DevMem[Slot];
    // A mode change sends the mode frame to device 3 and then takes a 50 ms pause. The processor's
    // memory must then match the image.
    ASSERT_EQ(SetAutoMixerOption(Slot, image, 1), SetStatus::Sent);
    EXPECT_EQ(received(), std::vector<std::string>{"F0 46 03 62 00 00 00 00 00 00 00 01 F7"});
    EXPECT_EQ(pauses->pauses(), std::vector<int>{50});
    expectMemoryEqualsImage();

    // While transmission is inhibited no frame goes out, yet the call reports Sent, updates the
    // image and still takes the pause.
    model::TxInhibit = true;
    ASSERT_EQ(SetAutoMixerOption(Slot, image, 0), SetStatus::Sent);
    EXPECT_EQ(image.Mem[model::MemAmMode], 0);
    EXPECT_EQ(received().size(), 1u);
    EXPECT_EQ(pauses->pauses(), (std::vector<int>{50, 50}));

    model::TxInhibit = false;
    // The inhibited call sent no frame, so the link's second frame is this call's mode frame, and
    // it fails.
    failAt(2);
    ASSERT_EQ(SetAutoMixerOption(Slot, image, 1), SetStatus::Failed);
    // The image byte is already 1 although the send failed, and no pause is added after a failure.
    EXPECT_EQ(image.Mem[model::MemAmMode], 1);
    EXPECT_EQ(pauses->pauses(), (std::vector<int>{50, 50}));
}

} // namespace
