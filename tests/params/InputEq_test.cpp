// Input equaliser bands: the set from the device's own Mic/Line record, the
// band bytes, texts, marker and frame, the peaking limit as a refusal, the
// display bounds of stored bytes, and the copies onto tied inputs.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/InputEq.h"

using namespace params;
using model::DevMem;
using model::DevRec;
using testing_support::FrameText;
using testing_support::Link;

namespace {

// Offset of the Mic set within an input's EQ bytes; the Line set is at 0.
constexpr int Mic = 16;

class InputEqTest : public testing_support::ImageFixture {
protected:
    // Runs ApplyEqInBand on the fixture's image, record and type row.
    EqBandResult apply(EqInPlace at, int b, const QString& f, int position, int q)
    {
        return ApplyEqInBand(image, record, types, at, b, {f, position, q});
    }
    // Per-band types as the view holds them: RestoreEqInBand writes them, and ApplyEqInBand's
    // peaking limit depends on them.
    EqInTypeRow types{};
};

TEST_F(InputEqTest, TheSetFollowsTheDevicesOwnMicLineRecord)
{
    // MicLine 1 picks set 0 and MicLine 0 picks set 16; input 4 keeps the factory record's 0.
    record.MicLine[3] = 1;
    EXPECT_EQ(EqInSet(record, 3), 0);
    EXPECT_EQ(EqInSet(record, 4), Mic);
    // Each input has 32 bytes from 480, split into two sets of 16: three five-byte band records,
    // then the mask at offset 15. Input 7, set 0, band 2 is 480 + 224 + 10 = 714.
    EXPECT_EQ(EqInRecord({7, 0}, 2), 714);
    EXPECT_EQ(EqInRecord({2, Mic}, 1), 480 + 64 + 5 + 16);
    EXPECT_EQ(EqInMask({2, Mic}), 495 + 64 + 16);
}

TEST_F(InputEqTest, ABandIsStoredInItsSetAndGoesOutInOneFrame)
{
    const model::DevImage before = image;
    const EqBandResult r = apply({2, Mic}, 1, "1000", 17, 24);
    ASSERT_TRUE(r.request);
    // Data bytes: input 02, band 01, mask 00, then the band record: type 00, frequency 03 E8 =
    // 1000, Q index 18 = 24, gain byte 1F = 31.
    EXPECT_EQ(FrameText(0, *r.request), "F0 46 00 05 02 01 00 00 03 E8 18 1F F7");
    // Gain is half a dB per position below 24, so (24 − 17) × 0.5 = 3.5, stored as 48 − 17 = 31.
    EXPECT_EQ(r.view.gainText, "3.5");
    EXPECT_EQ(r.view.qText, "2.8");
    EXPECT_EQ(r.view.bandwidthText, model::NumberText(model::BwTable[24]));
    EXPECT_EQ(record.InBandGain[1], 3.5);
    EXPECT_EQ(record.InBandFreq[1], 1000);
    EXPECT_EQ(record.InBandQ[1], 2.8);
    EXPECT_EQ(image.Mem[480 + 64 + 16 + 5 + 4], 31);
    // The Line set of the input is not touched.
    EXPECT_TRUE(std::equal(image.Mem.begin() + 544, image.Mem.begin() + 560, before.Mem.begin() + 544));

    // The marker of a band at 1000 Hz and 0 dB.
    const EqBandResult flat = apply({0, 0}, 0, "1000", 24, 24);
    // Marker of a flat 1000 Hz band; the refused cases below expect the same 1501.5.
    EXPECT_EQ(flat.view.markerTop, 1501.5f);
    EXPECT_EQ(flat.view.markerLeft, 4841.5283f);
}

TEST_F(InputEqTest, FrequencyTextsAreMendedWithoutAMessage)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"abc", "1000"}, {"25000", "20000"}, {"5", "20"},
                 {"-3", "20"},    {"1000.9", "1000"}, {"", "1000"}};
    for (const auto& c : cases) {
        // Each text is mended before it is stored: clamped to 20..20000 and cut to whole hertz. A
        // non-number or empty text takes the stored frequency.
        const EqBandResult r = apply({5, 0}, 2, c.typed, 24, 24);
        ASSERT_TRUE(r.request) << c.typed;
        EXPECT_EQ(r.view.frequencyText, c.shown) << c.typed;
        // Restores the stored 1000 Hz, so the next non-number falls back to 1000 rather than the
        // previous case's clamp.
        image.Mem[EqInRecord({5, 0}, 2) + 1] = 3; // 1000 Hz stored again
        image.Mem[EqInRecord({5, 0}, 2) + 2] = 232;
    }
}

