// Output equaliser bands: bytes, texts and frame of a band, the peaking limit
// as a refusal that leaves the image alone, bypass and flat equaliser.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/OutputEq.h"

using namespace params;
using model::DevMem;
using model::DevRec;
using testing_support::FrameText;
using testing_support::Link;

namespace {

// Runs the output equaliser band setter on the fixture's image and record and a row of band types,
// checking written bytes, view texts, tips and frames. Band j belongs to output j / 5, and its
// five bytes start at 19 + 52 * (j / 5) + 5 * (j % 5): type, frequency high, frequency low, Q
// index and gain. Each output's band bypass mask sits at 58 + 52 * output. A peaking band whose
// frequency exceeds 12000 times its Q is refused: no request is made, the image stays as it was,
// and the record, type row and view are rebuilt from it. FlatEq walks five bands through the
// connected fixture and stops at the first failed frame.
class OutputEqTest : public testing_support::ImageFixture {
protected:
    EqBandResult set(int j, const QString& f, int position, int q)
    {
        return SetEqBand(image, record, types, j, {f, position, q});
    }
    BandRow types{};
};

TEST_F(OutputEqTest, TypedGainSnapsToHalfDecibelsAndGoesOutInTheBandFrame)
{
    // 3.3 dB snaps to 3.5. The gain slider runs in half decibels from +12 dB at position 0, so the
    // position is 24 - 2 * 3.5 = 17.
    const int position = EqGainPosition(3.3);
    EXPECT_EQ(position, 17);
    const EqBandResult r = set(2, "1000", position, 24);
    ASSERT_TRUE(r.request);
    EXPECT_EQ(FrameText(0, *r.request), "F0 46 00 05 08 02 00 00 03 E8 18 1F F7");
    EXPECT_EQ(r.view.gainText, "3.5");
    EXPECT_EQ(r.view.qText, "2.8");
    EXPECT_EQ(r.view.bandwidthText, model::NumberText(model::BwTable[24]));
    // The record holds the snapped values: gain 3.5 and the Q of index 24, which is 2.8.
    EXPECT_EQ(record.BandGain[2], 3.5);
    EXPECT_EQ(record.BandFreq[2], 1000);
    EXPECT_EQ(record.BandQ[2], 2.8);
    EXPECT_EQ(r.tip, "~~~~~~");
    EXPECT_FLOAT_EQ(r.view.markerTop, float(1447.5 - 3.6 * 60 + 60));
    EXPECT_FLOAT_EQ(r.view.markerLeft, float(model::Log10(50) * model::TwipsPerDecade - 60));
    // Gains are clamped to the slider, so -20 dB lands on its end, 48. 0.25 dB ties between 0 and
    // 0.5 and takes 0, position 24.
    EXPECT_EQ(EqGainPosition(-20), 48);
    EXPECT_EQ(EqGainPosition(0.25), 24);
}

TEST_F(OutputEqTest, PeakingLimitIsTwelveThousandTimesQ)
{
    struct Case {
        int type, q;
        const char* f;
        bool admitted;
    } cases[] = {
        {0, 6, "12000", true},  {0, 6, "12001", false},  {0, 0, "4800", true},   {0, 0, "4801", false},
        {0, 12, "19200", true}, {0, 12, "19201", false}, {0, 13, "20000", true}, {0, 96, "20000", true},
        {1, 0, "20000", true},  {2, 0, "20000", true},
    };
    // The limit applies only while the band's type is 0, so types 1 and 2 pass 20000 Hz even at Q
    // index 0. Index 6 admits 12000 Hz but not 12001.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " q" << c.q << " " << c.f);
        types[7] = static_cast<int16_t>(c.type);
        const model::DevImage before = image;
        const EqBandResult r = set(7, c.f, 30, c.q);
        EXPECT_EQ(r.request.has_value(), c.admitted);
        // A refusal must leave every byte of the image unchanged.
        if (!c.admitted) {
            EXPECT_TRUE(image == before);
        }
    }
}

