// The input strip setters: image bytes and frames of the one-frame setters,
// and the multi-frame changes against a simulated processor, stopping at a
// failed frame on either link.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "params/InputStrip.h"

using namespace params;
using model::DevMem;
using model::DevRec;
using testing_support::FrameText;
using testing_support::Link;

namespace {

class InputStripTest : public testing_support::ImageFixture {};

TEST_F(InputStripTest, InputFilterByteTextAndFrame)
{
    // Filter type and frequency index per input, updated by SetInputFilter.
    InputRow type{}, freq{};
    // Input 4's byte is 743 + 8·4 = 775, holding the type in the top two bits above the index:
    // 1·64 + 7 = 71 = 0x47, which is also the frame's last byte.
    const InputFilterResult r = SetInputFilter(image, type, freq, 4, 1, 7);
    EXPECT_EQ(image.Mem[775], 71);
    EXPECT_EQ(r.frequencyText, "100");
    EXPECT_TRUE(r.frequencyEnabled);
    EXPECT_EQ(FrameText(0, r.request), "F0 46 00 4A 04 00 00 00 00 00 00 47 F7");
    EXPECT_EQ(type[4], 1);
    EXPECT_EQ(freq[4], 7);

    // Bypass keeps the index in the low six bits and disables the frequency.
    const InputFilterResult bypass = SetInputFilter(image, type, freq, 0, 0, 30);
    EXPECT_EQ(image.Mem[743], 30);
    // Type 0 (bypass) shows index 30 as 20000 and disables the frequency entry.
    EXPECT_EQ(bypass.frequencyText, "20000");
    EXPECT_FALSE(bypass.frequencyEnabled);
    // Type 2 with index 0 on input 7 stores 2·64 = 128 at 743 + 56 = 799.
    SetInputFilter(image, type, freq, 7, 2, 0);
    EXPECT_EQ(image.Mem[799], 128);
}

TEST_F(InputStripTest, InputFilterFromAnyImageByteStaysInTheLists)
{
    // Reading takes the type from bits 6–7 and the index from bits 0–4: 158 = 128 + 30 gives type
    // 2, index 30, and 103 = 64 + 32 + 7 gives type 1, index 7. Type and index are bounded
    // separately, so 200 = 3·64 + 8 gives type 0, index 8.
    struct Case {
        uint8_t byte;
        int type, index;
    } cases[] = {
        {17, 0, 17}, {71, 1, 7},  {158, 2, 30}, {103, 1, 7}, {32 + 5, 0, 5}, // bit 5 carries nothing
        {31, 0, 17}, {63, 0, 17}, {255, 0, 17}, {200, 0, 8}, // type 3 and index 31 read as the factory's
    };
    for (const Case& c : cases) {
        image.Mem[743 + 8 * 3] = c.byte;
        const InputFilterSetting s = InputFilterFromImage(image, 3);
        EXPECT_EQ(s.type, c.type) << int(c.byte);
        EXPECT_EQ(s.frequencyIndex, c.index) << int(c.byte);
        // Reading leaves the byte as it was.
        EXPECT_EQ(image.Mem[743 + 8 * 3], c.byte);
    }
    // An index outside the list shows 20.
    EXPECT_EQ(InputFilterFrequencyText(99), "20");
}

TEST_F(InputStripTest, SystemSettingsOfTheInputs)
{
    uint8_t phantom = 0;
    // Byte 430 and the caller's phantom variable both take 1; the frame's last byte is the value.
    EXPECT_EQ(FrameText(0, SetPhantom(image, phantom, true)), "F0 46 00 14 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(image.Mem[430], 1);
    EXPECT_EQ(phantom, 1);

    // Deviation text is 2 + 0.5·position, so 5 gives 4.5. Positions above 12 are held at 12, both
    // in byte 431 and in the frame.
    struct Case {
        int position;
        const char* text;
    } deviations[] = {{5, "4.5"}, {0, "2"}, {12, "8"}, {13, "8"}};
    for (const Case& c : deviations) {
        const DeviationResult r = SetFeedbackDeviation(image, c.position);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(image.Mem[431], std::min(c.position, 12));
        EXPECT_EQ(r.request.Data[7], image.Mem[431]);
    }

    EXPECT_EQ(FrameText(0, SetFrontPanelLock(record, true)), "F0 46 00 4B 00 00 00 00 00 00 00 01 F7");
    // The lock is kept in record.LockFP; the frame's last byte is 1 or 0.
    EXPECT_EQ(record.LockFP, 1);
    SetFrontPanelLock(record, false);
    EXPECT_EQ(record.LockFP, 0);
}

TEST_F(InputStripTest, NoiseGateEnableCarriesTheGateValuesAndItsTip)
{
    // Input 2's three gate bytes start at 864 + 3·2.
    image.Mem[864 + 3 * 2] = 40;
    image.Mem[865 + 3 * 2] = 3;
    image.Mem[866 + 3 * 2] = 9;
    record.NgOn[0] = 1;
    const NoiseGateResult r = SetNoiseGateEnable(image, record, 2, true);
    // Byte 888 is rebuilt from record.NgOn: inputs 0 and 2 give 5, and disabling input 0 leaves 4.
    EXPECT_EQ(image.Mem[888], 5);
    EXPECT_EQ(record.NgOn[2], 1);
    EXPECT_EQ(r.tip, "Enabled");
    // Data[0] is the input and Data[4] the enable mask, followed by input 2's gate bytes 28 03 09.
    EXPECT_EQ(FrameText(0, r.request), "F0 46 00 60 02 00 00 00 05 28 03 09 F7");
    EXPECT_EQ(SetNoiseGateEnable(image, record, 0, false).tip, "Disabled");
    EXPECT_EQ(image.Mem[888], 4);
}

// The changes of several frames, against a processor.
class InputSequenceTest : public testing_support::SetterFixture {
protected:
    // Connects and fills the input flags of the record from the image, as the editor's apply does.
    void start(Link which, uint8_t id = 7)
    {
        connect(which, id);
        const auto& mem = DevMem[0].Mem;
        for (int i = 0; i < 8; ++i) {
            // Each flag is bit i of its mask byte.
            DevRec[0].MicLine[i] = mem[425] >> i & 1;
            DevRec[0].FbkOn[i] = mem[426] >> i & 1;
            DevRec[0].FbkEqSel[i] = mem[468] >> i & 1;
            DevRec[0].Balanced[i] = mem[471] >> i & 1;
        }
    }
    // RunPlan sends the plan's frames in order on slot 0 and stops at the first that fails.
    PlanResult run(const FramePlan& plan) { return RunPlan(0, DevMem[0], DevRec[0], plan); }
};

TEST_F(InputSequenceTest, MicLineOnAnRs485BusSendsSixFramesToItsId)
{
    start(Link::Rs485, 7);
    // The factory program has every input in Line mode.
    ASSERT_EQ(DevMem[0].Mem[425], 255);
    // Input 0 to Mic (mode 0), with suppressor choice 1 and the bracket frames (last argument
    // true).
    const PlanResult r = run(MicLinePlan(DevMem[0], DevRec[0], 0, 0, 1, true));
    EXPECT_EQ(r.status, SetStatus::Sent);
    // 1E 00 and 1E 01 open and close the bracket. 0D carries mode byte 425: 255 with bit 0 cleared
    // is FE. The frames between carry byte 426, then bytes 4 and 476, then byte 468, as the
    // failure cases record.
    const std::vector<std::string> expected{
        "F0 46 07 1E 00 00 00 00 00 00 00 00 F7", "F0 46 07 0D 00 00 00 00 00 00 00 FE F7",
        "F0 46 07 15 00 00 00 00 00 00 00 00 F7", "F0 46 07 34 00 00 00 F6 00 00 00 04 F7",
        "F0 46 07 1D 00 00 00 00 00 00 00 0F F7", "F0 46 07 1E 01 00 00 00 00 00 00 00 F7"};
    EXPECT_EQ(takeFrames(), expected);
    EXPECT_EQ(DevMem[0].Mem[425], 254);
    EXPECT_EQ(DevRec[0].MicLine[0], 0);
    expectProcessorHoldsImage();
    // The bracket is closed after the last frame.
    EXPECT_FALSE(station().with([](sim::Processor& p) { return p.bracketOpen; }));

    // During a program transfer only the middle four go out.
    run(MicLinePlan(DevMem[0], DevRec[0], 1, 0, 0, false));
    const std::vector<std::string> frames = takeFrames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], "F0 46 07 0D 01 00 00 00 00 00 00 FC F7");
}

