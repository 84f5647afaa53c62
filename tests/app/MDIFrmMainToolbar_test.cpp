// The toolbar: its buttons, the state timer, the Exit button's place, the
// command gate and the commands that need no processor.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "link/windows/FrmSetID.h"
#include "link/windows/FrmSetIP.h"
#include "model/Flags.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

using namespace testing_support;
using app::MDIFrmMain;
using ui::MsgAnswer;

// ToolbarTest adds nothing to AppFixture; every toolbar test here relies on the fixture's
// StartMain, message expectations, Panel lookup and config writers.
class ToolbarTest : public AppFixture {};

TEST_F(ToolbarTest, ButtonsCarryTheirCaptionsTipsAndPlaces)
{
    MDIFrmMain& main = StartMain();
    struct Button {
        int index;
        const char* caption;
        const char* tip;
        int leftTwips;
        int widthTwips;
    };
    // A leftTwips of -1 marks Exit, whose left edge follows the window width and is checked in
    // ExitButtonKeepsToTheRightEdge. "ID && IP" uses Qt's doubled ampersand to show a literal &
    // rather than a mnemonic. Buttons 7 and 8 share the left edge 8520 and the width 975, so they
    // sit in the same place.
    const Button buttons[] = {
        {0, "Load Project", "Load project", 1440, 1215},
        {1, "Save Project", "Save project", 2760, 1215},
        {2, "Add Device", "Add new device", 4080, 1215},
        {3, "Remove Device", "Remove all device(s)", 5400, 1455},
        {4, "Connect All", "Connect all device(s)", 6960, 1455},
        {5, "USB-COM0", "Select USB/TCP-IP", 120, 1215},
        {6, "Exit", "Exit", -1, 855},
        {7, "ID && IP", "Configure ID-RS485 and IP-Address", 8520, 975},
        {8, "IP Search", "Search IP address", 8520, 975},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        QPushButton* button = main.Command1[b.index];
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.tip);
        // Only Exit skips the position check; its width and the common 375-twip height are still
        // compared through the same TwipsToPx conversion.
        if (b.leftTwips >= 0) {
            EXPECT_EQ(button->x(), ui::TwipsToPx(b.leftTwips));
        }
        EXPECT_EQ(button->width(), ui::TwipsToPx(b.widthTwips));
        EXPECT_EQ(button->height(), ui::TwipsToPx(375));
    }
}