TEST_F(OutputEqTest, ARefusalRestoresTheBandFromTheImage)
{
    // This first, admitted call writes type 1 into the image, so the later refusal has a shelf to
    // restore.
    types[12] = 1; // the type dialog chose a shelf, the toggle bypassed the band
    ASSERT_TRUE(set(12, "800", 20, 40).request);
    types[12] = 0;
    record.BandByp[12] = 1;
    const model::DevImage before = image;
    const model::DevRecord recordBefore = record;
    // With type 0 and Q index 0 the limit is 4800 Hz, so 19000 is refused.
    const EqBandResult r = set(12, "19000", 4, 0);
    EXPECT_FALSE(r.request);
    EXPECT_TRUE(image == before);
    EXPECT_EQ(types[12], 1);
    // Type and bypass are read back from the image, undoing the stale entries made just before the
    // call.
    EXPECT_EQ(record.BandByp[12], 0);
    EXPECT_EQ(record.BandGain, recordBefore.BandGain);
    EXPECT_EQ(record.BandFreq, recordBefore.BandFreq);
    EXPECT_EQ(r.view.frequencyText, "800");
    EXPECT_EQ(r.view.gainPosition, 20);
    // Gain position 20 reads back as (24 - 20) / 2 = 2 dB.
    EXPECT_EQ(r.view.gainText, "2");
    EXPECT_EQ(r.view.qIndex, 40);
    EXPECT_EQ(r.view.typeCaption, "HiSHF Q");
    EXPECT_EQ(EqRefusedText, "Error: Parameter Q non admited. Please change Q or Frequency");
}

TEST_F(OutputEqTest, FrequencyTextsAreHeldToWholeHertzInRange)
{
    struct Case {
        const char* typed;
        const char* shown;
        uint8_t hi, lo;
    } cases[] = {{"25000", "20000", 78, 32}, {"5", "20", 0, 20},   {"1000.7", "1000", 3, 232},
                 {"abc", "1000", 3, 232},    {"", "1000", 3, 232}, {"-3", "20", 0, 20}};
    // Frequencies are held to 20..20000 and cut to whole hertz, then stored big-endian, e.g. 20000
    // = 78 * 256 + 32 and 1000 = 3 * 256 + 232. Each case ends by setting the band back to 1000,
    // and text that is no number shows that 1000.
    for (const Case& c : cases) {
        const EqBandResult r = set(0, c.typed, 24, 96);
        ASSERT_TRUE(r.request) << c.typed;
        EXPECT_EQ(r.view.frequencyText, c.shown) << c.typed;
        EXPECT_EQ(image.Mem[20], c.hi) << c.typed;
        EXPECT_EQ(image.Mem[21], c.lo) << c.typed;
        set(0, "1000", 24, 96);
    }
}

TEST_F(OutputEqTest, BypassedBandsAndTheMaskOfTheirOutput)
{
    // The toggle changes only the record and returns the new state: true here, false on the second
    // call.
    EXPECT_TRUE(ToggleEqBandBypass(record, 13));
    EXPECT_TRUE(image.Mem[58 + 104] == 0); // the toggle alone writes nothing
    record.BandByp[10] = 1;
    const EqBandResult r = set(13, "1000", 0, 24);
    // Band 13 is band 3 of output 2 and band 10 is its band 0, so the mask at 58 + 104 holds 0x08
    // | 0x01 = 0x09, also sent as Data[2].
    EXPECT_EQ(image.Mem[58 + 104], 0x09);
    EXPECT_EQ(r.request->Data[2], 0x09);
    // Position 0 is stored as gain byte 48 even though the bypassed band's record gain is 0.
    EXPECT_EQ(image.Mem[19 + 104 + 15 + 4], 48); // the slider's gain byte still goes out
    EXPECT_EQ(record.BandGain[13], 0);
    EXPECT_EQ(r.tip, "Flat");
    EXPECT_FLOAT_EQ(r.view.markerTop, float(1447.5 - 12.1 * 60 + 60));
    EXPECT_FALSE(ToggleEqBandBypass(record, 13));
    EXPECT_EQ(set(14, "1000", 23, 24).tip, "~~~~~~");
}