TEST_F(InputEqTest, PeakingLimitRefusesAndLeavesEverythingAsTheImageHasIt)
{
    // Type 0 has a frequency limit that grows with the Q index: 4800 Hz at index 0, 12000 at 6 and
    // 19200 at 12, with none from index 13. Types 1 and 2 take up to 20000.
    const struct {
        int type, q;
        const char* f;
        bool admitted;
    } cases[] = {
        {0, 0, "4800", true},   {0, 0, "4801", false},  {0, 6, "12000", true},
        {0, 6, "12001", false}, {0, 12, "19200", true}, {0, 12, "19201", false},
        {0, 13, "20000", true}, {1, 0, "20000", true},  {2, 0, "20000", true},
    };
    const model::DevImage factory = image;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " q" << c.q << " " << c.f);
        image = factory;
        types[0] = int16_t(c.type);
        const model::DevImage before = image;
        // Values a drag may have left in the record; a refusal must overwrite them from the image.
        record.InBandFreq[0] = 999; // a drag's preview
        record.InBandGain[0] = 7.3;
        const EqBandResult r = apply({1, Mic}, 0, c.f, 30, c.q);
        EXPECT_EQ(r.request.has_value(), c.admitted);
        if (!c.admitted) {
            // A refused band sends nothing and writes no image byte. The record and view are
            // rebuilt from the factory band: 1000 Hz, 0 dB, Q 2.8 at index 24.
            EXPECT_TRUE(image == before);
            EXPECT_EQ(record.InBandFreq[0], 1000);
            EXPECT_EQ(record.InBandGain[0], 0);
            EXPECT_EQ(record.InBandQ[0], 2.8);
            EXPECT_EQ(r.view.frequencyText, "1000");
            EXPECT_EQ(r.view.gainPosition, 24);
            EXPECT_EQ(r.view.qIndex, 24);
            EXPECT_EQ(r.view.markerTop, 1501.5f);
        }
    }
}

TEST_F(InputEqTest, ABypassedBandIsSentWithItsGainAndDrawnFlat)
{
    // ToggleEqInBypass flips record.InBandByp for the band and returns the new state.
    EXPECT_TRUE(ToggleEqInBypass(record, 2));
    const EqBandResult r = apply({4, 0}, 2, "250", 10, 5);
    ASSERT_TRUE(r.request);
    // The mask 04 has bit 2 set for band 2. The gain byte 26 = 38 = 48 − 10 is still sent, though
    // the record's gain becomes 0.
    EXPECT_EQ(FrameText(0, *r.request), "F0 46 00 05 04 02 04 00 00 FA 05 26 F7");
    EXPECT_EQ(record.InBandGain[2], 0);
    EXPECT_EQ(r.view.markerTop, float(model::GraphMidY - (7 + 0.1) * 60 + 60));
    EXPECT_FALSE(ToggleEqInBypass(record, 2));
}

