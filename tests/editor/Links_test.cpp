// Link groups and the linked-change walkers through the real window against
// the simulated processor: the boxes and their masks, each walker's frames in
// order, the simulator's memory equal to the image, and a failed exchange
// ending a walk on either link.
#include "LinksFixture.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace testing_support;

namespace {

// Ticks link boxes by clicking them so the window's own handlers run; boxes 0 to 7 set bit n of
// InLinkMask and 8 to 15 bit n - 8 of OutLinkMask, as link({4, 8, 12}) giving 0x10 and 0x11 shows
// below.
class LinksTest : public LinksFixture {
protected:
    void link(std::initializer_list<int> boxes)
    {
        for (int n : boxes)
            w->Check13[n]->click();
    }
};

// Reads the box's text colour from its palette: blue, 0 0 255, while ticked as part of a stereo
// pair, black once cleared.
QColor TextColour(QCheckBox* box)
{
    return box->palette().color(QPalette::WindowText);
}

} // namespace

TEST_F(LinksTest, LinkBoxesRecordMembershipColourAndSendNothing)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Pair 1 is inputs 2 and 3, so ticking box 2 also ticks box 3 and the mask becomes 0x0C, bits
    // 2 and 3.
    model::StereoLinkIn[0][1] = true;
    const std::size_t mark = frameLog().size();
    find<QCheckBox>(w, "Check13_2")->click();
    EXPECT_TRUE(w->Check13[3]->isChecked());
    EXPECT_EQ(model::InLinkMask[0], 0x0C);
    EXPECT_EQ(TextColour(w->Check13[3]), QColor(0, 0, 255));
    w->Check13[3]->click(); // unticking either input of a stereo pair unticks both
    EXPECT_FALSE(w->Check13[2]->isChecked());
    EXPECT_EQ(model::InLinkMask[0], 0);
    EXPECT_EQ(TextColour(w->Check13[2]), QColor(0, 0, 0));
    link({4, 8, 12});
    EXPECT_EQ(model::InLinkMask[0], 0x10); // a mono input alone
    EXPECT_EQ(model::OutLinkMask[0], 0x11);
    w->Check13[8]->click();
    EXPECT_EQ(model::OutLinkMask[0], 0x10);
    // Link membership lives in the editor alone: none of these clicks sends a frame.
    EXPECT_TRUE(framesSince(mark).empty());
}

TEST_F(LinksTest, ApplyingAProgramDissolvesBothGroups)
{
    w = openTcp();
    ASSERT_TRUE(w);
    link({1, 2, 9, 10});
    ASSERT_TRUE(editor::LoadProgramInWindow(*w));
    EXPECT_EQ(model::InLinkMask[0], 0);
    EXPECT_EQ(model::OutLinkMask[0], 0);
    for (int n = 0; n < 16; ++n)
        EXPECT_FALSE(w->Check13[n]->isChecked()) << n;
}

