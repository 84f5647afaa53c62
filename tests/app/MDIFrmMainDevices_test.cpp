// The main window with simulated processors: Connect All and its report, the
// exit's release frames on each kind of link, the panel a click activates, and
// Remove Device beside an open editor.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "SimBench.h"
#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/DataFiles.h"
#include "link/windows/Frm_ID_IP.h"
#include "model/Flags.h"

#include <QLabel>
#include <QTest>

using namespace testing_support;
using app::MDIFrmMain;
using ui::MsgAnswer;

namespace {
const QString ExitQuestion = "               Are you sure ? ";
}

class DevicesTest : public AppFixture {
protected:
    void Exit(MDIFrmMain& main)
    {
        messages->expect(ExitQuestion, "Exit", MsgAnswer::Yes);
        EXPECT_TRUE(main.close());
    }
    // Processors at 127.0.0.2 and .3 in slots 0 and 3, both connected.
    MDIFrmMain& StartTwoTcpConnected()
    {
        WriteInitCfg(0, model::ConnTcp);
        model::DeviceList table{};
        table[0] = TcpEntry(127, 0, 0, 2);
        table[3] = TcpEntry(127, 0, 0, 3);
        WriteStartIni(table);
        sim.StartTcp(2);
        MDIFrmMain& main = StartMain();
        main.Command1_Click(MDIFrmMain::ConnectAllCmd);
        return main;
    }
    SimBench sim;
};

TEST_F(DevicesTest, ConnectAllReportsTheSilentProcessorsAndReleasesOneFrameOnTheBus)
{
    WriteInitCfg(3, model::ConnRs485);
    model::DeviceList table{};
    table[0] = SerialEntry(model::ConnRs485, 2);
    table[1] = SerialEntry(model::ConnRs485, 5);
    table[2] = SerialEntry(model::ConnRs485, 9);
    table[3] = TcpEntry(127, 0, 0, 2); // another type: not connected
    WriteStartIni(table);
    sim.StartRs485(dataDir(), 3, {2, 5, 9});
    sim.pty->station(1).addFault(*sim::FaultRule::parse("silent"));
    sim.pty->station(2).addFault(*sim::FaultRule::parse("silent"));
    MDIFrmMain& main = StartMain();

    messages->expect("The following devices are not found\r\n Velmora  ID:5\r\n Velmora  ID:9\r\n",
                     "Connect All");
    main.Command1_Click(MDIFrmMain::ConnectAllCmd);
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Information);
    EXPECT_EQ(model::DeviceTable[0].State, 1);
    EXPECT_EQ(Panel(0)->windowTitle(), " RS485 - ID:02 - Online");
    EXPECT_EQ(Panel(1)->windowTitle(), " RS485 - ID:05 - Offline");
    EXPECT_EQ(model::DeviceTable[3].State, 0);
    EXPECT_FALSE(model::ToolbarBusy);

    sim.pty->log().clear();
    Exit(main);
    EXPECT_TRUE(SimBench::WaitForFrames(sim.pty->log(), 1));
    const auto released = SimBench::Frames(sim.pty->log(), devlink::CmdExitSerial);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(sim::addressOf(released[0]), 2);
    EXPECT_EQ(pauses->pauses().back(), 3000);
    EXPECT_EQ(QFileInfo(dataPath("start.ini")).size(), 8320);
    EXPECT_EQ(QFileInfo(dataPath("startBf.ini")).size(), 114595);
}

TEST_F(DevicesTest, ExitReleasesTheUsbProcessor)
{
    WriteInitCfg(2, model::ConnUsb);
    model::DeviceList table{};
    table[0] = SerialEntry(model::ConnUsb, 0);
    WriteStartIni(table);
    sim.StartUsb(dataDir(), 2);
    MDIFrmMain& main = StartMain();
    main.Command1_Click(MDIFrmMain::ConnectAllCmd);
    ASSERT_EQ(model::DeviceTable[0].State, 1);
    sim.pty->log().clear();
    const size_t pausesBefore = pauses->pauses().size();
    Exit(main);
    EXPECT_TRUE(SimBench::WaitForFrames(sim.pty->log(), 1));
    const auto frames = sim.pty->log().received();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(sim::commandOf(frames[0]), devlink::CmdExitSerial);
    EXPECT_EQ(sim::addressOf(frames[0]), 0);
    EXPECT_EQ(std::vector<int>(pauses->pauses().begin() + pausesBefore, pauses->pauses().end()),
              std::vector<int>{3000});
}

TEST_F(DevicesTest, ExitReleasesEveryOpenTcpConnectionAndStopsAtAFailure)
{
    MDIFrmMain& main = StartTwoTcpConnected();
    ASSERT_EQ(model::DeviceTable[0].State, 1);
    ASSERT_EQ(model::DeviceTable[3].State, 1);
    for (auto& server : sim.tcp)
        server->log().clear();
    Exit(main);
    EXPECT_TRUE(SimBench::WaitForFrames(sim.tcp[0]->log(), 1));
    EXPECT_TRUE(SimBench::WaitForFrames(sim.tcp[1]->log(), 1));
    const auto first = SimBench::Frames(sim.tcp[0]->log(), devlink::CmdExitTcp);
    const auto second = SimBench::Frames(sim.tcp[1]->log(), devlink::CmdExitTcp);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(sim::addressOf(first[0]), 0);
    EXPECT_EQ(sim::addressOf(second[0]), 3);
    EXPECT_EQ(pauses->pauses().back(), 3000);
}