TEST_F(InputEqTest, StoredBytesOutsideTheirFieldsAreBoundedForTheDisplayOnly)
{
    const int rec = EqInRecord({6, Mic}, 0);
    image.Mem[rec] = 7;
    image.Mem[rec + 1] = 0x9C; // 40000 Hz
    image.Mem[rec + 2] = 0x40;
    image.Mem[rec + 3] = 120;
    image.Mem[rec + 4] = 60;
    image.Mem[EqInMask({6, Mic})] = 0xF9;
    const model::DevImage before = image;
    // RestoreEqInBand leaves the image as it was. Type byte 7 reads as type 2, 40000 Hz bounds to
    // 20000, Q byte 120 to index 96, and gain byte 60 to position 0 (48 − 60 held at 0). Bit 0 of
    // 0xF9 marks band 0 bypassed.
    const EqBandView v = RestoreEqInBand(image, record, types, {6, Mic}, 0);
    EXPECT_EQ(types[0], 2);
    EXPECT_EQ(v.typeCaption, "LoSHF Q");
    EXPECT_EQ(v.frequencyText, "20000");
    EXPECT_EQ(v.qIndex, 96);
    EXPECT_EQ(v.gainPosition, 0);
    EXPECT_EQ(record.InBandByp[0], 1);
    EXPECT_EQ(record.InBandGain[0], 0);
    EXPECT_EQ(record.InBandQ[0], 10);
    EXPECT_TRUE(image == before);
}

// The copies onto tied inputs against the simulated processor.
class InputEqLinkTest : public testing_support::SetterFixture {
protected:
    // The factory program has every input in Line mode, and the processor
    // stores a band in the set of its own mode.
    void SetUp() override
    {
        SetterFixture::SetUp();
        DevRec[0].MicLine.fill(1);
    }
    // Bundles slot 0's group flags, stereo pairs and per-input modes for the copy functions.
    EqInLinks links() { return {model::InLinked[0], model::StereoLinkIn[0], DevRec[0].MicLine}; }
    // Writes a band record and its set's mask into the image, sends them so the simulated
    // processor holds the same bytes, then drains the frames so the test sees only the copy's.
    void setBand(EqInPlace at, int b, std::array<uint8_t, 5> bytes, uint8_t mask)
    {
        std::copy(bytes.begin(), bytes.end(), DevMem[0].Mem.begin() + EqInRecord(at, b));
        DevMem[0].Mem[EqInMask(at)] = mask;
        SendRequest(0, devlink::InEqBandRequest(DevMem[0], at.input, b, at.set != 0));
        takeFrames();
    }
};

TEST_F(InputEqLinkTest, ABandReachesTheGroupOfItsModeInRisingOrder)
{
    connect(Link::Tcp);
    // Inputs 0, 2, 5 and 6 form the group, with 2 as the source.
    for (int i : {0, 2, 5, 6})
        model::InLinked[0][i] = 1;
    DevRec[0].MicLine[5] = 0;         // the other mode
    model::StereoLinkIn[0][1] = true; // input 3 is not a member: no copy to it
    setBand({2, 0}, 1, {1, 0x07, 0xD0, 10, 30}, 0b101);
    // Targets go in rising order. Input 5 is in the other mode, so it gets no copy.
    EXPECT_EQ(CopyEqInToLinked(0, DevMem[0], links(), {2, 0}, 1), SetStatus::Sent);
    // Each frame has the target's input number, the source's mask 05 and its band bytes 01 07 D0
    // 0A 1E.
    EXPECT_EQ(takeFrames(), (std::vector<std::string>{"F0 46 00 05 00 01 05 01 07 D0 0A 1E F7",
                                                      "F0 46 00 05 06 01 05 01 07 D0 0A 1E F7"}));
    // The mask byte goes whole; the other band records of a target stay.
    EXPECT_EQ(DevMem[0].Mem[EqInMask({6, 0})], 0b101);
    // Band 0 of target 6 keeps the factory 1000 Hz high byte, 3.
    EXPECT_EQ(DevMem[0].Mem[EqInRecord({6, 0}, 0) + 1], 3);
    expectProcessorHoldsImage();
}