TEST_F(LinksTest, StereoPartnerFollowsAGainChange)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Pair 0 joins inputs 0 and 1; the step on input 1 sends its own frame first, then its
    // partner's, and both end with the same text and position.
    model::StereoLinkIn[0][0] = true;
    const std::size_t mark = frameLog().size();
    QTest::keyClick(w->Slider1[1], Qt::Key_Down);
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"34 01", "34 00"}));
    EXPECT_EQ(w->Slider1[0]->position(), w->Slider1[1]->position());
    EXPECT_EQ(w->Text1[0]->text(), w->Text1[1]->text());
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, GroupReachesOnlyMembersOfTheSameMicLineMode)
{
    w = openTcp();
    ASSERT_TRUE(w);
    link({2, 4, 6});
    // Gives input 6 the opposite mic/line mode from input 2, so only input 4 follows.
    model::DevRec[0].MicLine[6] = 1 - model::DevRec[0].MicLine[2];
    const std::size_t mark = frameLog().size();
    w->Check2[2]->click();
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"01 02", "01 04"}));
    EXPECT_TRUE(w->Check2[4]->isChecked());
    EXPECT_FALSE(w->Check2[6]->isChecked());
    // The partner of a group member that is not itself a member stays out.
    model::StereoLinkIn[0][1] = true;
    // A fresh mark keeps the first click's frames out; the list is the same, so input 3 gets
    // nothing.
    const std::size_t second = frameLog().size();
    w->Check2[2]->click();
    EXPECT_EQ(headsSince(second), (std::vector<std::string>{"01 02", "01 04"}));
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, InputStripSettingsReachTheGroup)
{
    w = openTcp();
    ASSERT_TRUE(w);
    link({0, 3});
    const std::size_t mark = frameLog().size();
    pick(w->Combo9[0], 1);
    w->Check5[0]->click();
    pick(w->Combo4[0], 1 - w->Combo4[0]->currentIndex());
    EXPECT_EQ(w->Combo9[3]->currentIndex(), 1);
    EXPECT_EQ(w->UpDown6[3]->value(), w->UpDown6[0]->value());
    EXPECT_TRUE(w->Check5[3]->isChecked());
    EXPECT_EQ(w->Combo4[3]->currentIndex(), w->Combo4[0]->currentIndex());
    // Frames are searched with std::find, so their order and any other frames are not checked
    // here.
    const auto heads = headsSince(mark);
    for (const char* frame : {"4A 03", "60 03"})
        EXPECT_NE(std::find(heads.begin(), heads.end(), frame), heads.end()) << frame;
    // The balanced switch follows only a stereo partner, never the group.
    const bool balanced = w->Check4[3]->isChecked();
    // Check4 follows a stereo partner alone, so with no pair the group member's box and record
    // keep their value.
    w->Check4[0]->click();
    EXPECT_EQ(w->Check4[3]->isChecked(), balanced);
    EXPECT_EQ(model::DevRec[0].Balanced[3] != 0, balanced);
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, DelayReachesTheLinkedOutputsInOrderWithTheBypass)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Boxes 9, 11 and 14 stand for UpDown2 indexes 1, 3 and 6: the change on 3 goes out first,
    // then 1, then 6.
    link({9, 11, 14});
    w->Command8[3]->click(); // output 3's delay bypassed, copied with it
    const std::size_t mark = frameLog().size();
    w->UpDown2[3]->StepBy(2);
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"02 0B", "02 09", "02 0E"}));
    for (int t : {1, 6}) {
        EXPECT_EQ(w->UpDown2[t]->value(), w->UpDown2[3]->value());
        EXPECT_EQ(model::DelayByp[0][t], 1);
    }
    EXPECT_EQ(model::DevMem[0].Mem[450], 0x4A);
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, EqBandSevenReachesBandTwentyTwoAfterAPause)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Boxes 9 and 12 link two outputs; with five bands each, band 7 is 1 * 5 + 2 and band 22 is 4
    // * 5 + 2, the same band on the other output.
    link({9, 12});
    const std::size_t mark = frameLog().size();
    const std::size_t pausesBefore = pauses->pauses().size();
    QTest::keyClick(w->Slider2[7], Qt::Key_Up);
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Head(frames[0]), "05 09");
    // substr(9, 8) skips the leading "F0 46 00 " and keeps three bytes, one more than Head gives.
    EXPECT_EQ(Hex(frames[1]).substr(9, 8), "05 0C 02");
    const auto& mem = model::DevMem[0].Mem;
    // Five image bytes from 81 must equal five from 237, and bit 2 of byte 266 must equal bit 2 of
    // byte 110.
    EXPECT_TRUE(std::equal(mem.begin() + 81, mem.begin() + 86, mem.begin() + 237));
    EXPECT_EQ((mem[266] >> 2) & 1, (mem[110] >> 2) & 1);
    EXPECT_EQ(w->Slider2[22]->position(), w->Slider2[7]->position());
    EXPECT_EQ(w->Command3[22]->text(), w->Command3[7]->text());
    const std::vector<int> all = pauses->pauses();
    // Only pauses recorded after pausesBefore count, and one of them must be 30.
    EXPECT_NE(std::find(all.begin() + static_cast<std::ptrdiff_t>(pausesBefore), all.end(), 30), all.end());
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, CrossoverSlopeReachesTheSameFilterByIndex)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Boxes 8 and 10; with two filters per output, Combo2[1] is 0 * 2 + 1 and Combo2[5] is 2 * 2 +
    // 1.
    link({8, 10});
    const std::size_t mark = frameLog().size();
    pick(w->Combo2[1], 3);
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"04 08", "04 0A"}));
    EXPECT_EQ(w->Combo2[5]->currentIndex(), 3);
    EXPECT_EQ(w->Text8[5]->text(), w->Text8[1]->text());
    expectMemoryEqualsImage();
}

