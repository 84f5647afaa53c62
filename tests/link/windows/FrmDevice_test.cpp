// The device panel against simulated processors: Connect and Disconnect with
// their captions, colours, progress and frames, the link-open failures, and
// Delete.
#include "../PanelHost.h"
#include "ModalDriver.h"
#include "SimBench.h"
#include "SystemFixture.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/windows/FrmDevice.h"
#include "link/windows/FrmNickName.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing_support;
using devlink::DevPanel;
using devlink::FrmDevice;
using ui::MsgAnswer;

namespace {
// The disconnect and delete questions differ only in their count of leading blanks, so each string
// picks out its own dialog.
const QString DisconnectQuestion = "               Are you sure?";
const QString DeleteQuestion = "                Are you sure?";

QColor labelColour(const QLabel* label)
{
    // The colour of the label's text is what the tests compare with PanelBlack and PanelRed.
    return label->palette().color(QPalette::WindowText);
}
} // namespace

class FrmDeviceTest : public SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        host = std::make_unique<PanelHost>();
    }
    void TearDown() override
    {
        host.reset();
        SystemFixture::TearDown();
    }

    // A device of the project's type in the slot, with its panel.
    FrmDevice& AddDevice(int slot, int16_t type, int16_t id = 255, QString ip = {})
    {
        // The project's type is set to the device's type, so the project and the device agree.
        model::CurConnType = type;
        model::DeviceEntry& entry = model::DeviceTable[slot];
        entry.Used = true;
        entry.ConnType = type;
        entry.ID = id;
        // An empty ip leaves the slot's address as it is; any other ip must be four dotted
        // numbers, since exactly four parts are read.
        if (!ip.isEmpty()) {
            entry.IPText = ip;
            const QStringList octets = ip.split('.');
            for (int k = 0; k < 4; ++k)
                entry.IP[k] = uint8_t(octets[k].toInt());
        }
        // USB devices get id 0, RS-485 devices their own id and TCP devices their slot;
        // AddDevice(1, ConnRs485, 7) gives DevId[1] = 7.
        model::DevId[slot] = type == model::ConnUsb ? 0 : type == model::ConnRs485 ? id : slot;
        devlink::ShowDevice(slot);
        return *DevPanel[slot];
    }

    // The widgets that Tab reaches from the panel's first one, in order,
    // until the focus comes back or leaves the panel.
    static std::vector<QWidget*> TabWalk(FrmDevice& panel)
    {
        std::vector<QWidget*> walk;
        // The walk stops after eight steps, when no widget has the focus, when the focus leaves
        // the panel, or when a widget comes round again.
        for (int n = 0; n < 8; ++n) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !panel.isAncestorOf(focus) ||
                std::find(walk.begin(), walk.end(), focus) != walk.end())
                break;
            walk.push_back(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return walk;
    }

    static void Press(QWidget* label)
    {
        // The press goes through the accessibility action interface, as assistive technology
        // would, not through a mouse event.
        QAccessible::queryAccessibleInterface(label)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    }

    std::unique_ptr<PanelHost> host;
    SimBench sim;
};

TEST_F(FrmDeviceTest, ConnectsOverTcpReadsTheProgramAndDisconnects)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    sim.StartTcp(1);
    // The panel opens offline, with black text and the title built from the address.
    FrmDevice& panel = AddDevice(4, model::ConnTcp, 255, "127.0.0.2");
    EXPECT_EQ(panel.windowTitle(), " IP:127.0.0.2 - Offline");
    EXPECT_EQ(labelColour(panel.Label1), devlink::PanelBlack);
    EXPECT_EQ(panel.Label10->toolTip(), "double click to edit a nick name");

    panel.Label1_Click();
    EXPECT_EQ(model::DeviceTable[4].State, 1);
    EXPECT_EQ(panel.Label1->text(), "Disconnect");
    EXPECT_EQ(labelColour(panel.Label1), devlink::PanelRed);
    EXPECT_EQ(panel.windowTitle(), " IP:127.0.0.2 - Online");
    EXPECT_FALSE(panel.ProgressBar1->isVisible());
    // The bar is hidden after the connect, but its maximum and value stay, which shows the
    // progress was stepped during the read.
    EXPECT_EQ(panel.ProgressBar1->maximum(), 160);
    EXPECT_GT(panel.ProgressBar1->value(), 116);
    ASSERT_FALSE(pauses->pauses().empty());
    // The last pause, 50, comes after the read and before the panel shows online.
    EXPECT_EQ(pauses->pauses().back(), 50); // after the read, before the device shows online
    const auto program = sim.tcp[0]->station().workingProgram();
    // The device memory for slot 4 now holds the simulator's working program from its start.
    EXPECT_TRUE(std::equal(program.begin(), program.end(), model::DevMem[4].Mem.begin()));
    EXPECT_FALSE(model::ToolbarBusy);
    EXPECT_FALSE(model::CtrlBusy);

    messages->expect(DisconnectQuestion, "Disconnect device", MsgAnswer::No);
    panel.Label1_Click();
    // Answering No leaves the device connected.
    EXPECT_EQ(model::DeviceTable[4].State, 1);

    // The log is cleared so that the frames counted below are only those of the disconnect.
    sim.tcp[0]->log().clear();
    messages->expect(DisconnectQuestion, "Disconnect device", MsgAnswer::Yes);
    panel.Label1_Click();
    // The disconnect frame is waited for, because it may reach the simulator after Label1_Click
    // returns.
    EXPECT_TRUE(SimBench::WaitForFrames(sim.tcp[0]->log(), 1));
    const auto frames = sim.tcp[0]->log().received();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(sim::commandOf(frames[0]), devlink::CmdDisconnect);
    EXPECT_EQ(sim::addressOf(frames[0]), 4);
    // The TCP link for slot 4 is closed as well as the state reset.
    EXPECT_FALSE(devlink::TcpLink().TcpIsConnected(4));
    EXPECT_EQ(model::DeviceTable[4].State, 0);
    EXPECT_EQ(panel.Label1->text(), "Connect");
    EXPECT_EQ(labelColour(panel.Label1), devlink::PanelBlack);
    EXPECT_EQ(panel.windowTitle(), " IP:127.0.0.2 - Offline");
}