TEST_F(InputSequenceTest, LineForcesTheEqualiserAndMicKeepsIt)
{
    start(Link::Tcp);
    // Input 2 to Mic, with the suppressor switched on in its list.
    DevRec[0].FbkEqSel[2] = 0;
    run(MicLinePlan(DevMem[0], DevRec[0], 2, 0, 1, true));
    // Mic takes the suppressor choice, setting bit 2 of byte 426.
    EXPECT_EQ(DevRec[0].FbkOn[2], 1);
    EXPECT_EQ(DevMem[0].Mem[426] & 4, 4);

    // Line forces the equaliser: FbkEqSel goes on and the suppressor off, with bit 2 of 468 and of
    // 426 following.
    run(MicLinePlan(DevMem[0], DevRec[0], 2, 1, 1, true));
    EXPECT_EQ(DevRec[0].MicLine[2], 1);
    EXPECT_EQ(DevRec[0].FbkOn[2], 0);
    EXPECT_EQ(DevRec[0].FbkEqSel[2], 1);
    EXPECT_EQ(DevMem[0].Mem[426] & 4, 0);
    EXPECT_EQ(DevMem[0].Mem[468] & 4, 4);

    // Back to Mic: the equaliser stays chosen and the suppressor off.
    run(MicLinePlan(DevMem[0], DevRec[0], 2, 0, 1, true));
    EXPECT_EQ(DevRec[0].FbkEqSel[2], 1);
    EXPECT_EQ(DevRec[0].FbkOn[2], 0);
    expectProcessorHoldsImage();
}

