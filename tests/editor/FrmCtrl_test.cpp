// The editor window's life: opening from the panel's Edit, the load with
// nothing sent, caption, status and preset label, a second Edit, closing and
// reopening, a failed load, and the flags activation and resizing keep.
#include "../link/PanelHost.h"
#include "EditorFixture.h"
#include "editor/ProgramApply.h"
#include "link/DeviceIdentity.h"
#include "link/windows/FrmDevice.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTabWidget>
#include <stdexcept>

using namespace testing_support;

namespace {
class FrmCtrlTest : public EditorFixture {};
} // namespace

TEST_F(FrmCtrlTest, OpeningFillsTheWindowAndSendsNothing)
{
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) { p.storeProgram(2, "Hall program"); });
    devlink::PresetNo[0] = 2;
    model::DevRec[0].ProgName[2] = "Hall program    ";
    // The mark is taken after the connection's own exchanges, so only frames the opening itself
    // sends are counted, and the load must send none.
    const std::size_t mark = frameLog().size();
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(w->Tab(), 10);
    // Preset 2 is shown as 03 in the caption and as P03 in the label, and the name keeps its
    // trailing spaces from the record.
    EXPECT_EQ(w->windowTitle(), "IP:127.0.0.2  Velmora - Program load from device - 03: Hall program    ");
    EXPECT_EQ(w->Label19->text(), "Status: Online");
    EXPECT_EQ(w->Label8->text(), "P03: Hall program    ");
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_EQ(model::CtrlWindowCount, 0);
    EXPECT_TRUE(model::EditorOpen[0]);
    EXPECT_TRUE(model::AutoOffline);
    EXPECT_FALSE(model::TxInhibit);
    EXPECT_FALSE(model::NoPlot);
    EXPECT_FALSE(model::CtrlBusy);
    // While the window is open, Timer1 runs every 2000 ms.
    EXPECT_EQ(w->Timer1.interval(), 2000);
    EXPECT_TRUE(w->Timer1.isActive());
    // The default program: 0 dB everywhere, master input gain 100, output 0 dB.
    EXPECT_EQ(w->Slider1[0]->position(), 120);
    EXPECT_EQ(w->Slider1[8]->position(), 180);
    EXPECT_EQ(w->Text1[8]->text(), "0");
    EXPECT_EQ(w->Slider100[0]->position(), 100);
    EXPECT_EQ(w->Text100[1]->text(), "0");
    EXPECT_EQ(model::DevMem[0].Mem[464], 0); // rewritten from the slider
    EXPECT_EQ(w->UpDown4[3]->value(), 1);
    EXPECT_EQ(w->UpDown5[3]->value(), 12);
    EXPECT_EQ(model::MeterLevel[0][5], 255);

    // A second Edit on a slot whose window is already open only warns, and the window count stays
    // at 0.
    messages->expect("The window is already open", "Speakers Edit");
    devlink::OpenDeviceEditor(0);
    EXPECT_EQ(model::CtrlWindowCount, 0);
}

TEST_F(FrmCtrlTest, CaptionsOfTheThreeConnectionTypes)
{
    // Caption is static and reads only the slot's global tables, so these checks need no open
    // window.
    model::ModelIndex[4] = 1;
    devlink::PresetNo[4] = 9;
    model::DevRec[4].ExtraName[3] = "Night";
    model::CurConnType = model::ConnUsb;
    // Over USB no address prefix is written, so the expected caption begins with a space.
    EXPECT_EQ(editor::FrmCtrl::Caption(4), " Velmora - Program load from device - E04: Night");
    model::CurConnType = model::ConnRs485;
    model::DevId[4] = 7;
    // On RS-485 the prefix is the slot's DevId written with two digits, so 7 gives "07".
    EXPECT_TRUE(editor::FrmCtrl::Caption(4).startsWith("ID:07 Velmora - "));
    devlink::PresetNo[4] = 77; // a byte from the processor outside 0..9
    EXPECT_TRUE(editor::FrmCtrl::Caption(4).endsWith("E04: Night"));
}

TEST_F(FrmCtrlTest, OfflineEditorOpensClosesAndReopensFresh)
{
    editor::FrmCtrl* w = openOffline(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label19->text(), "Status: Offline");
    // The changed value and tab are ones the reopening at the end must not keep.
    w->UpDown4[0]->StepBy(3);
    w->SetTab(2);

    // Busy: the close is refused and the window stays.
    model::CommIdle = false;
    // With CommIdle false, the close is refused before the confirming question is asked.
    messages->expect("Please wait the last requested operation to be accomplished", "Close window");
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isOpen());
    model::CommIdle = true;

    // Answering No keeps the window open; only Yes closes it, stops Timer1 and clears the slot's
    // window handle.
    messages->expect("            Are you sure ? ", "Close window", ui::MsgAnswer::No);
    EXPECT_FALSE(w->close());
    messages->expect("            Are you sure ? ", "Close window", ui::MsgAnswer::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(w->Timer1.isActive());
    // The count reads 0 with one editor open and -1 once that editor is closed.
    EXPECT_EQ(model::CtrlWindowCount, -1);
    EXPECT_EQ(model::DevWindowHandle[1], model::NoWindowHandle);
    EXPECT_EQ(editor::DevWindow(1), w); // kept for the run

    editor::FrmCtrl* again = open(1);
    EXPECT_EQ(again, w);
    // The reopened window is the same object, yet it shows a fresh load: the up-down is back at 1
    // and the tab at 10.
    EXPECT_EQ(w->UpDown4[0]->value(), 1);
    EXPECT_EQ(w->Tab(), 10);
}