TEST_F(FrmDeviceTest, SerialCaptionsNameTheLinkAndTheId)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    model::InitCfg.ComPort = 3;
    // The RS-485 simulator answers on COM3 for ids 2 and 7; the panel uses id 7.
    sim.StartRs485(dataDir(), 3, {2, 7});
    FrmDevice& panel = AddDevice(1, model::ConnRs485, 7);
    EXPECT_EQ(panel.windowTitle(), " RS485 - ID:07 - Offline");
    panel.Label1_Click();
    EXPECT_EQ(panel.windowTitle(), " RS485 - ID:07 - Online");
    EXPECT_EQ(model::DevId[1], 7);
    // Every frame of the connect is sent to id 7.
    for (const sim::Frame& frame : sim.pty->log().received())
        EXPECT_EQ(sim::addressOf(frame), 7);

    sim.pty->log().clear();
    messages->expect(DisconnectQuestion, "Disconnect device", MsgAnswer::Yes);
    panel.Label1_Click();
    EXPECT_TRUE(SimBench::WaitForFrames(sim.pty->log(), 1));
    // Only disconnect frames are kept: exactly one, sent to id 7.
    const auto released = SimBench::Frames(sim.pty->log(), devlink::CmdDisconnect);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(sim::addressOf(released[0]), 7);
    EXPECT_EQ(panel.windowTitle(), " RS485 - ID:07 - Offline");
}

TEST_F(FrmDeviceTest, UsbCaptionCarriesNoProductName)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    model::InitCfg.ComPort = 2;
    sim.StartUsb(dataDir(), 2);
    FrmDevice& panel = AddDevice(0, model::ConnUsb, 0);
    panel.Label1_Click();
    EXPECT_EQ(panel.windowTitle(), " USB - Online");
}

TEST_F(FrmDeviceTest, LinkOpenFailuresAreReportedOnceAndLeaveTheDeviceOffline)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    // Nothing answers on COM9, so the USB open fails.
    model::InitCfg.ComPort = 9; // nothing behind COM9
    FrmDevice& usb = AddDevice(0, model::ConnUsb, 0);
    messages->expect("COM not found", "Connect");
    usb.Label1_Click();
    // The single pause of 50 falls between the first and second attempts to open the port.
    EXPECT_EQ(pauses->pauses(), std::vector<int>{50}); // before the second open attempt
    EXPECT_EQ(model::DeviceTable[0].State, 0);
    EXPECT_FALSE(usb.ProgressBar1->isVisible());

    sim.StartTcp(1);
    // With the "silent" fault the station does not answer, so two messages follow in this order:
    // the communication problem, then the address not found.
    sim.tcp[0]->station().addFault(*sim::FaultRule::parse("silent"));
    FrmDevice& silent = AddDevice(5, model::ConnTcp, 255, "127.0.0.2");
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem")
        .expect("IP address: 127.0.0.2 not found", "Connect");
    silent.Label1_Click();
    EXPECT_EQ(model::DeviceTable[5].State, 0);
    EXPECT_EQ(silent.windowTitle(), " IP:127.0.0.2 - Offline");

    FrmDevice& absent = AddDevice(6, model::ConnTcp, 255, "127.0.0.9");
    messages->expect("IP address: 127.0.0.9 not found", "Connect");
    absent.Label1_Click();
    EXPECT_EQ(model::DeviceTable[6].State, 0);
    EXPECT_FALSE(model::ToolbarBusy);
}

