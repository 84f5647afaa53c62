// The device dialogs where the main window, the connection-type dialog and a
// device panel open them: IP Search, ID && IP, the COM-port search behind
// Search, and the nick name behind a double click on a panel's name.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "PtyBus.h"
#include "TcpServer.h"
#include "app/FrmSelect.h"
#include "comm/Settings.h"
#include "link/windows/FrmNickName.h"
#include "link/windows/FrmScan.h"
#include "link/windows/Frm_ID_IP.h"
#include "model/Flags.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using app::MDIFrmMain;
using testing_support::OnNextModal;

namespace {

class MainDialogsTest : public testing_support::AppFixture {};

TEST_F(MainDialogsTest, IpSearchAddsTheChosenProcessorsAndOpensTheirPanels)
{
    comm::CommSettings().localAddresses = [] { return QStringList{"127.0.0.50"}; };
    sim::TcpServer first(std::make_shared<sim::Station>(), "127.0.0.31", 0);
    sim::TcpServer second(std::make_shared<sim::Station>(), "127.0.0.33", first.port());
    comm::CommSettings().tcpPort = first.port();
    WriteInitCfg(1, model::ConnTcp);
    MDIFrmMain& main = StartMain();
    // Timer7_Timer is called by hand, not left to its interval, so the toolbar's visibility and
    // enabled state are refreshed before they are checked.
    main.Timer7_Timer();
    ASSERT_TRUE(main.Command1[MDIFrmMain::IpSearchCmd]->isVisibleTo(&main));
    ASSERT_TRUE(main.Command1[MDIFrmMain::IpSearchCmd]->isEnabled());

    // Closed without adding: no panel.
    OnNextModal([](QWidget* dialog) { static_cast<devlink::FrmScan*>(dialog)->Command2_Click(0); });
    // Command2_Click(0) closes the dialog without adding anything, so no panel may appear.
    main.Command1_Click(MDIFrmMain::IpSearchCmd);
    EXPECT_EQ(PanelCount(), 0);

    OnNextModal([](QWidget* dialog) {
        auto* scan = static_cast<devlink::FrmScan*>(dialog);
        // The search starts with 30 and 34 in two of its address fields; the loop then runs the
        // event loop in 50 ms waits, for up to 10 s, until Command2[1] is enabled, which the test
        // takes as the search having finished. Both servers must be listed before all are selected
        // and added with Command2_Click(1).
        scan->Text1[3]->setText("30");
        scan->Text1[7]->setText("34");
        scan->Command1_Click();
        QElapsedTimer waited;
        waited.start();
        while (!scan->Command2[1]->isEnabled() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_EQ(scan->List1->count(), 2);
        scan->List1->selectAll();
        scan->Command2_Click(1);
    });
    main.Command1_Click(MDIFrmMain::IpSearchCmd);
    // The chosen processors fill slots 0 and 1 in the order they were listed, each with a panel,
    // and the toolbar is no longer busy once the dialog returns.
    ASSERT_TRUE(Panel(0));
    ASSERT_TRUE(Panel(1));
    EXPECT_EQ(model::DeviceTable[0].IPText, "127.0.0.31");
    EXPECT_EQ(model::DeviceTable[1].IPText, "127.0.0.33");
    EXPECT_FALSE(model::ToolbarBusy);
}

TEST_F(MainDialogsTest, IdAndIpIsEnabledForAConnectedUsbProcessorAndOpensItsDialog)
{
    WriteInitCfg(3, model::ConnUsb);
    model::DeviceList table;
    table[0] = SerialEntry(model::ConnUsb, 0);
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    main.Timer7_Timer();
    EXPECT_TRUE(main.Command1[MDIFrmMain::IdIpCmd]->isVisibleTo(&main));
    // An unconnected USB device leaves ID && IP visible but disabled; setting State to 1 and
    // ticking the timer enables it, so the timer decides from State alone.
    EXPECT_FALSE(main.Command1[MDIFrmMain::IdIpCmd]->isEnabled());

    model::DeviceTable[0].State = 1;
    main.Timer7_Timer();
    ASSERT_TRUE(main.Command1[MDIFrmMain::IdIpCmd]->isEnabled());
    bool shown = false;
    // ToolbarBusy must be set while the dialog is open, and cleared once Command1_Click returns
    // after Command2 closes it.
    OnNextModal([&](QWidget* dialog) {
        auto* idIp = static_cast<devlink::Frm_ID_IP*>(dialog);
        shown = idIp->windowTitle() == "Configure ID-RS485 and IP Address";
        EXPECT_TRUE(model::ToolbarBusy);
        idIp->Command2_Click();
    });
    main.Command1_Click(MDIFrmMain::IdIpCmd);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(model::ToolbarBusy);
}

TEST_F(MainDialogsTest, SearchTakesThePortFoundIntoTheListOrSaysNoneWasFound)
{
    // deviceFolder is pointed at the empty nodev folder; the USB bus created further down puts its
    // port at ports/COM4.
    QDir(dataDir()).mkpath("ports");
    QDir(dataDir()).mkpath("nodev");
    comm::CommSettings().deviceFolder = dataPath("nodev");
    app::FrmSelect dialog;
    // Option2[2] leaves Search disabled and Option2[0] enables it, so the clicks below need option
    // 0 chosen first.
    dialog.Option2[2]->click();
    EXPECT_FALSE(dialog.Command2->isEnabled());
    dialog.Option2[0]->click();
    ASSERT_TRUE(dialog.Command2->isEnabled());

    // With no port to find, the message says so and Combo1 moves to index 1.
    messages->expect(" COM not found", "Search COM");
    dialog.Command2->click();
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);

    // Once COM4 exists, the port found is shown in Combo1 and stored in InitCfg.ComPort in memory,
    // yet init.cfg must not hold 4 as its first byte.
    auto bus = sim::PtyBus::usb(std::make_shared<sim::Station>(), dataPath("ports/COM4").toStdString());
    messages->expect("COM 4", "Search COM");
    dialog.Command2->click();
    EXPECT_EQ(dialog.Combo1->currentIndex(), 4);
    EXPECT_EQ(model::InitCfg.ComPort, 4);
    const QByteArray cfg = ReadData("init.cfg"); // written only by OK
    EXPECT_TRUE(cfg.isEmpty() || cfg[0] != 4);
}

TEST_F(MainDialogsTest, ADoubleClickOnAPanelsNameEditsThatDevicesNickName)
{
    // PanelDev is set to slot 2 before panel 5 is double-clicked: the nick name must follow the
    // clicked panel (NickDev 5), not PanelDev, and slot 2 keeps "no-name".
    model::DeviceList table;
    table[2] = TcpEntry(127, 0, 0, 2);
    table[5] = TcpEntry(127, 0, 0, 5);
    WriteInitCfg(1, model::ConnTcp);
    WriteStartIni(table);
    StartMain();
    ASSERT_TRUE(Panel(5));
    model::PanelDev = 2;
    OnNextModal([](QWidget* dialog) {
        auto* nick = static_cast<devlink::FrmNickName*>(dialog);
        nick->Text1->setText("Balcony");
        nick->Command1_Click(0);
    });
    Panel(5)->Label10_DblClick();
    EXPECT_EQ(model::NickDev, 5);
    EXPECT_EQ(model::DeviceTable[5].Name, "Balcony");
    EXPECT_EQ(Panel(5)->Label10->text(), "Balcony");
    EXPECT_EQ(model::DeviceTable[2].Name, "no-name");
}

} // namespace