TEST_F(ToolbarTest, TabRunsThroughTheButtonsFromLeftToRight)
{
    MDIFrmMain& main = StartMain();
    std::vector<QPushButton*> byPlace(main.Command1.begin(), main.Command1.end());
    // stable_sort keeps index order among buttons with equal x, so 7 stays ahead of 8 at 8520, and
    // the focus chain must list them in that order too.
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    ASSERT_EQ(byPlace.front(), main.Command1[MDIFrmMain::ConnectionCmd]);
    ASSERT_EQ(byPlace.back(), main.Command1[MDIFrmMain::ExitCmd]);
    // Each button's next widget in the focus chain must be its right-hand neighbour. ConnectionCmd
    // (left 120) opens the chain and Exit closes it.
    for (size_t k = 0; k + 1 < byPlace.size(); ++k)
        EXPECT_EQ(byPlace[k]->nextInFocusChain(), byPlace[k + 1]) << byPlace[k]->text().toStdString();

    // The keys walk the buttons that show and are enabled, in that order.
    main.activateWindow();
    // Key clicks only move focus inside the active window, so the test waits for activation before
    // walking.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    std::vector<QPushButton*> reachable;
    for (QPushButton* button : byPlace)
        if (button->isVisible() && button->isEnabled())
            reachable.push_back(button);
    // The walk needs several reachable buttons so that it proves more than one Tab step.
    ASSERT_GE(reachable.size(), 4u);
    reachable.front()->setFocus(Qt::TabFocusReason);
    std::vector<QPushButton*> walked;
    // Focus is recorded before each Tab, so walked gets one entry per reachable button, starting
    // from front. Hidden or disabled buttons, such as whichever of 7 and 8 the timer hides, must
    // be skipped by Tab.
    for (size_t k = 0; k < reachable.size(); ++k) {
        walked.push_back(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(walked, reachable);
}

// A CtrlWindowCount of -1 means no editor is open and 0 means one is. Slot 40 being used stands
// for "the table has a device". Slot 0 is marked used only when slot0State is 1. The first four
// rows leave slot0State at 0 and idIpEnabled false through the member defaults.
TEST_F(ToolbarTest, TimerEnablesButtonsByEditorDevicesAndConnectionType)
{
    MDIFrmMain& main = StartMain();
    struct Case {
        const char* name;
        int16_t windows;
        bool device;
        int16_t type;
        bool load, save, remove, connectAll, connection;
        bool idIpVisible, searchVisible;
        int16_t slot0State = 0;
        bool idIpEnabled = false;
    };
    const Case cases[] = {
        {"empty table", -1, false, model::ConnUsb, true, false, false, false, true, true, false},
        {"a device", -1, true, model::ConnTcp, true, true, true, true, false, false, true},
        {"an editor open", 0, true, model::ConnRs485, false, true, false, false, false, false, false},
        {"an editor open, empty table", 0, false, model::ConnTcp, false, true, false, false, false, false,
         true},
        {"USB device not connected", -1, true, model::ConnUsb, true, true, true, true, false, true, false, 0,
         false},
        {"USB device connected", -1, true, model::ConnUsb, true, true, true, true, false, true, false, 1,
         true},
    };
    // Every row sets all five inputs before calling Timer7_Timer directly, so the outcome does not
    // depend on the row before it. For example, with "a device" on TCP, load, save, remove and
    // connect-all are on, the connection button is off, ID&IP is hidden and IP Search is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::CtrlWindowCount = c.windows;
        model::DeviceTable[40].Used = c.device;
        model::DeviceTable[0].Used = c.slot0State == 1;
        model::DeviceTable[0].State = c.slot0State;
        model::CurConnType = c.type;
        main.Timer7_Timer();
        EXPECT_EQ(main.Command1[0]->isEnabled(), c.load);
        EXPECT_EQ(main.Command1[1]->isEnabled(), c.save);
        EXPECT_EQ(main.Command1[3]->isEnabled(), c.remove);
        EXPECT_EQ(main.Command1[4]->isEnabled(), c.connectAll);
        // Across the rows, the connection type can only be changed with an empty table and no
        // editor open (the "empty table" row).
        EXPECT_EQ(main.Command1[5]->isEnabled(), c.connection);
        EXPECT_EQ(main.Command1[7]->isVisible(), c.idIpVisible);
        EXPECT_EQ(main.Command1[8]->isVisible(), c.searchVisible);
        // On USB, ID&IP shows whenever a device exists, but it is enabled only when slot 0 is in
        // state 1.
        EXPECT_EQ(main.Command1[7]->isEnabled(), c.idIpEnabled);
        EXPECT_TRUE(main.Command1[MDIFrmMain::ExitCmd]->isEnabled());
    }
}

TEST_F(ToolbarTest, ExitButtonKeepsToTheRightEdge)
{
    // A wide frame puts Exit 1055 twips in from the frame width (16000 gives 14945, which is its
    // 855 width plus 200). A narrow frame stops the edge at 9580 instead of letting it slide left,
    // because 8000 would otherwise give 6945.
    EXPECT_EQ(MDIFrmMain::ExitLeftTwips(8000), 9580);
    EXPECT_EQ(MDIFrmMain::ExitLeftTwips(16000), 14945);
    MDIFrmMain& main = StartMain();
    main.resize(1200, 600);
    EXPECT_EQ(main.Command1[MDIFrmMain::ExitCmd]->x(),
              ui::TwipsToPx(MDIFrmMain::ExitLeftTwips(ui::PxToTwips(main.frameGeometry().width()))));
    main.resize(400, 600);
    // A 400 px frame is narrow enough to hit the 9580 floor.
    EXPECT_EQ(main.Command1[MDIFrmMain::ExitCmd]->x(), ui::TwipsToPx(9580));
}

TEST_F(ToolbarTest, ClicksWhileBusyAreIgnoredAndWhileAnOperationRunsAnswered)
{
    MDIFrmMain& main = StartMain();
    // While ToolbarBusy is set, every click, Exit included, is dropped with no message and the
    // window stays open.
    model::ToolbarBusy = true;
    for (int i = 0; i < MDIFrmMain::CommandCount; ++i)
        main.Command1_Click(i);
    EXPECT_TRUE(messages->messages().empty());
    EXPECT_TRUE(main.isVisible());

    model::ToolbarBusy = false;
    model::CommIdle = false;
    for (int i = 0; i < MDIFrmMain::CommandCount; ++i)
        messages->expect("Please wait the last requested operation to be accomplished", "Exit");
    for (int i = 0; i < MDIFrmMain::CommandCount; ++i)
        main.Command1_Click(i);
    // The answered clicks still leave ToolbarBusy cleared.
    EXPECT_FALSE(model::ToolbarBusy);
    EXPECT_TRUE(main.isVisible());
}

TEST_F(ToolbarTest, AddDeviceOnUsbTakesSlotZeroAndDisablesItself)
{
    WriteInitCfg(1, model::ConnUsb);
    MDIFrmMain& main = StartMain();
    // On USB no ID or IP dialog is driven. The device goes straight into slot 0, and Add Device is
    // disabled afterwards.
    main.Command1_Click(MDIFrmMain::AddDeviceCmd);
    ASSERT_TRUE(Panel(0));
    EXPECT_TRUE(model::DeviceTable[0].Used);
    EXPECT_EQ(model::DeviceTable[0].ConnType, model::ConnUsb);
    EXPECT_EQ(Panel(0)->windowTitle(), " USB - Offline");
    EXPECT_FALSE(main.Command1[MDIFrmMain::AddDeviceCmd]->isEnabled());
    EXPECT_FALSE(model::ToolbarBusy);
}

TEST_F(ToolbarTest, AddDeviceOnRs485RefusesAKnownIdAndArrangesThePanels)
{
    WriteInitCfg(1, model::ConnRs485);
    model::DeviceList table{};
    // Slot 0 is restored at startup with RS-485 ID 3, so choosing 3 again must be refused.
    table[0] = SerialEntry(model::ConnRs485, 3, 3000, 3000);
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    messages->expect("ID device already inserted", "Add Device");
    // The lambda runs on the next modal dialog, while Command1_Click is still blocked in it.
    OnNextModal([](QWidget* dialog) {
        auto* id = static_cast<devlink::FrmSetID*>(dialog);
        EXPECT_EQ(id->windowTitle(), "Configure ID");
        // The combo index is the ID itself, so index 3 picks the ID already in slot 0. The refusal
        // shows the message and keeps the dialog open.
        id->Combo4->setCurrentIndex(3);
        id->Command1_Click(0); // refused: the dialog stays open
        EXPECT_TRUE(id->isVisible());
        id->Combo4->setCurrentIndex(0); // 0 is not an ID
        // Choosing index 0 is bounced to 1, so an ID of 0 can never be confirmed.
        EXPECT_EQ(id->Combo4->currentIndex(), 1);
        id->Combo4->setCurrentIndex(5);
        id->Command1_Click(0);
    });
    main.Command1_Click(MDIFrmMain::AddDeviceCmd);
    ASSERT_TRUE(Panel(1));
    // The new device takes slot 1, the first free slot after slot 0. Its ID is stored in the
    // table, in DevId and as the current RS-485 ID. The panel title pads the ID to two digits.
    EXPECT_EQ(model::DeviceTable[1].ID, 5);
    EXPECT_EQ(model::DevId[1], 5);
    EXPECT_EQ(model::CurRS485ID, 5);
    EXPECT_EQ(Panel(1)->windowTitle(), " RS485 - ID:05 - Offline");
    // Arranged in a column: slot 0 back at the top, slot 1 one row below.
    EXPECT_EQ(Panel(0)->pos(), QPoint(0, 0));
    // The second row's y is slot 0's height in twips plus 40 twips, converted back to pixels.
    EXPECT_EQ(Panel(1)->pos(), QPoint(0, ui::TwipsToPx(ui::PxToTwips(Panel(0)->height()) + 40)));

    // A full table: the message, the dialog closes, nothing is added.
    for (int slot = 2; slot < model::SlotCount; ++slot)
        model::DeviceTable[slot] = SerialEntry(model::ConnRs485, 1);
    messages->expect("Max devices inserted", "Add Device");
    OnNextModal([](QWidget* dialog) {
        auto* id = static_cast<devlink::FrmSetID*>(dialog);
        // ID 60 matches no entry (the IDs in use are 1, 3 and 5), so the refusal comes from the
        // full table, not from a duplicate, and this time the dialog closes.
        id->Combo4->setCurrentIndex(60);
        id->Command1_Click(0);
        EXPECT_FALSE(id->isVisible());
    });
    main.Command1_Click(MDIFrmMain::AddDeviceCmd);
    EXPECT_EQ(PanelCount(), 2);
    EXPECT_FALSE(model::ToolbarBusy);
}

TEST_F(ToolbarTest, AddDeviceOnTcpRefusesAKnownAddressAndAFullTable)
{
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    table[0] = TcpEntry(127, 0, 0, 9);
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    messages->expect("IP addess already inserted", "Add Device");
    OnNextModal([](QWidget* dialog) {
        auto* ip = static_cast<devlink::FrmSetIP*>(dialog);
        EXPECT_EQ(ip->windowTitle(), "Configure IP");
        // Preselected: the address of the last restored device.
        EXPECT_EQ(ip->Combo5->currentIndex(), 127);
        EXPECT_EQ(ip->Combo4->currentIndex(), 9);
        // Combo5 is the first octet and Combo4 the last; the index equals the octet, as 127 and 9
        // show.
        EXPECT_EQ(ip->Combo5->count(), 224);
        EXPECT_EQ(ip->Combo4->count(), 255);
        ip->Command1_Click(0);
        ip->Combo4->setCurrentIndex(0);
        EXPECT_EQ(ip->Combo4->currentIndex(), 1);
        ip->Combo6->setCurrentIndex(0); // allowed in the middle octets
        EXPECT_EQ(ip->Combo6->currentIndex(), 0);
        ip->Command1_Click(0);
    });
    main.Command1_Click(MDIFrmMain::AddDeviceCmd);
    ASSERT_TRUE(Panel(1));
    EXPECT_EQ(model::DeviceTable[1].IPText, "127.0.0.1");
    EXPECT_EQ(model::DevId[1], 1);

    // A full table: the message, the dialog closes, nothing is added.
    for (int slot = 2; slot < model::SlotCount; ++slot)
        model::DeviceTable[slot] = TcpEntry(10, 0, 1, uint8_t(slot));
    messages->expect("Already 64 devices inserted", "Add Device");
    OnNextModal([](QWidget* dialog) {
        auto* ip = static_cast<devlink::FrmSetIP*>(dialog);
        ip->Combo4->setCurrentIndex(200);
        ip->Command1_Click(0);
        EXPECT_FALSE(ip->isVisible());
    });
    main.Command1_Click(MDIFrmMain::AddDeviceCmd);
    EXPECT_EQ(PanelCount(), 2);

    // Cancel adds nothing.
    OnNextModal([](QWidget* dialog) { static_cast<devlink::FrmSetIP*>(dialog)->Command1_Click(1); });
    // Clearing slot 40 frees room in the full table, so Cancel is the only reason nothing is added
    // there.
    model::DeviceTable[40] = {};
    main.Command1_Click(MDIFrmMain::AddDeviceCmd);
    EXPECT_FALSE(model::DeviceTable[40].Used);
    EXPECT_FALSE(model::ToolbarBusy);
}

TEST_F(ToolbarTest, RemoveDeviceAsksThenClosesEveryPanelWithoutFurtherQuestions)
{
    WriteInitCfg(0, model::ConnUsb);
    model::DeviceList table{};
    table[0] = SerialEntry(model::ConnUsb, 0);
    // Slot 5 holds a TCP entry while the program runs on USB, so no panel is opened for it.
    table[5] = TcpEntry(127, 0, 0, 5); // another type, without a panel: removed too
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    // Answering No leaves the panel and the table as they were.
    messages->expect("              Are you sure?", "Remove device(s)", MsgAnswer::No);
    main.Command1_Click(MDIFrmMain::RemoveDeviceCmd);
    EXPECT_TRUE(Panel(0));
    EXPECT_TRUE(model::DeviceTable[0].Used);

    // One Yes closes every panel. Only this one message is expected, so closing the panels must
    // not ask again.
    messages->expect("              Are you sure?", "Remove device(s)", MsgAnswer::Yes);
    main.Command1_Click(MDIFrmMain::RemoveDeviceCmd);
    EXPECT_EQ(PanelCount(), 0);
    EXPECT_FALSE(model::DeviceTable[0].Used);
    EXPECT_FALSE(model::DeviceTable[5].Used);
    EXPECT_TRUE(main.Command1[MDIFrmMain::AddDeviceCmd]->isEnabled());
    EXPECT_FALSE(model::RemovingDevices);
    // The connection button is only enabled with an empty table, so this also proves slot 5 was
    // cleared.
    main.Timer7_Timer(); // the table is empty: the connection type may change
    EXPECT_TRUE(main.Command1[MDIFrmMain::ConnectionCmd]->isEnabled());
}

class LoadProjectTest : public AppFixture {
protected:
    // Starts on TCP/IP with one device, and saves an RS-485 project file.
    MDIFrmMain& StartWithProject()
    {
        // The 3 given here is the COM number that reappears in the "RS485-COM3" caption after the
        // switch.
        WriteInitCfg(3, model::ConnTcp);
        model::DeviceList current{};
        current[0] = TcpEntry(127, 0, 0, 2);
        WriteStartIni(current);
        model::DeviceList project{};
        project[0] = SerialEntry(model::ConnRs485, 4, 0, 0);
        project[2] = SerialEntry(model::ConnRs485, 9, 0, 1500);
        project[5] = TcpEntry(127, 0, 0, 8); // another type in the file: copied, no panel
        WriteData("Project/bus.vpj", devlink::EncodeDeviceTable(project));
        // The file dialog's answer is set up in advance, so Load Project picks bus.vpj without any
        // interaction.
        dialogs->choose(dataPath("Project/bus.vpj"));
        return StartMain();
    }
    const QString question =
        "The selected project need a RS485 connection, do you want to switch from TCP/IP "
        "to RS485 mode?";
};

TEST_F(LoadProjectTest, SwitchingOpensThePanelsOfTheProjectsType)
{
    MDIFrmMain& main = StartWithProject();
    // Yes switches the connection type to RS-485. Only the two RS-485 entries (slots 0 and 2) get
    // panels; the TCP entry in slot 5 is copied into the table without a panel.
    messages->expect(question, "Load Project", MsgAnswer::Yes);
    main.Command1_Click(MDIFrmMain::LoadProjectCmd);
    EXPECT_EQ(model::CurConnType, model::ConnRs485);
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "RS485-COM3");
    EXPECT_EQ(PanelCount(), 2);
    EXPECT_EQ(Panel(2)->windowTitle(), " RS485 - ID:09 - Offline");
    EXPECT_EQ(Panel(2)->y(), 100);
    EXPECT_EQ(model::DevId[0], 4);
    EXPECT_EQ(model::DevId[2], 9);
    EXPECT_TRUE(model::DeviceTable[5].Used);
    EXPECT_FALSE(Panel(5));
    EXPECT_FALSE(model::ToolbarBusy);
    // The busy cursor set during loading must be restored.
    EXPECT_TRUE(main.cursor().shape() != Qt::BusyCursor);
}

TEST_F(LoadProjectTest, DecliningTheSwitchLeavesTheOldPanelsClosed)
{
    MDIFrmMain& main = StartWithProject();
    // The current TCP panels and table are already cleared before the question, so answering No
    // leaves nothing open and keeps TCP.
    messages->expect(question, "Load Project", MsgAnswer::No);
    main.Command1_Click(MDIFrmMain::LoadProjectCmd);
    EXPECT_EQ(PanelCount(), 0);
    EXPECT_FALSE(model::DeviceTable[0].Used);
    EXPECT_EQ(model::CurConnType, model::ConnTcp);
    EXPECT_FALSE(model::ToolbarBusy);
    EXPECT_TRUE(main.cursor().shape() != Qt::BusyCursor);
}