TEST_F(FrmCtrlTest, AFailedLoadRollsBackEveryFlagAndTheOpening)
{
    // The slot is opened and closed first, so the failing open below reopens an existing window.
    openOffline(2);
    messages->expect("            Are you sure ? ", "Close window", ui::MsgAnswer::Yes);
    editor::DevWindow(2)->close();
    // The load's "Mic/Line applied" step is replaced by one that throws, so the opening fails
    // partway through the load.
    editor::StandInForFillStep("Mic/Line applied",
                               [](editor::FrmCtrl&, int) -> bool { throw std::runtime_error("damaged"); });
    messages->expect("The editor window could not be opened", "Speakers Edit");
    devlink::OpenDeviceEditor(2);
    // An empty function removes the throwing step before the checks, so the reopening at the end
    // runs the normal load.
    editor::StandInForFillStep("Mic/Line applied", {});
    EXPECT_FALSE(model::TxInhibit);
    EXPECT_FALSE(model::NoPlot);
    EXPECT_FALSE(model::Updating);
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(model::CommIdle);
    EXPECT_FALSE(model::EditorOpen[2]);
    EXPECT_EQ(model::CtrlWindowCount, -1);
    EXPECT_FALSE(editor::DevWindow(2)->isOpen());
    EXPECT_FALSE(editor::DevWindow(2)->Timer1.isActive());
    // The slot opens again once the fault is gone.
    EXPECT_TRUE(open(2));
}

TEST_F(FrmCtrlTest, ActivationAndResizeKeepABusyFlagSetUnderneath)
{
    editor::FrmCtrl* w = openOffline(3);
    ASSERT_TRUE(w);
    // Another slot and a set busy flag show that activation takes this slot and leaves the flag as
    // it found it.
    model::CurDev = 0;
    model::CtrlBusy = true;
    w->Form_Activate();
    EXPECT_TRUE(model::CtrlBusy);
    EXPECT_EQ(model::CurDev, 3);
    w->Form_Resize();
    EXPECT_TRUE(model::CtrlBusy);
    model::CtrlBusy = false;
    w->Form_Activate();
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(FrmCtrlTest, ImageBytesBeyondTheirFieldsAreShownBoundedAndKept)
{
    // The record is added but never connected, so the load reads the hand-set image bytes below.
    model::CurConnType = model::ConnTcp;
    model::CurIP = {127, 0, 0, 6};
    devlink::AddDeviceRecord(4);
    auto& mem = model::DevMem[4].Mem;
    mem[0] = 0x7F; // input 1 gain code far above 1390
    mem[472] = 0xFF;
    mem[466] = 0x20; // master volume beyond 1270
    mem[465] = 250;  // master input gain beyond 100
    devlink::PresetNo[4] = 12;
    editor::FrmCtrl* w = open(4);
    ASSERT_TRUE(w);
    // Out-of-range values are shown at bounded positions, such as the master volume at 1270 and
    // the master input gain at 100.
    EXPECT_EQ(w->Slider1[0]->position(), 0);
    EXPECT_EQ(w->Text1[0]->text(), "12");
    EXPECT_EQ(w->Slider100[1]->position(), 1270);
    EXPECT_EQ(w->Slider100[0]->position(), 100);
    // Preset 12, outside the range, is shown as P10.
    EXPECT_TRUE(w->Label8->text().startsWith("P10: "));
    // The load leaves each out-of-range byte in the image unchanged.
    EXPECT_EQ(mem[0], 0x7F);
    EXPECT_EQ(mem[472], 0xFF);
    EXPECT_EQ(mem[466], 0x20);
    EXPECT_EQ(mem[465], 250);
}

TEST_F(FrmCtrlTest, PanelEditOpensTheEditorInTheMainWindowAndColoursItsLabel)
{
    // PanelHost gives the panels and editors a main window to live in.
    PanelHost host;
    model::CurConnType = model::ConnTcp;
    model::CurIP = {127, 0, 0, 5};
    devlink::AddDeviceRecord(5);
    devlink::ShowDevice(5);
    devlink::FrmDevice& panel = *devlink::DevPanel[5];
    // Label2_Click is the panel's Edit, and the window it opens sits in an MDI sub-window of the
    // main window.
    panel.Label2_Click();
    editor::FrmCtrl* w = editor::DevWindow(5);
    ASSERT_TRUE(w && w->isOpen());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    // The panel's Edit label is red while its editor is open and black again after the close.
    EXPECT_EQ(panel.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(model::ToolbarBusy);
    EXPECT_FALSE(model::CtrlBusy);
    messages->expect("            Are you sure ? ", "Close window", ui::MsgAnswer::Yes);
    // Closing the sub-window goes through the editor's own question, which is answered Yes above.
    EXPECT_TRUE(w->parentWidget()->close());
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(w->parentWidget()->isVisible());
    EXPECT_EQ(panel.Label2->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(editor::DevWindow(5), w);
}
