// The external-signal configuration window on a real editor against
// velmora-sim: the three frames in their order and the processor's system
// bytes, the questions of Confirm and Cancel, values out of range, a failed
// frame, the offline refusal and the priority help.
#include "../../editor/EditorFixture.h"
#include "ModalDriver.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "programs/windows/FrmConfigure.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace testing_support;
using programs::FrmConfigure;

namespace {

// The exact texts the window shows: Sure is asked by Confirm, Edited by Cancel for each edited
// setting.
const QString Sure = QStringLiteral("               are you sure?");
const QString Edited = QStringLiteral("Do you want confirm the current editing?");

class FrmConfigureTest : public EditorFixture {
protected:
    // A processor holding mask, mode and priority, connected in slot 0 with its editor open.
    editor::FrmCtrl* openWith(int mask, int mode, int priority)
    {
        // The processor's bytes 21 to 23 hold the mask, the mode and the priority before the
        // connection, so the window opens on them.
        connectProcessor(0, "127.0.0.2", [=](sim::Processor& p) {
            p.at(21) = uint8_t(mask);
            p.at(22) = uint8_t(mode);
            p.at(23) = uint8_t(priority);
        });
        return open(0);
    }
    void confirm(FrmConfigure& win)
    {
        // The Yes answer is queued before the click, because Confirm asks while the click is still
        // being handled.
        messages->expect(Sure, "Configure", ui::MsgAnswer::Yes);
        win.Command1[0]->click();
    }
};

} // namespace

TEST_F(FrmConfigureTest, SignalsOneAndThreeActiveLowPriorityTwoGoOutInThreeFrames)
{
    editor::FrmCtrl* w = openWith(0, 0, 0);
    ASSERT_TRUE(w);
    FrmConfigure win(w);
    EXPECT_EQ(win.findChild<QComboBox*>("Combo1"), win.Combo1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(win.Check2[2])->text(QAccessible::Name),
              "Enable Input Signal 3");
    // Signals 1 and 3 give the mask 1 + 4 = 5; the combo indices give mode 1 and priority 2.
    win.Check2[0]->click();
    win.Check2[2]->click();
    win.Combo1->setCurrentIndex(1);
    EXPECT_EQ(win.Combo1->currentText(), "External Input line active Low");
    win.Combo2->setCurrentIndex(2);
    confirm(win);
    const auto sent = framesSinceConnect();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Hex(sent[0]), "F0 46 00 2C 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(Hex(sent[1]), "F0 46 00 29 00 00 00 00 00 00 00 02 F7");
    EXPECT_EQ(Hex(sent[2]), "F0 46 00 2D 00 00 00 00 00 00 00 05 F7");
    // The station stores the three values at bytes 21 to 23.
    EXPECT_EQ(station().memory(21, 3), (std::vector<uint8_t>{5, 1, 2}));
    EXPECT_EQ(model::DevRec[0].ExtSignalMask, 5);
    EXPECT_EQ(model::DevRec[0].ExtMode, 1);
    EXPECT_EQ(model::DevRec[0].ExtPriority, 2);
    // The processor and the record change, but the image's system bytes are not updated.
    EXPECT_EQ(model::DevMem[0].SysMem[21], 0); // the image's mirror stays
    EXPECT_EQ(win.result(), QDialog::Accepted);

    // Opened again it shows the record; Confirm without an edit still asks and sends all three.
    FrmConfigure again(w);
    EXPECT_TRUE(again.Check2[0]->isChecked() && again.Check2[2]->isChecked());
    EXPECT_FALSE(again.Check2[1]->isChecked());
    EXPECT_EQ(again.Combo2->currentText(), "2");
    confirm(again);
    // Confirm with no edit still asks and resends all three frames, making 3 + 3 = 6.
    EXPECT_EQ(framesSinceConnect().size(), 6u);
}

