// Stereo pairs: the mask, and linking a pair against a processor: mask frame,
// the copy, the balanced switch and the names, stopping at a failed frame.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "params/StereoPairs.h"

using namespace params;
using model::DevMem;
using model::DevRec;
using testing_support::Link;

namespace {

class StereoPairTest : public testing_support::SetterFixture {
protected:
    // Connects the chosen link, then loads all 16 names from the image and marks every input
    // balanced, so any balanced change the link makes shows up later as a 0.
    void start(Link which)
    {
        connect(which);
        for (int ch = 0; ch < 16; ++ch)
            names()[ch] = NameFromImage(DevMem[0], ch);
        DevRec[0].Balanced.fill(1);
    }
    NameRow& names() { return model::ChannelName[0]; }
    PairRow& linked() { return model::StereoLinkIn[0]; }
    // Keeps the built plan in `plan` so a test can ask Completed about it afterwards, then runs it
    // for device 0 against the same image, record, linked row and names it was built from.
    PlanResult link(int k, const PairRow& boxes, FramePlan copy = {})
    {
        plan = StereoLinkPlan(DevMem[0], DevRec[0], linked(), names(), k, boxes, std::move(copy));
        return RunPlan(0, DevMem[0], DevRec[0], plan);
    }
    // A stand-in for the channel copy: one frame, and a mark that it ran.
    FramePlan copySteps()
    {
        // The copy plan holds one step: its first callable counts in `copies` that the step ran,
        // and its second gives the phantom request that goes out as the copy frame.
        return {{[this] { ++copies; }, [] { return devlink::PhantomRequest(DevMem[0]); }}};
    }
    FramePlan plan;
    int copies = 0;
};

TEST_F(StereoPairTest, TheMaskComesFromAllFourBoxes)
{
    // Box i sets bit i: true, true, false, true gives 1 + 2 + 8 = 11, and no boxes gives 0.
    EXPECT_EQ(StereoMask({true, true, false, true}), 11);
    EXPECT_EQ(StereoMask({false, false, false, false}), 0);
}

TEST_F(StereoPairTest, LinkingSendsMaskCopyBalancedAndNames)
{
    start(Link::Tcp);
    linked()[0] = linked()[3] = true;
    DevRec[0].Balanced[2] = 0;
    // Pair 1 covers inputs 3 and 4 (indexes 2 and 3); pairs 0 and 3 are already linked, so the
    // mask becomes 11 (0x0B), which the first frame carries and the image keeps in byte 911.
    const PlanResult r = link(1, {true, true, false, true}, copySteps());
    EXPECT_EQ(r.status, SetStatus::Sent);
    const std::vector<std::string> frames = takeFrames();
    // Ten frames: the mask, the copy, two frames after it, then six more.
    ASSERT_EQ(frames.size(), 1u + 1u + 2u + 6u);
    EXPECT_EQ(frames[0], "F0 46 00 11 03 CF 00 00 0B 00 00 00 F7");
    EXPECT_EQ(frames[1], "F0 46 00 14 00 00 00 00 00 00 00 00 F7"); // the copy
    EXPECT_EQ(frames[2], "F0 46 00 1F 03 00 00 00 00 00 00 F3 F7"); // input 4 unbalanced like input 3
    EXPECT_EQ(frames[3].substr(0, 14), "F0 46 00 01 03");
    EXPECT_EQ(frames[4], "F0 46 00 18 03 30 49 6E 70 33 00 00 F7"); // "Inp3" at 800 + 16
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(linked()[1]);
    EXPECT_EQ(DevMem[0].Mem[911], 11);
    EXPECT_EQ(DevRec[0].Balanced[3], 0);
    EXPECT_EQ(names()[2], "Inp3-L");
    EXPECT_EQ(names()[3], "Inp3-R");
    expectProcessorHoldsImage();
}

TEST_F(StereoPairTest, UnlinkingSendsOnlyTheMask)
{
    start(Link::Usb);
    names()[0] = "Kb-L  ";
    names()[1] = "Kb-R  ";
    linked()[0] = true;
    DevMem[0].Mem[911] = 1;
    link(0, {false, false, false, false}, copySteps());
    // With every box off, pair 0 only loses its bit: one mask frame of 0 goes out, the copy never
    // runs and the names stay as typed.
    EXPECT_EQ(takeFrames(), std::vector<std::string>{"F0 46 00 11 03 CF 00 00 00 00 00 00 F7"});
    EXPECT_FALSE(linked()[0]);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(names()[1], "Kb-R  ");
}

// One failure case: the link, and the 1-based frame at which the processor stops answering.
struct PairFailure {
    Link link;
    unsigned n;
};

// Lets gtest print a case as its link name and frame number.
void PrintTo(const PairFailure& c, std::ostream* os)
{
    *os << testing_support::LinkName(c.link) << ", frame " << c.n;
}

class StereoFailureTest : public StereoPairTest, public testing::WithParamInterface<PairFailure> {};

TEST_P(StereoFailureTest, AFailedMaskFrameLinksNothing)
{
    start(GetParam().link);
    const model::DevImage before = DevMem[0];
    failFrame(GetParam().n);
    const PlanResult r = link(2, {false, false, true, false}, copySteps());
    EXPECT_EQ(r.status, SetStatus::Failed);
    // Sending stops at the failed frame, so exactly n frames went out.
    EXPECT_EQ(takeFrames().size(), GetParam().n);
    // Frame 1 is the mask frame: pair 2 stays unlinked, byte 911 keeps 0, the copy never runs and
    // the plan counts as not past StereoMaskSent.
    if (GetParam().n == 1) {
        EXPECT_FALSE(linked()[2]);
        EXPECT_EQ(DevMem[0].Mem[911], 0);
        EXPECT_EQ(copies, 0);
        EXPECT_FALSE(Completed(plan, r, StereoMaskSent));
        expectProcessorHoldsImage({911}, before);
    } else { // the balanced frame after the copy: nothing of it, and no names
        // Frame 3 is the balanced frame after mask and copy: the link and the copy stand, but
        // input 6 (index 5) keeps its old name.
        EXPECT_TRUE(linked()[2]);
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(names()[5], NameFromImage(before, 5));
        expectProcessorHoldsImage({471}, before);
    }
}

// Both links fail at the mask frame; only TCP is tried at the balanced frame.
INSTANTIATE_TEST_SUITE_P(Frames, StereoFailureTest,
                         testing::Values(PairFailure{Link::Tcp, 1}, PairFailure{Link::Usb, 1},
                                         PairFailure{Link::Tcp, 3}),
                         testing_support::FailureCaseName<PairFailure>);

} // namespace
