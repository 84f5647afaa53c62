// The channel level controls driven through the real window against the
// simulated processor: the exact frames of each change, the texts, the
// colours, and the processor's memory equal to the editor's image.
#include "EditorFixture.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// Adds no members; every helper the tests below call comes from outside this class.
class LevelsTest : public EditorFixture {
protected:
    // Types `text` into the box as a person does and presses Enter.
};

} // namespace

TEST_F(LevelsTest, UsbInputGainTypedSendsOneGainFrame)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // The log size before the action: framesSince(mark) then holds only frames the edit caused,
    // not those sent while opening the window.
    const std::size_t mark = frameLog().size();
    auto* box = find<ui::NumBox>(w, "Text1_2");
    // The widget found by object name must be the very object in the array, so names and arrays
    // cannot drift apart.
    ASSERT_EQ(box, w->Text1[2]);
    typeAndEnter(box, "-9.9");
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 34 02 00 00 93 00 00 00 04 F7");
    // The typed value also moves the fader and lands in the editor's image, which must then match
    // the simulator's memory.
    EXPECT_EQ(w->Slider1[2]->position(), 219);
    EXPECT_EQ(model::DevMem[0].Mem[474], 147);
    EXPECT_EQ(box->text(), "-9.9");
    // After the exchange both flags are back at rest: CommIdle set and CtrlBusy clear.
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    expectMemoryEqualsImage();
}

TEST_F(LevelsTest, UsbLevelBypassFrameAndColour)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    // The same button toggles: the first click bypasses, the second restores, each sends one
    // frame, and the two frames differ in a single byte.
    w->Command90[11]->click();
    auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 01 0B 00 00 F6 08 00 00 04 F7");
    EXPECT_TRUE(w->Command90[11]->showsBypassed());
    w->Command90[11]->click();
    // The mark is not moved, so both frames come back and the second click's frame sits at index
    // 1.
    frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Hex(frames[1]), "F0 46 00 01 0B 00 00 F6 00 00 00 04 F7");
    EXPECT_FALSE(w->Command90[11]->showsBypassed());
    expectMemoryEqualsImage();
}

TEST_F(LevelsTest, MasterOutputVolumeTypedSnapsToTheGrid)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    typeAndEnter(find<ui::NumBox>(w, "Text100_1"), "-20.05");
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 1u);
    // TCP/IP frames carry the slot as their address.
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 16 08 00 00 00 00 00 04 2D F7");
    // -20.05 is not kept as typed: the box shows -20.1 and the fader takes the matching position.
    EXPECT_EQ(w->Text100[1]->text(), "-20.1");
    EXPECT_EQ(w->Slider100[1]->position(), 1069);
    expectMemoryEqualsImage();
}

// Each box has its own limits: Text1[0] stops at 12 and Text1[8] at 18, both floor at -127,
// Text100[1] stops at 0 and the percent box Text100[0] at 100.
TEST_F(LevelsTest, TypedValuesAreClampedAndMasterPercentTakesWholeNumbers)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    typeAndEnter(w->Text1[0], "20");
    EXPECT_EQ(w->Text1[0]->text(), "12");
    typeAndEnter(w->Text1[8], "20");
    EXPECT_EQ(w->Text1[8]->text(), "18");
    typeAndEnter(w->Text1[1], "-200");
    EXPECT_EQ(w->Text1[1]->text(), "-127");
    EXPECT_EQ(w->Slider1[1]->position(), 1390);
    typeAndEnter(w->Text100[1], "5");
    EXPECT_EQ(w->Text100[1]->text(), "0");
    typeAndEnter(w->Text100[0], "150");
    EXPECT_EQ(w->Text100[0]->text(), "100");
    const auto frames = framesSince(mark);
    // The five accepted entries send one frame each in typing order, so frames[3] and frames[4]
    // belong to Text100[1] and Text100[0].
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(Hex(frames[3]), "F0 46 00 16 08 00 00 00 00 00 04 F6 F7");
    EXPECT_EQ(Hex(frames[4]), "F0 46 00 16 00 00 00 00 00 00 00 64 F7");
    // "." in the percent box is refused with a "?"; the typed "?" fails Enter.
    messages->expect("  Incorrect value", "Warning");
    w->Text100[0]->clear();
    QTest::keyClick(w->Text100[0], Qt::Key_Period);
    EXPECT_EQ(w->Text100[0]->text(), "?");
    messages->expect("  Incorrect value", "Warning");
    QTest::keyClick(w->Text100[0], Qt::Key_Return);
    // Still five: neither refused key reached the processor.
    EXPECT_EQ(framesSince(mark).size(), 5u);
    EXPECT_FALSE(model::CtrlBusy);
    expectMemoryEqualsImage();
}

