// Channel names: the image bytes, the three frames of a name, the pair names
// and the captions; the names sent to a processor, stopping at a failed frame.
#include "SetterFixture.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "params/ChannelNames.h"

using namespace params;
using model::DevMem;
using testing_support::Link;

namespace {

class ChannelNamesTest : public testing_support::SystemFixture {};

TEST_F(ChannelNamesTest, PairNamesFromTheLeftName)
{
    struct Case {
        QString left, leftName, rightName;
    } cases[] = {
        {"Guitar", "Guit-L", "Guit-R"},
        {"A", "A-L", "A-R"},
        {"", "-L", "-R"},
        {"Kb", "Kb-L", "Kb-R"},
        {"Vocal", "Voc-L", "Voc-R"},
        {"Drum-L", "Drum-L", "Drum-R"},
        {"Drums", "Dru-L", "Dru-R"},
        {"Inp1  ", "Inp1-L", "Inp1-R"},
        {"Kb    ", "Kb  -L", "Kb  -R"},
        // a character without a single byte becomes "?" before the endings are added
        {QString::fromUtf8("Gü€"), QString::fromUtf8("Gü?-L"), QString::fromUtf8("Gü?-R")},
        {QString::fromUtf8("Bass€€"), "Bass-L", "Bass-R"},
    };
    for (const Case& c : cases) {
        // The cases fit this rule: a name longer than four characters loses its last two ("Vocal"
        // → "Voc", "Guitar" → "Guit") before "-L" and "-R" are added. Characters with no single
        // byte turn into "?" first, which is why "Bass€€" has six characters and keeps "Bass".
        const auto [left, right] = PairNames(c.left);
        EXPECT_EQ(left, c.leftName) << c.left.toStdString();
        EXPECT_EQ(right, c.rightName) << c.left.toStdString();
        // Deriving again from a derived left name returns that same name, so links applied twice
        // do not keep shortening it.
        EXPECT_EQ(PairNames(left).first, left) << "derived again";
    }
}

TEST_F(ChannelNamesTest, OnlyALinkedPairIsRenamed)
{
    NameRow names;
    names[2] = "Left";
    names[3] = "Other";
    // Link 1 covers channels 2 and 3. While it is off, neither name is touched.
    SetLinkNames(names, {false, false, false, false}, 1);
    EXPECT_EQ(names[3], "Other");
    SetLinkNames(names, {false, true, false, false}, 1);
    EXPECT_EQ(names[2], "Left-L");
    EXPECT_EQ(names[3], "Left-R");
}

TEST_F(ChannelNamesTest, StoredNamesArePaddedSingleBytesThatLeaveTheFilterByte)
{
    model::DevImage image;
    // Slot 0 holds bytes 736–743. Bytes 742 and 743 are set here to show that storing a name
    // writes only its six name bytes.
    image.Mem[742] = 0x11;
    image.Mem[743] = 0x47;
    struct Case {
        QString name;
        std::array<uint8_t, 6> bytes;
        QString padded;
    } cases[] = {
        {"Sub", {0x53, 0x75, 0x62, 0x20, 0x20, 0x20}, "Sub   "},
        {"", {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, "      "},
        {QString::fromUtf8("Ké€"), {0x4B, 0xE9, 0x3F, 0x20, 0x20, 0x20}, QString::fromUtf8("Ké?   ")},
        {"Longer!", {0x4C, 0x6F, 0x6E, 0x67, 0x65, 0x72}, "Longer!"}};
    for (const Case& c : cases) {
        QString name = c.name;
        // The name passed in is padded with blanks to six characters. A longer name keeps its
        // text, but only its first six bytes are stored, so the image reads back "Longer".
        StoreChannelName(image, name, 0);
        EXPECT_EQ(name, c.padded);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(image.Mem[736 + j], c.bytes[j]) << c.name.toStdString() << " byte " << j;
        EXPECT_EQ(image.Mem[742], 0x11);
        EXPECT_EQ(image.Mem[743], 0x47);
    }
    EXPECT_EQ(NameFromImage(image, 0), "Longer");
}

TEST_F(ChannelNamesTest, CaptionsAndLinkBoxColours)
{
    EXPECT_EQ(NameCaption("Inp1  "), "Inp1");
    EXPECT_EQ(NameCaption("  a b "), "a b");
    EXPECT_EQ(NameCaption("      "), "");
    model::DevImage image;
    // Bit n of byte 425 marks input n as line, so 0x05 marks inputs 0 and 2.
    image.Mem[425] = 0x05;
    EXPECT_TRUE(InputIsLine(image, 0));
    EXPECT_FALSE(InputIsLine(image, 1));
    EXPECT_TRUE(InputIsLine(image, 2));
}

class NameSendTest : public testing_support::SetterFixture {
protected:
    // Each plan runs on slot 0, with the shared image, record and name row of that slot.
    PlanResult run(const FramePlan& plan) { return RunPlan(0, DevMem[0], model::DevRec[0], plan); }
    NameRow& names() { return model::ChannelName[0]; }
};

TEST_F(NameSendTest, ANameGoesOutInThreeFrames)
{
    connect(Link::Tcp);
    for (int ch = 0; ch < 16; ++ch)
        names()[ch] = NameFromImage(DevMem[0], ch);
    names()[9] = "Sub";
    const FramePlan plan = ChannelNamesPlan(DevMem[0], names(), model::StereoLinkIn[0]);
    EXPECT_EQ(run(plan).status, SetStatus::Sent);
    const std::vector<std::string> frames = takeFrames();
    // The plan sends three frames per channel, channels in order, so 16 channels give 48 frames
    // and channel 9's frames are 27–29. Its name bytes sit at 808 = 736 + 8×9.
    ASSERT_EQ(frames.size(), 48u);
    EXPECT_EQ(frames[27], "F0 46 00 18 03 68 53 75 62 20 00 00 F7");
    EXPECT_EQ(frames[28], "F0 46 00 11 03 6C 00 00 20 00 00 00 F7");
    EXPECT_EQ(frames[29], "F0 46 00 11 03 6D 00 00 20 00 00 00 F7");
    EXPECT_EQ(names()[9], "Sub   ");
    const std::array<uint8_t, 6> sub{0x53, 0x75, 0x62, 0x20, 0x20, 0x20};
    EXPECT_TRUE(std::equal(sub.begin(), sub.end(), DevMem[0].Mem.begin() + 808));
    expectProcessorHoldsImage();
}

TEST_F(NameSendTest, LinkedPairsAreDerivedFirst)
{
    connect(Link::Tcp);
    // Link 2 pairs channels 4 and 5. Channel 5's own name "x" is replaced by one derived from
    // channel 4's name, padded to six characters.
    model::StereoLinkIn[0][2] = true;
    names()[4] = "Vocal";
    names()[5] = "x";
    run(ChannelNamesPlan(DevMem[0], names(), model::StereoLinkIn[0]));
    EXPECT_EQ(names()[4], "Voc-L ");
    EXPECT_EQ(names()[5], "Voc-R ");
    EXPECT_EQ(NameFromImage(DevMem[0], 5), "Voc-R ");
    expectProcessorHoldsImage();
}

// A case names the link to fail on and the frame number that fails, counting from 1.
struct NameFailure {
    Link link;
    unsigned n;
};

// Lets gtest print the case as the link name and frame number.
void PrintTo(const NameFailure& c, std::ostream* os)
{
    *os << testing_support::LinkName(c.link) << ", frame " << c.n;
}

class NameFailureTest : public NameSendTest, public testing::WithParamInterface<NameFailure> {};

// The fifth frame is the second of channel 1: channel 0 is sent and shown,
// channel 1 keeps its first four bytes, the rest is neither stored nor sent.
TEST_P(NameFailureTest, StopsAtTheFailedFrame)
{
    connect(GetParam().link);
    for (int ch = 0; ch < 16; ++ch)
        names()[ch] = QString("N%1wxyz").arg(ch).left(6);
    const model::DevImage before = DevMem[0];
    // The fifth frame is the failed one. Frames 1–3 carry channel 0 and frame 4 carries channel
    // 1's first four bytes, so the run reports Failed after five frames reach the link.
    failFrame(GetParam().n);
    const FramePlan plan = ChannelNamesPlan(DevMem[0], names(), model::StereoLinkIn[0]);
    const PlanResult r = run(plan);
    EXPECT_EQ(r.status, SetStatus::Failed);
    EXPECT_EQ(takeFrames().size(), GetParam().n);
    EXPECT_TRUE(Completed(plan, r, NameSent(0)));
    EXPECT_FALSE(Completed(plan, r, NameSent(1)));
    EXPECT_EQ(NameFromImage(DevMem[0], 0), "N0wxyz");
    EXPECT_EQ(NameFromImage(DevMem[0], 1), "N1wx" + NameFromImage(before, 1).mid(4));
    // Byte 748, the first byte that channel 1's failed frame would have carried, still holds its
    // earlier value. Only this byte is handed to the processor check together with the earlier
    // image.
    EXPECT_EQ(DevMem[0].Mem[744 + 4], before.Mem[744 + 4]);
    EXPECT_EQ(NameFromImage(DevMem[0], 2), NameFromImage(before, 2));
    expectProcessorHoldsImage({744 + 4}, before);
}

INSTANTIATE_TEST_SUITE_P(Frames, NameFailureTest,
                         testing::Values(NameFailure{Link::Tcp, 5}, NameFailure{Link::Usb, 5}),
                         testing_support::FailureCaseName<NameFailure>);

} // namespace