TEST_F(OutputEqTest, StoredBytesOutsideTheirFieldsAreBoundedForDisplay)
{
    // Each byte is outside its field: type 5 is in no list, frequency 0 is under the range, Q 200
    // is over index 96, and gain 255 is past the slider.
    image.Mem[19] = 5;
    image.Mem[20] = 0;
    image.Mem[21] = 0;
    image.Mem[22] = 200;
    image.Mem[23] = 255;
    const EqBandView v = EqBandFromImage(image, 0);
    EXPECT_EQ(v.type, 5);
    EXPECT_EQ(v.typeCaption, "");
    EXPECT_EQ(v.frequencyText, "20");
    EXPECT_EQ(v.qIndex, 96);
    EXPECT_EQ(v.gainPosition, 0);
    // The bounding is for display only, so the image keeps 255.
    EXPECT_EQ(image.Mem[23], 255);
    // a type the lists do not hold is kept when the band is applied
    types[0] = 5;
    set(0, "1000", 24, 24);
    // Applying the band writes type 5 back unchanged.
    EXPECT_EQ(image.Mem[19], 5);
}

TEST_F(OutputEqTest, CursorFlagLivesInTheViewFlags)
{
    // Band 3's flag sits at ViewFlags[33].
    SetEqCursorShown(image, 3, true);
    EXPECT_EQ(image.ViewFlags[33], 1);
    SetEqCursorShown(image, 3, false);
    EXPECT_EQ(image.ViewFlags[33], 0);
}

class FlatEqTest : public testing_support::SetterFixture {};

TEST_F(FlatEqTest, FiveBandsAtZeroDecibelsStoppingAtAFailure)
{
    connect(Link::Tcp);
    BandRow& types = model::OutEqType[0];
    std::array<EqBandControls, 5> bands;
    for (int b = 0; b < 5; ++b)
        bands[b] = {QString::number(100 * (b + 1)), 0, 24};
    FlatEqResult r = FlatEq(0, DevMem[0], DevRec[0], types, 1, bands);
    EXPECT_EQ(r.status, SetStatus::Sent);
    std::vector<std::string> frames = takeFrames();
    // Five bands go out, one frame each, and the processor then holds the image.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[4], "F0 46 00 05 09 04 00 00 01 F4 18 18 F7");
    expectProcessorHoldsImage();

    // The third frame of this walk fails, so three frames arrive and r.bands marks band 2 but not
    // band 3.
    failFrame(3);
    bands[2].frequencyText = "300.5";
    r = FlatEq(0, DevMem[0], DevRec[0], types, 1, bands);
    EXPECT_EQ(r.status, SetStatus::Failed);
    EXPECT_EQ(takeFrames().size(), 3u);
    EXPECT_TRUE(r.bands[2]);
    EXPECT_FALSE(r.bands[3]);
}

} // namespace

namespace {

TEST_F(OutputEqTest, ARefusalPutsTheRecordBackFromTheImageToo)
{
    // Index 6 is Q 1 and gain position 30 is -3 dB, so the peaking limit here is 12000 Hz.
    ASSERT_TRUE(set(3, "9000", 30, 6).request); // peaking, Q 1, -3 dB
    // a drag's preview left other values in the record
    record.BandGain[3] = 7.5;
    record.BandFreq[3] = 15000;
    // 15000 exceeds 12000 * 1, so the call is refused.
    EXPECT_FALSE(set(3, "15000", 9, 6).request);
    // The refusal rebuilds the record from the image, dropping the preview values.
    EXPECT_EQ(record.BandGain[3], -3);
    EXPECT_EQ(record.BandFreq[3], 9000);
    EXPECT_EQ(record.BandQ[3], 1);
    EXPECT_EQ(EqOutputTip(record, 0), "~~~~~~");
}

} // namespace