TEST_F(FrmConfigureTest, NoAndCancelAskAboutEachEditedSetting)
{
    editor::FrmCtrl* w = openWith(3, 1, 4);
    ASSERT_TRUE(w);
    {
        FrmConfigure win(w);
        // A window with no edits closes on Cancel without asking; the block destroys it before the
        // second one opens.
        win.Command1[1]->click(); // nothing edited: no question
        EXPECT_EQ(messages->messages().size(), 0u);
    }
    FrmConfigure win(w);
    win.Combo1->setCurrentIndex(0);
    win.Combo2->setCurrentIndex(7);
    messages->expect(Sure, "Configure", ui::MsgAnswer::No);
    // Answering No to Sure sends nothing and keeps the dialog open.
    win.Command1[0]->click();
    // Yes to the first question: the edits stay, nothing stored.
    messages->expect(Edited, "Configure", ui::MsgAnswer::Yes);
    win.Command1[1]->click();
    EXPECT_EQ(win.Combo2->currentIndex(), 7);
    // No, No: one question each for the mode and the priority, then it closes.
    messages->expect(Edited, "Configure", ui::MsgAnswer::No);
    messages->expect(Edited, "Configure", ui::MsgAnswer::No);
    // Only the mode and the priority were edited, so Cancel asks twice; the unedited mask is not
    // asked about.
    win.Command1[1]->click();
    EXPECT_TRUE(messages->allConsumed());
    // Sure, followed by three Edited questions, makes four.
    EXPECT_EQ(messages->messages().size(), 4u);
    EXPECT_EQ(messages->messages()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_TRUE(framesSinceConnect().empty());
    EXPECT_EQ(model::DevRec[0].ExtMode, 1);
    EXPECT_EQ(model::DevRec[0].ExtPriority, 4);
}

TEST_F(FrmConfigureTest, AModeOrPriorityOutOfRangeSelectsNothingAndConfirmWaitsForBoth)
{
    // 0x25 = 37 = 32 + 4 + 1. Boxes 1 and 3 are ticked, and bit 5 has no box. Mode 3 and priority
    // 9 are beyond both lists, so neither combo selects an item.
    editor::FrmCtrl* w = openWith(0x25, 3, 9);
    ASSERT_TRUE(w);
    FrmConfigure win(w);
    EXPECT_EQ(win.Combo1->currentIndex(), -1);
    EXPECT_EQ(win.Combo2->currentIndex(), -1);
    EXPECT_TRUE(win.Check2[0]->isChecked() && win.Check2[2]->isChecked());
    messages->expect("Choose the active mode and the priority first", "Configure");
    win.Command1[0]->click();
    win.Combo1->setCurrentIndex(0);
    messages->expect("Choose the active mode and the priority first", "Configure");
    win.Command1[0]->click();
    EXPECT_TRUE(framesSinceConnect().empty());
    win.Combo2->setCurrentIndex(0);
    confirm(win);
    // Only the four boxes are sent, so 0x25 is stored as 5 and the out-of-range bit is dropped.
    EXPECT_EQ(station().memory(21, 3), (std::vector<uint8_t>{5, 0, 0}));
}

TEST_F(FrmConfigureTest, CancelWithoutEditsOnValuesOutOfRangeAsksNothing)
{
    editor::FrmCtrl* w = openWith(0x25, 3, 9);
    ASSERT_TRUE(w);
    FrmConfigure win(w);
    win.Command1[1]->click();
    // An index of -1 counts as no edit, so Cancel asks nothing.
    EXPECT_TRUE(messages->messages().empty());
}

TEST_F(FrmConfigureTest, AFailedFrameKeepsTheDialogAndTheRecordAndASecondConfirmIsRefused)
{
    editor::FrmCtrl* w = openWith(0, 0, 0);
    ASSERT_TRUE(w);
    FrmConfigure win(w);
    win.Check2[3]->click();
    // The second frame from now is dropped. The first still succeeds, and the failure then takes
    // the device offline before the mask frame goes out.
    station().addFault(DropAt(station().framesReceived() + 2));
    messages->expect(Sure, "Configure", ui::MsgAnswer::Yes);
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    win.Command1[0]->click();
    // Both frames are logged, the dropped one included; the third is never sent, so the record's
    // mask stays 0.
    EXPECT_EQ(framesSinceConnect().size(), 2u);
    EXPECT_NE(win.result(), QDialog::Accepted);
    EXPECT_EQ(model::DevRec[0].ExtSignalMask, 0);
    QTest::qWait(0); // the editor closes once the handler is over
    // The editor is deleted later, so the pending events and deferred deletes must run before it
    // can be seen closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isOpen());
    EXPECT_TRUE(model::CommIdle);

    messages->expect("The device is not connected: nothing was changed", "Configure");
    // Offline, Confirm refuses before asking Sure and sends nothing.
    win.Command1[0]->click();
    EXPECT_EQ(framesSinceConnect().size(), 2u);
    EXPECT_EQ(model::DevRec[0].ExtSignalMask, 0);
}

TEST_F(FrmConfigureTest, TheOpenerAndThePriorityHelp)
{
    editor::FrmCtrl* w = openWith(0, 0, 0);
    ASSERT_TRUE(w);
    // Setting 7 shows that ShowConfigWindow switches CurDev to the editor's slot 0, and keeps
    // CtrlBusy set, while the dialog is modal.
    model::CurDev = 7;
    QString help;
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Configure External Signal");
        EXPECT_EQ(dialog->parentWidget(), w);
        EXPECT_EQ(model::CurDev, 0);
        EXPECT_TRUE(model::CtrlBusy);
        auto* win = qobject_cast<FrmConfigure*>(dialog);
        ASSERT_TRUE(win);
        // The help opens its own modal, so a nested handler reads its text and closes it.
        OnNextModal([&](QWidget* info) {
            EXPECT_EQ(info->windowTitle(), "Priority info");
            help = info->findChild<QLabel*>("Picture1")->text();
            info->findChild<QPushButton*>("Command1")->click();
        });
        win->Command11->click();
        // Closing by the title bar behaves as Cancel: nothing was edited, so no question is asked.
        win->close(); // the title bar's close is Cancel: nothing edited, no question
    });
    programs::ShowConfigWindow(*w);
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(
        help.contains("<th>With mode = Signal Active High</th><th>With mode = Signal Active Low</th>"));
    // Priority 2 looks at S2, S1, S4, S3 in turn.
    EXPECT_TRUE(help.contains(
        "<td align=center>2</td><td>E2 if S2 = 1 or<br>E1 if S1 = 1 or<br>E4 if S4 = 1 or<br>E3 if S3 = "
        "1</td><td>E2 if S2 = 0 or"))
        << help.toStdString();
    EXPECT_TRUE(
        help.contains(QStringLiteral("S1 \u2013 S4 are the respective contacts of the Input Port terminal")));
    EXPECT_TRUE(framesSinceConnect().empty());
}

TEST_F(FrmConfigureTest, Picture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    // Pictures are made only when VELMORA_SHOTS names a folder; otherwise the test is skipped.
    if (folder.isEmpty())
        GTEST_SKIP();
    editor::FrmCtrl* w = openWith(5, 1, 2);
    ASSERT_TRUE(w);
    FrmConfigure win(w);
    QDir().mkpath(folder);
    EXPECT_TRUE(win.grab().save(folder + "/FrmConfigure.png"));
    programs::FrmHelpPriority help(&win);
    EXPECT_TRUE(help.grab().save(folder + "/FrmHelpPriority.png"));
}
