// The noise-gate window on a real editor window against the simulated
// processor: the frame of a change, the mirror on the editor, typed entries,
// the copy to the stereo partner or link group, and failures.
#include "../../editor/FailureFixture.h"
#include "dynamics/windows/FrmNG.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace testing_support;

namespace {

// An empty subclass, so these tests get their own suite name over EditorFixture's windows, frame
// log and simulator.
class FrmNGTest : public EditorFixture {};

} // namespace

TEST_F(FrmNGTest, EnablingInputSixSendsItsGateAndTicksTheEditor)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // Index 5 is input 6, as the title shows. The three boxes hold their starting values before
    // any change is made.
    dynamics::FrmNG gate(5, *w);
    EXPECT_EQ(gate.windowTitle(), "Noise Gate - Inp6  ");
    EXPECT_EQ(gate.Text6->text(), "-76");
    EXPECT_EQ(gate.Text7->text(), "10");
    EXPECT_EQ(gate.Text12->text(), "1");
    // The frame log only grows, so its size here marks where this click's frames begin. A single
    // frame means nothing is linked to input 6.
    const std::size_t mark = frameLog().size();
    gate.findChild<QCheckBox*>("Check5")->click();
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 60 05 00 00 00 20 04 00 00 F7");
    // The image byte changes with the click, and the last check compares the whole image with the
    // simulator's memory.
    EXPECT_EQ(model::DevMem[0].Mem[888], 32);
    // The editor's own box and tooltip for input 6 follow the window without a frame of their own,
    // since only one frame went out.
    EXPECT_TRUE(w->Check5[5]->isChecked());
    EXPECT_EQ(w->Label100[25]->toolTip(), "Enabled");
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmNGTest, TypedValuesGoToTheNearestStep)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    dynamics::FrmNG gate(0, *w);
    struct Case {
        ui::NumBox* box;
        const char* typed;
        const char* shown;
    };
    // Each entry is typed after the previous one into the same box. Out-of-range entries are
    // clamped: -100 shows -80 and 0.2 shows 1. A value halfway between two steps shows the lower
    // one: -30.5 shows -31, and 12.5 shows 10 while 14 goes to 15.
    const Case cases[] = {
        {gate.Text6, "-100", "-80"},  {gate.Text6, "12", "0"},      {gate.Text6, "-30.4", "-30"},
        {gate.Text6, "-30.5", "-31"}, {gate.Text7, "30", "25"},     {gate.Text7, "37.5", "25"},
        {gate.Text7, "0", "10"},      {gate.Text7, "5000", "1000"}, {gate.Text12, "12.5", "10"},
        {gate.Text12, "14", "15"},    {gate.Text12, "0.2", "1"},
    };
    for (const Case& c : cases) {
        typeAndEnter(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown) << c.typed;
    }
    // The slider sits at the negated last threshold: the last entry, -30.5, is shown as -31, so
    // the position is 31.
    EXPECT_EQ(gate.Slider3->position(), 31);
    EXPECT_EQ(model::DevMem[0].Mem[864], 49);
    EXPECT_EQ(model::DevMem[0].Mem[866], 0);
}

TEST_F(FrmNGTest, TheCopyReachesTheStereoPartnerOrTheGroupOfTheSameMode)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // With stereo pair 1 set, input 3's change goes out first and its copy second. The copy's byte
    // 4 is 2, the same index whose editor box then shows ticked.
    model::StereoLinkIn[0][1] = true;
    {
        dynamics::FrmNG gate(3, *w);
        const std::size_t mark = frameLog().size();
        gate.Check5->click();
        const auto frames = framesSince(mark);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1][4], 2);
        EXPECT_TRUE(w->Check5[2]->isChecked());
    }
    // Inputs 0, 2 and 6 form the group, and input 6 is moved to mode 0. The stereo flag from above
    // is still set, yet only input 0 gets a copy: the group takes the partner's place, and input 6
    // is skipped.
    model::InLinked[0] = {1, 0, 1, 0, 0, 0, 1, 0};
    model::DevRec[0].MicLine[6] = 0;
    dynamics::FrmNG gate(2, *w);
    const std::size_t mark = frameLog().size();
    gate.Check5->click();
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][4], 2);
    EXPECT_EQ(frames[1][4], 0);
    expectMemoryEqualsImage();
}