TEST_F(FrmDeviceTest, ClicksAreIgnoredWhileBusyOrWhileTheEditorIsOpen)
{
    FrmDevice& panel = AddDevice(2, model::ConnTcp, 255, "127.0.0.2");
    // While the toolbar is busy the clicks are ignored; the flag staying true shows that neither
    // click ran.
    model::ToolbarBusy = true;
    panel.Label1_Click();
    panel.Label2_Click();
    EXPECT_TRUE(model::ToolbarBusy);
    model::ToolbarBusy = false;
    // With the editor open for slot 2 a click neither starts a connect nor leaves a busy flag set.
    model::EditorOpen[2] = true;
    panel.Label1_Click();
    EXPECT_FALSE(model::ToolbarBusy);
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_EQ(model::DeviceTable[2].State, 0);
    // Closing is refused without a question while the editor is open.
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(DevPanel[2]);
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(FrmDeviceTest, DeleteAsksReleasesAConnectedDeviceAndFreesTheSlot)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    model::InitCfg.ComPort = 4;
    sim.StartUsb(dataDir(), 4);
    FrmDevice& panel = AddDevice(0, model::ConnUsb, 0);
    panel.Label1_Click();
    ASSERT_EQ(model::DeviceTable[0].State, 1);

    // Answering No keeps the panel and the slot.
    messages->expect(DeleteQuestion, "Delete Device", MsgAnswer::No);
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(model::DeviceTable[0].Used);

    sim.pty->log().clear();
    // The add-device command is turned off first, so that the Yes below can be seen turning it
    // back on.
    host->addDeviceEnabled = false;
    messages->expect(DeleteQuestion, "Delete Device", MsgAnswer::Yes);
    EXPECT_TRUE(panel.close());
    EXPECT_FALSE(DevPanel[0]);
    EXPECT_TRUE(SimBench::WaitForFrames(sim.pty->log(), 1));
    EXPECT_EQ(SimBench::Frames(sim.pty->log(), devlink::CmdDisconnect).size(), 1u);
    EXPECT_FALSE(model::DeviceTable[0].Used);
    // Deleting frees the slot and resets its name to "no-name".
    EXPECT_EQ(model::DeviceTable[0].Name, "no-name");
    EXPECT_TRUE(host->addDeviceEnabled);
    EXPECT_FALSE(model::CtrlBusy);

    // Closed by the main window itself: no question.
    FrmDevice& again = AddDevice(3, model::ConnTcp, 255, "127.0.0.4");
    // While RemovingDevices is set, closing asks nothing; it is cleared right after this close.
    model::RemovingDevices = true;
    EXPECT_TRUE(again.close());
    model::RemovingDevices = false;
    EXPECT_FALSE(model::DeviceTable[3].Used);
}

TEST_F(FrmDeviceTest, ATcpFailureBeforeAnyEditorShowsThePanelNotConnected)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    sim.StartTcp(1);
    FrmDevice& panel = AddDevice(4, model::ConnTcp, 255, "127.0.0.2");
    panel.Label1_Click();
    ASSERT_EQ(panel.Label1->text(), "Disconnect");

    // The processor hangs up on the first frame of the nick name the panel sends.
    sim::Station& station = sim.tcp[0]->station();
    sim::FaultRule drop;
    drop.kind = sim::FaultKind::Drop;
    // The drop starts from the next frame the station receives, the first one the nick-name dialog
    // sends.
    drop.fromFrame = station.framesReceived() + 1;
    station.addFault(drop);
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    // The messages are counted after the expectation is set; exactly one more may appear.
    const std::size_t messagesBefore = messages->messages().size();
    // The handler runs when the nick-name dialog opens: OK sends the name and meets the drop, and
    // since the dialog stays open, Cancel then closes it.
    OnNextModal([](QWidget* dialog) {
        auto* nickName = qobject_cast<devlink::FrmNickName*>(dialog);
        ASSERT_TRUE(nickName);
        nickName->Text1->setText("Stage left");
        nickName->Command1[0]->click();
        nickName->Command1[1]->click(); // the name did not go through: cancel
    });
    panel.Label10_DblClick();
    EXPECT_EQ(messages->messages().size(), messagesBefore + 1);
    EXPECT_EQ(model::DeviceTable[4].State, 0);
    EXPECT_FALSE(model::DevOffline[4]); // taken offline only once an editor has been opened
    EXPECT_EQ(panel.Label1->text(), "Connect");
    EXPECT_EQ(labelColour(panel.Label1), devlink::PanelBlack);
    EXPECT_EQ(panel.windowTitle(), " IP:127.0.0.2 - Offline");

    // Its next click connects again, without the question of a Disconnect.
    const std::size_t framesBefore = sim.tcp[0]->log().size();
    panel.Label1_Click();
    // No new message means no disconnect question: the panel already counts as not connected, so
    // the click connects.
    EXPECT_EQ(messages->messages().size(), messagesBefore + 1);
    EXPECT_GT(sim.tcp[0]->log().size(), framesBefore);
    EXPECT_EQ(model::DeviceTable[4].State, 1);
    EXPECT_EQ(panel.Label1->text(), "Disconnect");
    EXPECT_EQ(panel.windowTitle(), " IP:127.0.0.2 - Online");
}