TEST_F(InputSequenceTest, FeedbackSwitchAndFbkEqChoice)
{
    start(Link::Usb);
    const PlanResult on = run(FeedbackOnOffPlan(DevMem[0], DevRec[0], 5, 1, true));
    EXPECT_EQ(on.status, SetStatus::Sent);
    // Between the brackets, suppressor mask 426 gains bit 5, 0x20.
    EXPECT_EQ(takeFrames(), (std::vector<std::string>{"F0 46 00 1E 00 00 00 00 00 00 00 00 F7",
                                                      "F0 46 00 15 05 00 00 00 00 00 00 20 F7",
                                                      "F0 46 00 1E 01 00 00 00 00 00 00 00 F7"}));
    // Without brackets, only the mask frame is sent.
    run(FeedbackOnOffPlan(DevMem[0], DevRec[0], 5, 0, false));
    EXPECT_EQ(takeFrames(), std::vector<std::string>{"F0 46 00 15 05 00 00 00 00 00 00 00 F7"});

    // The equaliser switches the suppressor off though its list shows "ON"; the suppressor brings it back.
    run(FbkEqSelectPlan(DevMem[0], DevRec[0], 5, 1, 1));
    // Choosing the equaliser sets bit 5 of 468 (0x0F becomes 0x2F) and sends 426 with bit 5 clear;
    // choosing the suppressor reverses both.
    EXPECT_EQ(takeFrames(), (std::vector<std::string>{"F0 46 00 1D 05 00 00 00 00 00 00 2F F7",
                                                      "F0 46 00 15 05 00 00 00 00 00 00 00 F7"}));
    run(FbkEqSelectPlan(DevMem[0], DevRec[0], 5, 0, 1));
    EXPECT_EQ(takeFrames(), (std::vector<std::string>{"F0 46 00 1D 05 00 00 00 00 00 00 0F F7",
                                                      "F0 46 00 15 05 00 00 00 00 00 00 20 F7"}));
    EXPECT_EQ(DevRec[0].FbkOn[5], 1);
    expectProcessorHoldsImage();
}

