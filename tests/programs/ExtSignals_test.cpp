// The external-signal configuration against velmora-sim: the three frames in
// their order, the processor's system bytes, and nothing in the record until
// all three have succeeded.
#include "ProgramsFixture.h"
#include "model/DevRecord.h"
#include "programs/ExtSignals.h"

using namespace programs;
using model::DevRec;

class ExtSignalsTest : public testing_support::ProgramsFixture {};

// The arguments are device, mask 5, mode 1 and priority 2; the frames carry mode, then priority,
// then mask, and the processor ends holding mask, mode and priority at system bytes 21 to 23.
TEST_F(ExtSignalsTest, ConfirmSendsModePriorityAndMaskThenStoresThem)
{
    useTcp();
    ASSERT_EQ(ConfigureExtSignals(0, 5, 1, 2), Outcome::Done);
    const auto sent = frames();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sim::hexText(sent[0]), "F0 46 00 2C 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(sim::hexText(sent[1]), "F0 46 00 29 00 00 00 00 00 00 00 02 F7");
    EXPECT_EQ(sim::hexText(sent[2]), "F0 46 00 2D 00 00 00 00 00 00 00 05 F7");
    EXPECT_EQ(memory(21, 3), (std::vector<uint8_t>{5, 1, 2}));
    EXPECT_EQ(DevRec[0].ExtSignalMask, 5);
    EXPECT_EQ(DevRec[0].ExtMode, 1);
    EXPECT_EQ(DevRec[0].ExtPriority, 2);
    // The image's mirror of the system bytes is not the dialog's to change.
    EXPECT_EQ(model::DevMem[0].SysMem[21], 0);
}

TEST_F(ExtSignalsTest, NoReplyAtAnyFrameLeavesTheRecord)
{
    // Each run silences one of the three frames in turn; the sender stops there, so exactly
    // silentAt frames went out, and the record is compared whole against its copy from before.
    for (unsigned silentAt : {1u, 2u, 3u}) {
        SCOPED_TRACE(silentAt);
        restartState();
        useTcp();
        const model::DevRecord record = DevRec[0];
        silentFrom(silentAt);
        messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
        EXPECT_EQ(ConfigureExtSignals(0, 15, 0, 7), Outcome::Failed);
        EXPECT_EQ(frames().size(), silentAt);
        EXPECT_EQ(DevRec[0], record);
        EXPECT_EQ(messages->messages().size(), 1u);
    }
}

// The first call runs before any link exists and is refused offline.
TEST_F(ExtSignalsTest, RefusedOfflineAndUntilModeAndPriorityAreChosen)
{
    messages->expect("The device is not connected: nothing was changed", "Configure");
    EXPECT_EQ(ConfigureExtSignals(0, 5, 1, 2), Outcome::Refused);

    useTcp();
    // Mode 2 and priority 8 in the record do not count as chosen values, so each pair below, with
    // a missing value or one of them, is refused without a frame.
    DevRec[0].ExtMode = 2;
    DevRec[0].ExtPriority = 8;
    EXPECT_FALSE(RecordedExtMode(0));
    EXPECT_FALSE(RecordedExtPriority(0));
    for (auto [mode, priority] : {std::pair<std::optional<int>, std::optional<int>>{std::nullopt, 1},
                                  {1, std::nullopt},
                                  {2, 1},
                                  {1, 8}}) {
        messages->expect("Choose the active mode and the priority first", "Configure");
        EXPECT_EQ(ConfigureExtSignals(0, 5, mode, priority), Outcome::Refused);
    }
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(DevRec[0].ExtMode, 2);
}
