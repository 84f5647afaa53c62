// Limiter cores: slider positions into the block (attack, release, threshold),
// the bypass mask, the frame, and the copy onto linked outputs.
#include "SetterSim.h"
#include "model/DeviceArrays.h"
#include "model/MemoryMap.h"
#include "params/DynamicsValues.h"
#include "params/Limiter.h"

using namespace params;
using setter_test::FactoryImage;
using setter_test::WireText;

namespace {

// Drives the limiter setters against a factory image and checks the bytes they write, the request
// frames they build, and the positions and texts read back. Each output owns a three-byte limiter
// block at 55 + 52 * output, holding attack, release and threshold in that order, each stored
// reversed against its slider position. The plain tests call setters that change only the image
// and return a request. The simulator test sends linked frames through the station and then
// compares the processor's memory with the image.
class LimiterTest : public testing_support::SystemFixture {};

TEST_F(LimiterTest, TypedAttackTieGoesToTheLowerStep)
{
    auto image = FactoryImage();
    // This is a tie: "35" resolves to position 12, the lower step, whose text reads "30".
    const auto position = AttackEntry("35");
    ASSERT_EQ(position, 12);
    EXPECT_EQ(AttackText(IndexOf(*position, TimeMax)), "30");
    const auto request = SetLimiterAttack(image, 1, *position);
    // Output index 1 puts the block at 55 + 52 = 107, and attack position 12 is stored reversed as
    // 29 - 12 = 17.
    EXPECT_EQ(image.Mem[55 + 52], 17);
    EXPECT_EQ(WireText(request), "F0 46 00 07 09 00 00 00 00 11 1D F0 F7");
}

TEST_F(LimiterTest, EachSetterWritesItsOwnByteOfTheReversedBlock)
{
    struct Case {
        const char* name;
        devlink::Request (*set)(model::DevImage&, int, int);
        int position, byte, stored;
    };
    // Attack and release store 29 - position and threshold stores 240 - position, so a slider end
    // and the opposite table end share a byte value.
    const Case cases[] = {
        {"threshold top", SetLimiterThreshold, 0, 2, 240},
        {"threshold bottom", SetLimiterThreshold, 240, 2, 0},
        {"attack 5 ms", SetLimiterAttack, 29, 0, 0},
        {"attack 200 ms", SetLimiterAttack, 0, 0, 29},
        {"release 3.0 s", SetLimiterRelease, 0, 1, 29},
        {"release 0.1 s", SetLimiterRelease, 29, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = FactoryImage();
        const auto before = image;
        const auto request = c.set(image, 7, c.position);
        // Output index 7 places its block at 55 + 52 * 7 = 419.
        const int block = 55 + 52 * 7;
        EXPECT_EQ(image.Mem[block + c.byte], c.stored);
        int changed = 0;
        for (int i = 0; i < model::DevImage::MemSize; ++i)
            changed += image.Mem[i] != before.Mem[i];
        // At most one byte moves, and none at all when the factory byte already holds the stored
        // value.
        EXPECT_LE(changed, 1);
        // Data[0] is 15 for output index 7 and Data[1..4] are zero. Data[5..7] carry the whole
        // three-byte block after the write, not just the changed byte.
        EXPECT_EQ(request.Data[0], 15);
        EXPECT_EQ((std::array<int, 4>{request.Data[1], request.Data[2], request.Data[3], request.Data[4]}),
                  (std::array<int, 4>{0, 0, 0, 0}));
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(request.Data[5 + b], image.Mem[block + b]);
    }
}

TEST_F(LimiterTest, DefaultFrameAndBypassOfOutput8Alone)
{
    auto image = FactoryImage();
    EXPECT_EQ(WireText(SetLimiterRelease(image, 0, 0)), "F0 46 00 07 08 00 00 00 00 05 1D F0 F7");
    BypassFlags flags{};
    const auto request = ToggleLimiterBypass(image, flags, 7);
    EXPECT_EQ(WireText(request), "F0 46 00 07 0F 00 00 00 80 05 1D F0 F7");
    // The toggle for output index 7 goes out in the frame, yet the image's MemCmpBypMask byte
    // stays 0.
    EXPECT_EQ(image.Mem[model::MemCmpBypMask], 0);
    EXPECT_EQ(LimiterTooltip(ThresholdText(image.Mem[57])), "14.2 dBu");
}

TEST_F(LimiterTest, PositionsOfOutOfRangeBytesAreBounded)
{
    auto image = FactoryImage();
    image.Mem[55] = 99;  // attack
    image.Mem[56] = 30;  // release
    image.Mem[57] = 241; // threshold
    // Each byte lies past its field's top (29, 29 and 240), and each bounds to position 0.
    EXPECT_EQ(LimiterPositionsOf(image, 0), (LimiterPositions{0, 0, 0}));
    image.Mem[57] = 169;
    // An in-range threshold byte reverses: 240 - 169 = 71.
    EXPECT_EQ(LimiterPositionsOf(image, 0).threshold, 71);
}

TEST_F(LimiterTest, LinkedCopyTakesTheSourceBypassState)
{
    // outputs 2 and 5 linked, output 2 bypassed and output 5 active
    auto image = FactoryImage();
    BypassFlags flags{0, 0, 1, 0, 0, 0, 0, 0};
    const auto request = LinkPeakLimiterValues(image, flags, 2, 5, LimiterPositions{100, 10, 20});
    EXPECT_EQ(flags[5], 1);
    // Output 5 takes output 2's bypass flag, so the mask gains bit 5 beside bit 2: 0x04 | 0x20 =
    // 0x24.
    EXPECT_EQ(image.Mem[model::MemLimBypMask], 0x24);
    EXPECT_EQ(WireText(request), "F0 46 00 07 0D 00 00 00 24 09 13 8C F7");
}

class LimiterSimTest : public setter_test::SetterSimTest {};

TEST_F(LimiterSimTest, LinkedOutputsGetOneFrameEachAndStopAtAFailure)
{
    auto& image = model::DevMem[Slot];
    auto& flags = model::LimByp[Slot];
    const LinkFlags linked{1, 0, 1, 0, 1, 0, 0, 1};
    const LimiterPositions source{0, 0, 29};
    // Members 0, 4 and 7 each get one frame, in index order, and the source 2 gets none.
    ASSERT_EQ(LinkPeakLimiter(Slot, image, flags, linked, 2, source), SetStatus::Sent);
    EXPECT_EQ(received(), (std::vector<std::string>{"F0 46 03 07 08 00 00 00 00 00 1D F0 F7",
                                                    "F0 46 03 07 0C 00 00 00 00 00 1D F0 F7",
                                                    "F0 46 03 07 0F 00 00 00 00 00 1D F0 F7"}));
    expectMemoryEqualsImage();

    log().clear();
    // The fail count runs on from the three frames of the first walk.
    failAt(5); // the second target of the next walk
    flags[0] = 1;
    ASSERT_EQ(LinkPeakLimiter(Slot, image, flags, linked, 0, LimiterPositions{100, 29, 0}),
              SetStatus::Failed);
    EXPECT_EQ(received().size(), 2u);
    // The flags of outputs 2 and 4 now read the source's 1, while output 7 is never reached and
    // keeps 0.
    EXPECT_EQ(flags, (BypassFlags{1, 0, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(image.Mem[57 + 52 * 7], 240); // output 8 keeps its values
    // Even after the failure, the processor memory matches the image.
    expectMemoryEqualsImage();
}

} // namespace
