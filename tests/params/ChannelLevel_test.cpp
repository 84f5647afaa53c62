// The channel level steps on the default program: the image bytes, the
// record and the 13-byte request each change gives, one line per case.
#include "SystemFixture.h"
#include "model/DefaultProgram.h"
#include "params/ChannelLevel.h"

#include <algorithm>

using namespace params;
using testing_support::SystemFixture;

namespace {

class ChannelLevelTest : public SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // Every case starts from the default program, so bytes the change does not touch (such as
        // gain 4/246 on channel 11) come from it.
        std::copy(model::DefaultProgram.begin(), model::DefaultProgram.end(), image.Mem.begin());
    }
    model::DevImage image;
    model::DevRecord rec;
};

devlink::Request Req(uint8_t cmd, std::array<uint8_t, 8> data)
{
    return {cmd, data};
}

} // namespace

TEST_F(ChannelLevelTest, GainFromFaderPosition)
{
    struct Case {
        int ch, position;
        bool channelFrame;
        int hiAddr, loAddr;
        uint8_t hi, lo;
        const char* text;
        devlink::Request request;
    };
    // Gain code = hi×256 + lo, shown as code/10 − 127. Inputs top out at code 1390 (+12 dB), so
    // position 219 gives 1171 = 4×256+147, "-9.9". Outputs (8 and up) top out at 1450 (+18 dB), so
    // position 180 gives 1270, "0".
    const Case cases[] = {
        {2, 219, false, 2, 474, 4, 147, "-9.9", Req(0x34, {2, 0, 0, 147, 0, 0, 0, 4})},
        {0, 0, false, 0, 472, 5, 110, "12", Req(0x34, {0, 0, 0, 110, 0, 0, 0, 5})},
        {0, 1390, false, 0, 472, 0, 0, "-127", Req(0x34, {0, 0, 0, 0, 0, 0, 0, 0})},
        {10, 180, false, 163, 457, 4, 246, "0", Req(0x34, {10, 0, 0, 246, 0, 0, 0, 4})},
        {8, 0, true, 59, 455, 5, 170, "18", Req(0x01, {8, 0, 0, 170, 0, 0, 0, 5})},
        // A position beyond the fader is taken at the fader's end.
        {8, 2000, false, 59, 455, 0, 0, "-127", Req(0x34, {8, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        // With channelFrame set the request is the 0x01 channel frame rather than 0x34, and its
        // data carries lo in byte 3 and hi in byte 7.
        const LevelChange change = StoreChannelGain(image, rec, c.ch, c.position, c.channelFrame);
        EXPECT_EQ(image.Mem[c.hiAddr], c.hi) << c.text;
        EXPECT_EQ(image.Mem[c.loAddr], c.lo) << c.text;
        EXPECT_EQ(change.text, c.text);
        EXPECT_EQ(change.request, c.request) << c.text;
        // The record keeps the shown value as a number, so it holds exactly what the text reads.
        EXPECT_EQ(rec.Gain[c.ch], change.text.toDouble());
    }
    // Code 1302 shows 3.2, never 3.1999...
    EXPECT_EQ(StoreChannelGain(image, rec, 3, 1390 - 1302, false).text, "3.2");
    EXPECT_EQ(rec.Gain[3], 3.2);
}

TEST_F(ChannelLevelTest, BypassPhaseAndMuteRebuildTheirGroupMask)
{
    std::array<int16_t, 16> levelByp{};
    // Each call toggles the channel's bypass. Channel 11 is bit 3 of the mask for outputs 8–15, so
    // the first call sets 8 in byte 449 and in data byte 4, and the second call clears it.
    EXPECT_EQ(StoreLevelBypass(image, levelByp, 11), Req(0x01, {11, 0, 0, 246, 8, 0, 0, 4}));
    EXPECT_EQ(image.Mem[449], 8);
    EXPECT_EQ(StoreLevelBypass(image, levelByp, 11), Req(0x01, {11, 0, 0, 246, 0, 0, 0, 4}));
    EXPECT_EQ(levelByp[11], 0);

    // Channel 5 is muted first, so the mask sent for channel 2 carries both bits: 4 + 32 = 36 in
    // data byte 5. Phase uses data byte 6, where channel 9 is bit 1, giving 2.
    StoreMute(image, rec, 5, 1);
    EXPECT_EQ(StoreMute(image, rec, 2, 1), Req(0x01, {2, 0, 0, 246, 0, 36, 0, 4}));
    EXPECT_EQ(image.Mem[427], 36);
    EXPECT_EQ(StorePhase(image, rec, 9, 1), Req(0x01, {9, 0, 0, 246, 0, 0, 2, 4}));
    EXPECT_EQ(image.Mem[429], 2);
    EXPECT_EQ(rec.Phase[9], 1);
    EXPECT_EQ(StorePhase(image, rec, 9, 0).Data[6], 0);
}

TEST_F(ChannelLevelTest, MasterLevelsStoreTheSliderValue)
{
    // Master 1 is shown in dB: 1069/10 − 127 = -20.1, sent as 4, 45 (4×256+45) with data byte 0
    // set to 8. Master 0 shows its raw slider value, so 100 reads "100".
    LevelChange c = StoreMaster(image, rec, 1, 1069);
    EXPECT_EQ(c.text, "-20.1");
    EXPECT_EQ(c.request, Req(0x16, {8, 0, 0, 0, 0, 0, 4, 45}));
    EXPECT_EQ(rec.Master[1], -20.1);
    c = StoreMaster(image, rec, 0, 100);
    EXPECT_EQ(c.text, "100");
    EXPECT_EQ(image.Mem[464], 0);
    EXPECT_EQ(image.Mem[465], 100);
    EXPECT_EQ(c.request, Req(0x16, {0, 0, 0, 0, 0, 0, 0, 100}));
    EXPECT_EQ(StoreMaster(image, rec, 1, 1270).text, "0");
    EXPECT_EQ(image.Mem[466], 4);
    EXPECT_EQ(image.Mem[467], 246);
}

TEST_F(ChannelLevelTest, PresetLabelNamesTheProgramAndBoundsItsNumber)
{
    rec.ProgName[0] = "Speech          ";
    rec.ExtraName[0] = "Evening         ";
    rec.ExtraName[3] = "Night           ";
    // Indices 0–5 name ProgName entries and 6–9 name ExtraName[index−6], prefixed with the
    // one-based number in two digits. Indices outside 0–9 are held at the nearest end.
    EXPECT_EQ(PresetLabel(0, rec), "P01: Speech          ");
    EXPECT_EQ(PresetLabel(6, rec), "P07: Evening         ");
    EXPECT_EQ(PresetLabel(9, rec), "P10: Night           ");
    EXPECT_EQ(PresetLabel(200, rec), "P10: Night           ");
    EXPECT_EQ(PresetLabel(-3, rec), "P01: Speech          ");
}