TEST_F(InputEqLinkTest, ANonMemberReachesItsStereoPartnerOnly)
{
    connect(Link::Tcp);
    // Input 3 is in no group and in no active pair, so nothing is sent.
    setBand({3, 0}, 0, {0, 0x01, 0xF4, 20, 20}, 0);
    EXPECT_EQ(CopyEqInToLinked(0, DevMem[0], links(), {3, 0}, 0), SetStatus::Sent);
    EXPECT_TRUE(takeFrames().empty());
    // Pair 1 ties inputs 2 and 3, so the copy now goes to input 2 alone.
    model::StereoLinkIn[0][1] = true;
    EXPECT_EQ(CopyEqInToLinked(0, DevMem[0], links(), {3, 0}, 0), SetStatus::Sent);
    EXPECT_EQ(takeFrames(), std::vector<std::string>{"F0 46 00 05 02 00 00 00 01 F4 14 14 F7"});
    expectProcessorHoldsImage();
}

TEST_F(InputEqLinkTest, FlatEqCopiesTheGainBytesOnly)
{
    connect(Link::Tcp);
    // Pair 0 ties inputs 0 and 1.
    model::StereoLinkIn[0][0] = true;
    setBand({1, 0}, 2, {2, 0x27, 0x10, 50, 40}, 0b100); // the partner's own band and mask
    // Gain byte 24, which is 0 dB, in each of input 0's three bands.
    for (int b = 0; b < 3; ++b)
        DevMem[0].Mem[EqInRecord({0, 0}, b) + 4] = 24;
    // One frame per band. In the third, the partner's band 2 keeps its type 02, frequency 27 10, Q
    // 32 and mask 04; only the gain byte becomes the source's 18 = 24.
    EXPECT_EQ(SendEqInToLinked(0, DevMem[0], links(), {0, 0}), SetStatus::Sent);
    const std::vector<std::string> frames = takeFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2], "F0 46 00 05 01 02 04 02 27 10 32 18 F7");
    expectProcessorHoldsImage();
}

// Parameter: the link the copy runs over.
struct CopyFailure {
    Link link;
};

// Lets gtest print a case by its link name.
void PrintTo(const CopyFailure& c, std::ostream* os)
{
    *os << testing_support::LinkName(c.link);
}

class InputEqCopyFailureTest : public InputEqLinkTest, public testing::WithParamInterface<CopyFailure> {};

// Three targets, the second frame fails: the first is updated and sent, the
// second holds the copy in the image, the third is untouched.
TEST_P(InputEqCopyFailureTest, StopsAtTheFirstFailedExchange)
{
    connect(GetParam().link);
    // Group of four with 1 as the source, so the targets are 3, 4 and 7.
    for (int i : {1, 3, 4, 7})
        model::InLinked[0][i] = 1;
    setBand({1, 0}, 0, {2, 0x00, 0x64, 3, 44}, 1);
    const model::DevImage before = DevMem[0];
    // The second copy frame, the one to input 4, fails.
    failFrame(2);
    EXPECT_EQ(CopyEqInToLinked(0, DevMem[0], links(), {1, 0}, 0), SetStatus::Failed);
    EXPECT_EQ(takeFrames().size(), 2u);
    EXPECT_EQ(DevMem[0].Mem[EqInRecord({3, 0}, 0) + 4], 44);
    EXPECT_EQ(DevMem[0].Mem[EqInRecord({4, 0}, 0) + 4], 44);
    EXPECT_EQ(DevMem[0].Mem[EqInRecord({7, 0}, 0) + 4], before.Mem[EqInRecord({7, 0}, 0) + 4]);
    EXPECT_EQ(DevMem[0].Mem[EqInMask({7, 0})], before.Mem[EqInMask({7, 0})]);
    // Whether the processor took the failed frame is not known; the rest is as the image says.
    const int failed = EqInRecord({4, 0}, 0);
    // The failed target's five band bytes and its mask are left out of the comparison; every other
    // byte must match.
    expectProcessorHoldsImage({failed, failed + 1, failed + 2, failed + 3, failed + 4, EqInMask({4, 0})},
                              DevMem[0]);
}

// Runs over TCP and USB, each case named by LinkName.
INSTANTIATE_TEST_SUITE_P(Links, InputEqCopyFailureTest,
                         testing::Values(CopyFailure{Link::Tcp}, CopyFailure{Link::Usb}),
                         [](const testing::TestParamInfo<CopyFailure>& info) {
                             return testing_support::LinkName(info.param.link);
                         });

} // namespace