TEST_F(FrmDeviceTest, TheKeyboardReachesEveryCommandAndPressesIt)
{
    ASSERT_TRUE(devlink::InitCommLinks());
    sim.StartTcp(1);
    FrmDevice& panel = AddDevice(4, model::ConnTcp, 255, "127.0.0.2");
    // The area must be the active window, or setFocus and the key clicks below do not reach the
    // panel.
    host->area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->area));
    host->area.setActiveSubWindow(&panel);
    panel.Label1->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> walk = TabWalk(panel);
    // Tab reaches the three command labels in this order and then returns to the first.
    EXPECT_EQ(walk, (std::vector<QWidget*>{panel.Label1, panel.Label2, panel.Label10}));

    // Space connects, as a click does.
    panel.Label1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel.Label1, Qt::Key_Space);
    EXPECT_EQ(model::DeviceTable[4].State, 1);
    EXPECT_EQ(panel.Label1->text(), "Disconnect");
    EXPECT_EQ(panel.windowTitle(), " IP:127.0.0.2 - Online");
    const auto program = sim.tcp[0]->station().workingProgram();
    EXPECT_TRUE(std::equal(program.begin(), program.end(), model::DevMem[4].Mem.begin()));

    // Enter and the keypad's Enter ask before they disconnect, as a click does.
    messages->expect(DisconnectQuestion, "Disconnect device", MsgAnswer::No);
    // Return with the answer No keeps the device connected; the keypad's Enter with Yes
    // disconnects it.
    QTest::keyClick(panel.Label1, Qt::Key_Return);
    EXPECT_EQ(model::DeviceTable[4].State, 1);
    messages->expect(DisconnectQuestion, "Disconnect device", MsgAnswer::Yes);
    QTest::keyClick(panel.Label1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(model::DeviceTable[4].State, 0);
    EXPECT_EQ(panel.Label1->text(), "Connect");

    // Assistive technology reads the commands as buttons and presses them.
    QAccessibleInterface* connect = QAccessible::queryAccessibleInterface(panel.Label1);
    EXPECT_EQ(connect->role(), QAccessible::Button);
    EXPECT_EQ(connect->text(QAccessible::Name), "Connect");
    EXPECT_TRUE(
        connect->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    Press(panel.Label1);
    EXPECT_EQ(model::DeviceTable[4].State, 1);
    EXPECT_EQ(connect->text(QAccessible::Name), "Disconnect");

    // The nick name, a double click with the mouse, opens from the keyboard too.
    bool nickName = false;
    // The handler records whether the dialog that opened is the nick-name dialog, then closes it
    // so that keyClick returns.
    OnNextModal([&](QWidget* dialog) {
        nickName = qobject_cast<devlink::FrmNickName*>(dialog) != nullptr;
        dialog->close();
    });
    QTest::keyClick(panel.Label10, Qt::Key_Space);
    EXPECT_TRUE(nickName);
    // Opening the dialog sets NickDev to this panel's slot.
    EXPECT_EQ(model::NickDev, 4);
}

// A panel with the keyboard on "Connect", when VELMORA_SHOTS names a folder.
TEST_F(FrmDeviceTest, PictureWithTheFocusOnConnect)
{
    // Without the variable the test is skipped, so a normal run writes no picture.
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    FrmDevice& panel = AddDevice(4, model::ConnTcp, 255, "127.0.0.2");
    model::DeviceTable[4].Name = "Hall";
    panel.Label10->setText("Hall");
    host->area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->area));
    host->area.setActiveSubWindow(&panel);
    panel.Label1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(panel.Label1->hasFocus());
    QDir().mkpath(folder);
    // The panel is drawn with Connect focused and saved as a PNG in the named folder.
    EXPECT_TRUE(panel.grab().save(folder + "/panel-focus-connect.png"));
}