TEST_F(InputSequenceTest, BalancedSendsTheLevelFrameUnlessTheApplySkipsIt)
{
    start(Link::Tcp);
    // Input 3 unbalanced: byte 471 loses bit 3 (FF becomes F7), followed by input 3's level frame
    // because the last argument asks for it.
    run(BalancedPlan(DevMem[0], DevRec[0], 3, false, true));
    EXPECT_EQ(takeFrames(), (std::vector<std::string>{"F0 46 00 1F 03 00 00 00 00 00 00 F7 F7",
                                                      "F0 46 00 01 03 00 00 F6 00 00 00 04 F7"}));
    // Balanced again with the level frame skipped, so only the 1F frame goes out.
    run(BalancedPlan(DevMem[0], DevRec[0], 3, true, false));
    EXPECT_EQ(takeFrames(), std::vector<std::string>{"F0 46 00 1F 03 00 00 00 00 00 00 FF F7"});
    expectProcessorHoldsImage();
}

// Input 5 from Line to Mic, its suppressor switched on, with the n-th frame
// failing: nothing follows it, and the image holds what the processor took
// before it.
struct MicLineFailure {
    Link link;
    // One-based number of the frame that fails.
    unsigned n;
    std::vector<int> failedBytes; // Mem bytes the failed frame carried
};

void PrintTo(const MicLineFailure& c, std::ostream* os)
{
    *os << testing_support::LinkName(c.link) << ", frame " << c.n;
}

class MicLineFailureTest : public InputSequenceTest, public testing::WithParamInterface<MicLineFailure> {};

TEST_P(MicLineFailureTest, StopsAtTheFailedFrame)
{
    const MicLineFailure& c = GetParam();
    start(c.link);
    const model::DevImage before = DevMem[0];
    const model::DevRecord recordBefore = DevRec[0];
    // The n-th frame sent fails.
    failFrame(c.n);
    const FramePlan plan = MicLinePlan(DevMem[0], DevRec[0], 4, 0, 1, true);
    const PlanResult r = run(plan);
    EXPECT_EQ(r.status, SetStatus::Failed);
    // Frames up to and including the failed one went out; r.done counts only those before it.
    EXPECT_EQ(takeFrames().size(), c.n);
    EXPECT_EQ(r.done, int(c.n) - 1);
    expectProcessorHoldsImage(c.failedBytes, before);
    // The mode is the new one only once its frame went through.
    EXPECT_EQ(DevRec[0].MicLine[4], c.n > 2 ? 0 : recordBefore.MicLine[4]);
    EXPECT_EQ(DevRec[0].FbkOn[4], c.n > 3 ? 1 : recordBefore.FbkOn[4]);
    // Completed reports whether a step's frame got through. The mode frame is second, so it counts
    // only from n = 3; the 468 frame is fifth and never completes in these cases.
    EXPECT_EQ(Completed(plan, r, MicLineSent), c.n > 2);
    EXPECT_FALSE(Completed(plan, r, FbkEqSent));
}

// TCP fails each of frames 1 to 5 in turn, and frame 1 carries no image byte. USB and RS485 repeat
// frames 2 and 5.
INSTANTIATE_TEST_SUITE_P(
    Frames, MicLineFailureTest,
    testing::Values(MicLineFailure{Link::Tcp, 1, {}}, MicLineFailure{Link::Tcp, 2, {425}},
                    MicLineFailure{Link::Tcp, 3, {426}}, MicLineFailure{Link::Tcp, 4, {4, 476}},
                    MicLineFailure{Link::Tcp, 5, {468}}, MicLineFailure{Link::Usb, 2, {425}},
                    MicLineFailure{Link::Rs485, 5, {468}}),
    testing_support::FailureCaseName<MicLineFailure>);

} // namespace