// A new slope gives the processor 30 ms before each linked output; a typed
// frequency reaches them at once. The frames are the same either way.
TEST_F(LinksTest, OnlyASlopeChangePausesBeforeEachLinkedOutput)
{
    w = openTcp();
    ASSERT_TRUE(w);
    link({9, 10, 13}); // outputs 1, 2 and 5; the change is on output 2
    // Each case names the change, makes it, and lists the pauses it must record: one 30 for each
    // of the two other outputs after a slope, none after typing.
    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<int> pauses;
    } cases[] = {
        {"slope", [this] { pick(w->Combo2[5], 7); }, {30, 30}},
        {"typed frequency", [this] { typeAndEnter(w->Text8[5], "2500"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::size_t mark = frameLog().size();
        const std::size_t pausesBefore = pauses->pauses().size();
        c.make();
        // Head with two data bytes; both cases send the source's frame first, then outputs 1 and 5
        // in that order.
        EXPECT_EQ(headsSince(mark, 2), (std::vector<std::string>{"04 0A 01", "04 09 01", "04 0D 01"}));
        EXPECT_EQ(std::vector<int>(pauses->pauses().begin() + static_cast<std::ptrdiff_t>(pausesBefore),
                                   pauses->pauses().end()),
                  c.pauses);
        // Indexes 3 and 11 are the same filter on outputs 1 and 5 (1 * 2 + 1, 5 * 2 + 1); the
        // typed case still finds the slope 7 the first case set.
        for (int g : {3, 11}) {
            EXPECT_EQ(w->Combo2[g]->currentIndex(), 7) << g;
            EXPECT_EQ(w->Text8[g]->text(), w->Text8[5]->text()) << g;
        }
    }
    EXPECT_EQ(w->Text8[11]->text(), "2500");
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, SourceOutsideTheGroupReachesNobody)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Members are boxes 9 and 10; the bypass on 8 and the fader on 11 each send their own frame
    // and nothing more.
    link({9, 10});
    const std::size_t mark = frameLog().size();
    w->Command90[8]->click();
    QTest::keyClick(w->Slider1[11], Qt::Key_Down);
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"01 08", "34 0B"}));
}

TEST_F(LinksTest, ASerialFailureEndsTheWalkAtThatTarget)
{
    w = openUsb();
    ASSERT_TRUE(w);
    link({8, 9, 10, 11});
    // Target 3's fader and image byte are read first; the walk must stop before reaching it.
    const int third = w->Slider1[11]->position();
    const uint8_t thirdByte = model::DevMem[0].Mem[455 + 3];
    const std::size_t mark = frameLog().size();
    failFrame(3); // the source, target 1, then target 2 goes unanswered
    QTest::keyClick(w->Slider1[8], Qt::Key_Down);
    EXPECT_FALSE(model::CommError);
    // Three frames went out: source, target 1, and target 2, which drew no answer; box 11 was
    // never reached.
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"34 08", "34 09", "34 0A"}));
    EXPECT_EQ(w->Slider1[11]->position(), third);
    EXPECT_EQ(model::DevMem[0].Mem[455 + 3], thirdByte);
    // CtrlBusy is clear again even though the walk ended early.
    EXPECT_FALSE(model::CtrlBusy);
    expectClosedLater();
}

TEST_F(LinksTest, ATcpFailureEndsTheBandWalk)
{
    w = openTcp();
    ASSERT_TRUE(w);
    link({8, 9, 10});
    const int untouched = w->Slider2[10]->position();
    const std::size_t mark = frameLog().size();
    // Here the second frame from now is dropped, so the walk stops at its first target and band 10
    // keeps its position.
    sim().addFault(DropAt(sim().framesReceived() + 2));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected");
    QTest::keyClick(w->Slider2[0], Qt::Key_Up);
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"05 08", "05 09"}));
    EXPECT_EQ(w->Slider2[10]->position(), untouched);
    expectClosedLater();
}

TEST_F(LinksTest, StereoModeAskedNoLeavesTheBoxClearAndSendsNothing)
{
    w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    // Check11[1] is pair 1, so the question names inputs 2 and 3; answering No leaves the box, the
    // model and the processor untouched.
    messages->expect("In Stereo Mode the system will copy the setting from " + model::ChannelName[0][2] +
                         " to " + model::ChannelName[0][3] + ",\r\ndo you want to continue?",
                     "Stereo mode", ui::MsgAnswer::No);
    w->Check11[1]->click();
    EXPECT_FALSE(w->Check11[1]->isChecked());
    EXPECT_FALSE(model::StereoLinkIn[0][1]);
    EXPECT_TRUE(framesSince(mark).empty());
}