TEST_F(FrmNGTest, AFailedFrameEndsTheCopyAndTheClosedEditorIsLeftAlone)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::StereoLinkIn[0][1] = true;
    dynamics::FrmNG gate(3, *w);
    const std::size_t mark = frameLog().size();
    // The dropped frame is the next one the simulator receives, which is the source's own frame,
    // so the partner's copy is never sent.
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    gate.Check5->click();
    EXPECT_EQ(framesSince(mark).size(), 1u); // no copy to input 3
    EXPECT_EQ(messages->messages().size(), 1u);
    // CommIdle comes back even on the failure path, so later actions are not blocked.
    EXPECT_TRUE(model::CommIdle);
    QTest::qWait(0);
    // The failure closes the editor through posted events. Waiting and flushing deferred deletes
    // lets that close finish before isOpen is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w->isOpen());
    // The window outlives the editor a failure closed, and no longer writes into it.
    const bool shown = w->Check5[3]->isChecked();
    // A click after the close must leave the closed editor's box as it was read just before.
    gate.Check5->click();
    EXPECT_EQ(w->Check5[3]->isChecked(), shown);
}

namespace {

// The wire is a parameter, set by the instantiation at the end.
class FrmNGFailureTest : public FailureFixture {};

} // namespace

// Input 3's gate goes to inputs 1 and 7 of its link group, or to input 4, its
// stereo partner; a threshold step starts the change, or a typed threshold
// whose slider move sends first. Each case fails one frame.
TEST_P(FrmNGFailureTest, TheCopyStopsAtTheFailedFrame)
{
    editor::FrmCtrl* w = openLink();
    ASSERT_TRUE(w);
    enum Start { Step, Typed };
    struct Case {
        bool group;
        Start start;
        unsigned n;
    };
    // A serial link runs two of the six cases: the failed first group copy and the failed typed
    // start.
    const std::vector<Case> cases =
        serial() ? std::vector<Case>{{true, Step, 2}, {false, Typed, 1}}
                 : std::vector<Case>{{true, Step, 1},  {true, Step, 2},  {true, Step, 3},
                                     {false, Step, 1}, {false, Step, 2}, {false, Typed, 1}};
    for (const Case& c : cases) {
        // Each case sets both the group and the pair afresh. The group case clears the stereo flag
        // and the partner case empties the group, so one link kind never leaks into the next case.
        model::InLinked[0] =
            c.group ? std::array<uint8_t, 8>{1, 0, 1, 0, 0, 0, 1, 0} : std::array<uint8_t, 8>{};
        model::StereoLinkIn[0] = {false, !c.group, false, false};
        const std::vector<int> targets = c.group ? std::vector<int>{0, 6} : std::vector<int>{3};
        // The target boxes are read before the change, so an unsent copy can be shown to leave
        // them untouched.
        std::vector<bool> ticked;
        for (int k : targets)
            ticked.push_back(w->Check5[k]->isChecked());
        {
            dynamics::FrmNG gate(2, *w);
            // n counts this change's frames from 1. In the group case, 1 fails the source's own
            // frame, 2 fails the copy to input 0, and 3 fails the copy to input 6.
            const std::size_t mark = failAt(c.n);
            // Step presses Up on the slider. Typed enters a threshold five below the slider's
            // reading, so position 31 types -36; the slider's move then sends first, and n of 1
            // fails it.
            if (c.start == Step)
                QTest::keyClick(gate.Slider3, Qt::Key_Up);
            else
                typeAndEnter(gate.Text6, QString::number(-gate.Slider3->position() - 5));
            expectStoppedAt(mark, c.n);
            EXPECT_TRUE(model::CommIdle);
        }
        const auto& mem = model::DevMem[0].Mem;
        // The frame equal to n, the one that failed, is checked neither way.
        for (std::size_t j = 0; j < targets.size(); ++j) {
            const int k = targets[j];
            const unsigned frame = unsigned(j) + 2; // the source's own frame goes first
            if (frame > c.n) {                      // never sent: the image and the editor as before
                EXPECT_EQ(mem[model::MemNg[k]], before.Mem[model::MemNg[k]]) << c.n << " input " << k;
                EXPECT_EQ(w->Check5[k]->isChecked(), ticked[j]) << c.n << " input " << k;
            } else if (frame < c.n) {
                // A target sent before the failure holds the source's gate byte.
                EXPECT_EQ(mem[model::MemNg[k]], mem[model::MemNg[2]]) << c.n << " input " << k;
            }
        }
        // The failure dropped the link, so each case starts with a new connection and editor,
        // which replaces w.
        w = reconnect();
        ASSERT_TRUE(w);
    }
}

// WireName labels each instance by its wire.
INSTANTIATE_TEST_SUITE_P(BothLinks, FrmNGFailureTest, testing::Values(Wire::Usb, Wire::Tcp), WireName);