TEST_F(DevicesTest, AFailedTcpReleaseEndsTheReleasingWithoutTheWait)
{
    MDIFrmMain& main = StartTwoTcpConnected();
    sim.tcp[0]->station().addFault(*sim::FaultRule::parse("silent:0x9F"));
    sim.tcp[1]->log().clear();
    const size_t pausesBefore = pauses->pauses().size();
    messages->expect(ExitQuestion, "Exit", MsgAnswer::Yes)
        .expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(SimBench::Frames(sim.tcp[1]->log(), devlink::CmdExitTcp).empty());
    EXPECT_EQ(pauses->pauses().size(), pausesBefore);
    EXPECT_EQ(QFileInfo(dataPath("start.ini")).size(), 8320);
}

// A click anywhere on a panel makes its device the one ID && IP works on. The
// button shows only on USB, where there is one panel; two processors on
// TCP/IP show which device the dialog takes.
TEST_F(DevicesTest, TheClickedPanelIsTheDeviceThatIdAndIpWorksOn)
{
    MDIFrmMain& main = StartTwoTcpConnected();
    ASSERT_EQ(model::DeviceTable[0].State, 1);
    ASSERT_EQ(model::DeviceTable[3].State, 1);
    Panel(3)->move(0, Panel(0)->height() + 10); // both were restored at the same place
    struct Case {
        int slot;
        const char* address;
        size_t index;
    };
    for (const Case c : {Case{0, "127.0.0.2", 0}, Case{3, "127.0.0.3", 1}, Case{0, "127.0.0.2", 0}}) {
        SCOPED_TRACE(c.slot);
        // The window system gives the activation back to the main window
        // when a dialog closes; the offscreen platform leaves that to us.
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QTest::mouseClick(Panel(c.slot)->Label10, Qt::LeftButton);
        EXPECT_EQ(model::PanelDev, c.slot);
        for (auto& server : sim.tcp)
            server->log().clear();
        QString shown;
        OnNextModal([&](QWidget* dialog) {
            auto* idIp = static_cast<devlink::Frm_ID_IP*>(dialog);
            shown = idIp->Label5->text();
            idIp->Command1_Click();
        });
        main.Command1[MDIFrmMain::IdIpCmd]->click();
        EXPECT_EQ(shown, QString("Current IP = ") + c.address);
        EXPECT_EQ(SimBench::Frames(sim.tcp[c.index]->log(), devlink::CmdSetNet).size(), 4u);
        EXPECT_TRUE(SimBench::Frames(sim.tcp[1 - c.index]->log(), devlink::CmdSetNet).empty());
    }
}

// The state timer disables Remove Device once an editor is open, but a click
// before its next tick still reaches the command: the panel with the open
// editor refuses to close, and its device stays with it.
TEST_F(DevicesTest, RemoveDeviceKeepsTheDeviceWhoseEditorIsOpen)
{
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    table[0] = TcpEntry(127, 0, 0, 2);
    table[3] = TcpEntry(127, 0, 0, 3, 0, 1000);
    table[5] = SerialEntry(model::ConnRs485, 4); // another type, no panel
    WriteStartIni(table);
    sim.StartTcp(2);
    MDIFrmMain& main = StartMain();
    main.Command1_Click(MDIFrmMain::ConnectAllCmd);
    ASSERT_EQ(model::DeviceTable[0].State, 1);
    ASSERT_EQ(model::DeviceTable[3].State, 1);
    Panel(3)->Label2_Click();
    editor::FrmCtrl* editor = editor::DevWindow(3);
    ASSERT_TRUE(editor && editor->isOpen());
    ASSERT_TRUE(main.Command1[MDIFrmMain::RemoveDeviceCmd]->isEnabled());

    messages->expect("              Are you sure?", "Remove device(s)", MsgAnswer::Yes);
    main.Command1[MDIFrmMain::RemoveDeviceCmd]->click();
    EXPECT_FALSE(Panel(0));
    EXPECT_FALSE(model::DeviceTable[0].Used);
    EXPECT_EQ(SimBench::Frames(sim.tcp[0]->log(), devlink::CmdDisconnect).size(), 1u);
    EXPECT_FALSE(model::DeviceTable[5].Used);
    ASSERT_TRUE(Panel(3));
    EXPECT_TRUE(model::DeviceTable[3].Used);
    EXPECT_EQ(model::DeviceTable[3].State, 1);
    EXPECT_EQ(model::DeviceTable[3].IPText, "127.0.0.3");
    EXPECT_EQ(Panel(3)->windowTitle(), " IP:127.0.0.3 - Online");
    EXPECT_TRUE(editor->isOpen());
    EXPECT_TRUE(SimBench::Frames(sim.tcp[1]->log(), devlink::CmdDisconnect).empty());
    EXPECT_FALSE(model::ToolbarBusy);

    // The device stays in the files of this run.
    Exit(main);
    model::ResetAllState();
    const model::DeviceList saved = devlink::ReadStartIni();
    EXPECT_FALSE(saved[0].Used);
    EXPECT_TRUE(saved[3].Used);
    EXPECT_EQ(saved[3].IP, (std::array<uint8_t, 4>{127, 0, 0, 3}));
    EXPECT_FALSE(saved[5].Used);
}