TEST_F(LevelsTest, NonNumbersAreRefusedByTheStrictGrammar)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    // Each string is set directly and Enter pressed; each must be refused with a warning, a
    // trailing ? and no frame.
    for (const char* text : {"", "-", "5-3", "1e3", "nan", "inf", "0x10"}) {
        w->Text1[4]->setText(text);
        // end(false) moves the cursor to the end without selecting, so nothing typed afterwards
        // replaces the text.
        w->Text1[4]->end(false);
        messages->expect("  Incorrect value", "Warning");
        QTest::keyClick(w->Text1[4], Qt::Key_Return);
        EXPECT_TRUE(w->Text1[4]->text().endsWith('?')) << text;
    }
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(LevelsTest, FaderZeroDbPhaseAndMuteSendTheirFrames)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    QTest::keyClick(w->Slider1[0], Qt::Key_Up); // one position up: +0.1 dB
    EXPECT_EQ(w->Text1[0]->text(), "0.1");
    // Five separate actions, each sending one frame in this order: fader step, Command12[10],
    // Check2[9], Check1[2], then a page step on Slider100[0].
    w->Command12[10]->click();
    EXPECT_EQ(w->Slider1[10]->position(), 180);
    w->Check2[9]->click();
    w->Check1[2]->click();
    // isVisibleTo asks whether Line6[2] would show if Frame1[17] were shown, so the check holds
    // even with the window off screen.
    EXPECT_TRUE(w->Line6[2]->isVisibleTo(w->Frame1[17]));
    QTest::keyClick(w->Slider100[0], Qt::Key_PageDown);
    const auto frames = framesSince(mark);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(Hex(frames[0]), "F0 46 00 34 00 00 00 F7 00 00 00 04 F7");
    EXPECT_EQ(Hex(frames[1]), "F0 46 00 34 0A 00 00 F6 00 00 00 04 F7");
    EXPECT_EQ(Hex(frames[2]), "F0 46 00 01 09 00 00 F6 00 00 02 04 F7");
    EXPECT_EQ(Hex(frames[3]), "F0 46 00 01 02 00 00 F6 00 04 00 04 F7");
    EXPECT_EQ(Hex(frames[4]), "F0 46 00 16 00 00 00 00 00 00 00 5F F7");
    // Label100 indexes come from the stages list; Label100[0]'s tooltip repeats the 0.1 dB just
    // set.
    EXPECT_EQ(w->Label100[261]->toolTip(), "180'");
    EXPECT_EQ(w->Label100[0]->toolTip(), "0.1 dB");
    expectMemoryEqualsImage();
}

TEST_F(LevelsTest, AFailedBypassKeepsTheButtonColourAndClosesTheEditor)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // The fault silences the very next frame the simulator receives, the bypass frame.
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    w->Command90[11]->click();
    EXPECT_FALSE(w->Command90[11]->showsBypassed());
    EXPECT_EQ(model::LevelByp[0][11], 1); // the image and the table keep the new state
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    // The editor closes once the handler has returned, and is hidden, not deleted.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window is still the one registered for device 0, closed and with its timer stopped.
    EXPECT_EQ(editor::DevWindow(0), w);
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(w->Timer1.isActive());
    EXPECT_EQ(model::CtrlWindowCount, -1);
}

TEST_F(LevelsTest, ASerialFailureSkipsTheLinkStepAndTheDecorations)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    // Moves input 3's fader off input 2's first, so the later equality can only come from the link
    // step.
    QTest::keyClick(w->Slider1[2], Qt::Key_Down);
    ASSERT_NE(w->Slider1[2]->position(), w->Slider1[1]->position());
    // Inputs 2 and 3 are linked: input 3 follows each gain input 2 sends.
    model::InLinked[0][1] = 1;
    model::InLinked[0][2] = 1;
    w->Command12[1]->click(); // succeeds: the link step runs
    EXPECT_EQ(w->Slider1[2]->position(), w->Slider1[1]->position());
    const int linkedPosition = w->Slider1[2]->position();
    EXPECT_EQ(w->Label100[1]->toolTip(), "0 dB");
    sim().addFault(DropAt(sim().framesReceived() + 1)); // a serial line: that frame is never answered
    messages->expect(" The system will be close the communication with this device", "Communication problem");
    // This step fails: input 2's fader has moved, yet input 3 is not updated and the tooltip still
    // shows the earlier 0 dB.
    QTest::keyClick(w->Slider1[1], Qt::Key_Up);
    EXPECT_NE(w->Slider1[1]->position(), linkedPosition);
    EXPECT_EQ(w->Slider1[2]->position(), linkedPosition);
    EXPECT_FALSE(model::CommError); // a serial failure never sets it
    EXPECT_EQ(w->Label100[1]->toolTip(), "0 dB");
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::CtrlBusy);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isOpen());
}

// Offline there is no processor, so only the image and the window are checked.
TEST_F(LevelsTest, OfflineEditingChangesTheImageAndRunsTheFollowUps)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    // Outputs 5 and 6 are linked: output 6 follows the polarity of output 5.
    model::OutLinked[0][4] = 1;
    model::OutLinked[0][5] = 1;
    // One click on output 5's phase box also ticks output 6's; the image byte then holds 48,
    // written as 16 + 32, and Label100[264] shows 180'.
    w->Check2[12]->click();
    EXPECT_TRUE(w->Check2[13]->isChecked());
    EXPECT_EQ(model::DevMem[0].Mem[429], 16 + 32);
    EXPECT_EQ(w->Label100[264]->toolTip(), "180'");
}
