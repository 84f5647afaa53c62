// Ducker cores: the priority mask and its limit of four, the Confirm colour
// rule (red after a failed Confirm), and the window's slider bytes and texts.
#include "SetterSim.h"
#include "model/MemoryMap.h"
#include "params/Ducker.h"

using namespace params;
using setter_test::FactoryImage;
using setter_test::WireText;

namespace {

class DuckerTest : public testing_support::SystemFixture {};

// Ticks the boxes of the given zero-based inputs; all others stay unticked.
PriorityBoxes Boxes(std::initializer_list<int> inputs)
{
    PriorityBoxes boxes{};
    for (int i : inputs)
        boxes[static_cast<size_t>(i)] = true;
    return boxes;
}

TEST_F(DuckerTest, ConfirmStoresAndSendsTheMask)
{
    auto image = FactoryImage();
    // Box i is bit i of mask byte 898: 1 + 8 + 128 = 137 = 0x89, sent as the last data byte.
    const auto request = SetDuckerPriority(image, Boxes({0, 3, 7})); // inputs 1, 4 and 8
    EXPECT_EQ(image.Mem[898], 137);
    EXPECT_EQ(WireText(request), "F0 46 00 66 00 00 00 00 00 00 00 89 F7");
    // Boxes 0 and 5 give 1 + 32 = 33.
    EXPECT_EQ(SetDuckerPriority(image, Boxes({0, 5})).Data[7], 33);
    EXPECT_EQ(SetDuckerPriority(image, Boxes({})).Data[7], 0);
    EXPECT_EQ(image.Mem[898], 0);
}

TEST_F(DuckerTest, AFifthPriorityInputIsRefused)
{
    // The second argument is the box just clicked. A tick is refused only when that box is ticked
    // in the given state and more than four boxes are ticked.
    EXPECT_FALSE(PriorityTickRefused(Boxes({0, 1, 2, 3}), 3));
    EXPECT_TRUE(PriorityTickRefused(Boxes({0, 1, 2, 3, 4}), 4));
    // unticking is never limited, also with five boxes from a loaded program
    EXPECT_FALSE(PriorityTickRefused(Boxes({0, 1, 2, 3, 4}), 5));
    EXPECT_TRUE(PriorityTickRefused(Boxes({0, 1, 2, 3, 4, 5}), 5));
    EXPECT_EQ(MaxPriorityText, "Max input select is 4");
}

TEST_F(DuckerTest, ConfirmStaysRedWhileTheProcessorLacksTheMask)
{
    auto image = FactoryImage();
    // Confirm is pending while the boxes' mask differs from byte 898; the factory byte matches no
    // ticks.
    EXPECT_TRUE(ConfirmPending(Boxes({2}), image, SetStatus::Sent));
    EXPECT_FALSE(ConfirmPending(Boxes({}), image, SetStatus::Sent));
    SetDuckerPriority(image, Boxes({2}));
    EXPECT_FALSE(ConfirmPending(Boxes({2}), image, SetStatus::Sent));
    // After a failed send, it stays pending even though the image matches.
    EXPECT_TRUE(ConfirmPending(Boxes({2}), image, SetStatus::Failed));
}

TEST_F(DuckerTest, WindowSlidersStoreTheirBytesAndFrames)
{
    auto image = FactoryImage();
    // Position 0 of the hold slider stores 99 in byte 899, which is the frame's last byte.
    EXPECT_EQ(WireText(SetDuckerHold(image, 0)), "F0 46 00 67 00 00 00 00 00 00 00 63 F7");
    EXPECT_EQ(image.Mem[899], 99);
    EXPECT_EQ(WireText(SetDuckerTime(image, 0, 0)), "F0 46 00 68 00 00 00 00 00 00 2F 02 F7");
    EXPECT_EQ(WireText(SetDuckerTime(image, 1, 47)), "F0 46 00 68 00 00 00 00 00 00 2F 00 F7");
    EXPECT_EQ(WireText(SetDuckerThreshold(image, 44)), "F0 46 00 69 00 00 00 00 00 06 00 00 F7");
    EXPECT_EQ(WireText(SetDuckerAttenuation(image, 0)), "F0 46 00 69 00 00 00 00 00 50 00 00 F7");
    EXPECT_EQ(image.Mem[903], 0); // the wake-up threshold is never written
    EXPECT_EQ(DuckHoldText(0), "1000");
    EXPECT_EQ(DuckHoldText(99), "10");
    EXPECT_EQ(DuckTimeText(0), "2000");
    EXPECT_EQ(DuckTimeText(47), "1");
    // Time positions beyond 47 show the same text as 47.
    EXPECT_EQ(DuckTimeText(60), "1");
    // DuckLevelText takes the slider's maximum as its second argument.
    EXPECT_EQ(DuckLevelText(0, DuckThresholdMax), "0");
    EXPECT_EQ(DuckLevelText(44, DuckThresholdMax), "-44");
    EXPECT_EQ(DuckLevelText(80, DuckAttenuationMax), "-80");
}

class DuckerSimTest : public setter_test::SetterSimTest {};

TEST_F(DuckerSimTest, ProcessorTakesTheMaskAndTheLevels)
{
    auto& image = model::DevMem[Slot];
    // Each request is built from the image first, then sent through SendRequest in turn; all four
    // must be taken.
    for (const auto& request : {SetDuckerPriority(image, Boxes({0, 3, 7})), SetDuckerThreshold(image, 4),
                                SetDuckerAttenuation(image, 10), SetDuckerTime(image, 1, 40)})
        ASSERT_EQ(SendRequest(Slot, request), SetStatus::Sent);
    // On the wire the third byte is 03, not the 00 of the frames checked above.
    EXPECT_EQ(received().front(), "F0 46 03 66 00 00 00 00 00 00 00 89 F7");
    expectMemoryEqualsImage();
}

} // namespace