TEST_F(LinksTest, StereoModeTakesThePairOutOfTheGroupAndCopiesLeftToRight)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // Moves input 2's fader first so the copy onto input 3 shows in the positions.
    QTest::keyClick(w->Slider1[2], Qt::Key_Down);
    link({1, 2, 3});
    const std::size_t mark = frameLog().size();
    messages->expect("In Stereo Mode the system will copy the setting from " + model::ChannelName[0][2] +
                         " to " + model::ChannelName[0][3] + ",\r\ndo you want to continue?",
                     "Stereo mode", ui::MsgAnswer::Yes);
    w->Check11[1]->click();
    EXPECT_TRUE(model::StereoLinkIn[0][1]);
    // Taking the pair out of the group leaves input 1 as its one member: mask 0x02.
    EXPECT_EQ(model::InLinkMask[0], 0x02);
    EXPECT_FALSE(w->Check13[2]->isChecked());
    EXPECT_FALSE(w->Check13[3]->isChecked());
    const auto heads = headsSince(mark);
    // The count is asserted before heads is indexed.
    ASSERT_GT(heads.size(), 5u);
    EXPECT_EQ(heads[0].substr(0, 2), "11"); // the pair mask first
    EXPECT_EQ(heads[1], "01 03");           // then the copy onto the right input
    EXPECT_EQ(w->Slider1[3]->position(), w->Slider1[2]->position());
    // Combo5[2] is disabled once its pair is stereo.
    EXPECT_FALSE(w->Combo5[2]->isEnabled());
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
    // Unticking asks nothing and sends the new mask alone.
    const std::size_t untick = frameLog().size();
    w->Check11[1]->click();
    EXPECT_FALSE(model::StereoLinkIn[0][1]);
    EXPECT_EQ(framesSince(untick).size(), 1u);
}

TEST_F(LinksTest, StereoModeStopsAtASerialFailureInsideTheCopy)
{
    w = openUsb();
    ASSERT_TRUE(w);
    const QString rightName = w->Label13[1]->text();
    const std::size_t mark = frameLog().size();
    messages->expect("In Stereo Mode the system will copy the setting from " + model::ChannelName[0][0] +
                         " to " + model::ChannelName[0][1] + ",\r\ndo you want to continue?",
                     "Stereo mode", ui::MsgAnswer::Yes);
    failFrame(3);
    w->Check11[0]->click();
    EXPECT_EQ(framesSince(mark).size(), 3u); // mask, one copy frame, the failed one
    EXPECT_FALSE(model::CommError);
    EXPECT_EQ(w->Label13[1]->text(), rightName); // no names went out
    EXPECT_FALSE(model::CtrlBusy);
    expectClosedLater();
}

TEST_F(LinksTest, MicLineReachesMembersOfEitherModeOutsideStereoPairs)
{
    w = openTcp();
    ASSERT_TRUE(w);
    // All three start in Mic mode, index 0, so the change to Line shows on each follower.
    for (int i : {1, 4, 6})
        pick(w->Combo5[i], 0); // Mic mode before
    link({1, 4, 6});
    model::StereoLinkIn[0][2] = true; // input 5's pair is stereo: it keeps its mode
    pick(w->Combo5[1], 1);            // the source is Line before its members follow
    EXPECT_EQ(w->Combo5[6]->currentIndex(), 1);
    // Input 6 follows; input 4 keeps Mic because it belongs to pair 2.
    EXPECT_EQ(model::DevRec[0].MicLine[6], 1);
    EXPECT_EQ(model::DevRec[0].MicLine[4], 0);
    expectMemoryEqualsImage();
}

TEST_F(LinksTest, LevelBypassTakesTheSourcesStateOnEveryMember)
{
    w = openTcp();
    ASSERT_TRUE(w);
    w->Command90[13]->click(); // output 6 bypassed on its own
    link({8, 13});
    const std::size_t mark = frameLog().size();
    w->Command90[8]->click(); // output 1 bypassed: output 6 stays bypassed
    // Output 6 gets its own frame although it was already bypassed: the source's state is sent,
    // not a toggle.
    EXPECT_EQ(headsSince(mark), (std::vector<std::string>{"01 08", "01 0D"}));
    EXPECT_EQ(model::LevelByp[0][13], 1);
    EXPECT_TRUE(w->Command90[13]->showsBypassed());
    expectMemoryEqualsImage();
}
