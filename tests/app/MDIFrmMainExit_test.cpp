// Closing the main window: the question, the state of the last run written
// back, what a declined close leaves alone, and what the next start reads.
#include "AppFixture.h"
#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "link/DataFiles.h"
#include "model/Flags.h"
#include "ui/controls/Slider.h"

#include <QTest>

using namespace testing_support;
using app::MDIFrmMain;
using ui::MsgAnswer;

namespace {
const QString ExitQuestion = "               Are you sure ? ";
}

class ExitTest : public AppFixture {};

TEST_F(ExitTest, DecliningTheCloseChangesNothing)
{
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    table[0] = TcpEntry(127, 0, 0, 2, 0, 0);
    WriteStartIni(table);
    WriteStartBf(3);
    const QByteArray startIni = ReadData("start.ini");
    const QByteArray startBf = ReadData("startBf.ini");
    MDIFrmMain& main = StartMain();
    Panel(0)->move(40, 80);
    messages->expect(ExitQuestion, "Exit", MsgAnswer::No);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(messages->messages().back().defaultButton, 1); // No is the default
    EXPECT_EQ(ReadData("start.ini"), startIni);
    EXPECT_EQ(ReadData("startBf.ini"), startBf);
    EXPECT_TRUE(main.Timer7->isActive());
    EXPECT_TRUE(pauses->pauses().empty());
}

TEST_F(ExitTest, RefusedWhileAnOperationRuns)
{
    MDIFrmMain& main = StartMain();
    model::CommIdle = false;
    model::CtrlBusy = true;
    messages->expect("Please wait the last requested operation to be accomplished", "Exit");
    EXPECT_FALSE(main.close());
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_EQ(QFileInfo(dataPath("start.ini")).size(), 0);
}

TEST_F(ExitTest, SavesPlacesPortsAndImagesWithoutDevicesToRelease)
{
    WriteInitCfg(3, model::ConnRs485);
    model::DeviceList table{};
    table[1] = SerialEntry(model::ConnRs485, 4);
    table[6] = TcpEntry(127, 0, 0, 6, 150, 300); // another type, kept with its image
    WriteStartIni(table);
    WriteStartBf(model::SlotCount);
    MDIFrmMain& main = StartMain();
    Panel(1)->move(20, 40);
    model::DevMem[1].Mem[0] = 0xAB; // an edit of this run

    messages->expect(ExitQuestion, "Exit", MsgAnswer::Yes);
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.Timer7->isActive());
    EXPECT_TRUE(pauses->pauses().empty()); // nothing connected: no release, no wait

    EXPECT_EQ(ReadData("start.ini").size(), 65 * 128);
    EXPECT_EQ(ReadData("startBf.ini").size(), 65 * 1763);
    model::ResetAllState();
    const model::DeviceList saved = devlink::ReadStartIni();
    EXPECT_EQ(saved[1].WinLeft, 300);
    EXPECT_EQ(saved[1].WinTop, 600);
    EXPECT_EQ(saved[1].IP, (std::array<uint8_t, 4>{3, 3, 3, 3}));
    EXPECT_EQ(saved[6].IP, (std::array<uint8_t, 4>{127, 0, 0, 6}));
    EXPECT_EQ(saved[6].WinLeft, 150);
    EXPECT_FALSE(saved[2].Used);
    const devlink::ImageList images = devlink::ReadStartBf();
    EXPECT_EQ(images[1].Mem[0], 0xAB);
    EXPECT_EQ(images[6], ImageFor(6));       // not opened this run: written back as read
    EXPECT_EQ(images[2], model::DevImage{}); // free slots: empty images
}

// A device of another type kept from the last run is written back as read,
// unless its slot is filled again: then the new device's image is saved.
TEST_F(ExitTest, AUsbDeviceAddedOverAKeptTcpDeviceSavesItsOwnImage)
{
    // First run: on USB, a TCP/IP project loaded with the switch.
    WriteInitCfg(2, model::ConnUsb);
    model::DeviceList table{};
    table[0] = SerialEntry(model::ConnUsb, 0);
    WriteStartIni(table);
    WriteStartBf(1);
    model::DeviceList project{};
    project[0] = TcpEntry(127, 0, 0, 2, 0, 0);
    WriteData("Project/hall.vpj", devlink::EncodeDeviceTable(project));
    dialogs->choose(dataPath("Project/hall.vpj"));
    MDIFrmMain& first = StartMain();
    messages->expect("The selected project need a TCP/IP connection, do you want to switch from USB to "
                     "TCP/IP mode?",
                     "Load Project", MsgAnswer::Yes);
    first.Command1_Click(MDIFrmMain::LoadProjectCmd);
    ASSERT_EQ(model::CurConnType, model::ConnTcp);
    messages->expect(ExitQuestion, "Exit", MsgAnswer::Yes);
    ASSERT_TRUE(first.close());
    const devlink::ImageList firstImages = devlink::ReadStartBf();
    window.reset();

    // Second run: init.cfg still says USB; the TCP/IP device in slot 0 is
    // kept without a panel until Add Device takes the slot for a USB device.
    model::ResetAllState();
    MDIFrmMain& second = StartMain();
    ASSERT_EQ(model::CurConnType, model::ConnUsb);
    EXPECT_EQ(PanelCount(), 0);
    second.Command1_Click(MDIFrmMain::AddDeviceCmd);
    ASSERT_TRUE(Panel(0));
    Panel(0)->Label2_Click();
    editor::FrmCtrl* editor = editor::DevWindow(0);
    ASSERT_TRUE(editor && editor->isOpen());
    const model::DevImage before = model::DevMem[0];
    QTest::keyClick(editor->Slider1[0], Qt::Key_Up); // an offline edit of this run
    ASSERT_NE(model::DevMem[0], before);
    const model::DevImage edited = model::DevMem[0];
    ASSERT_NE(edited, firstImages[0]);
    messages->expect("            Are you sure ? ", "Close window", MsgAnswer::Yes);
    ASSERT_TRUE(editor->parentWidget()->close());
    messages->expect(ExitQuestion, "Exit", MsgAnswer::Yes);
    ASSERT_TRUE(second.close());

    model::ResetAllState();
    const model::DeviceList saved = devlink::ReadStartIni();
    EXPECT_EQ(saved[0].ConnType, model::ConnUsb);
    EXPECT_EQ(devlink::ReadStartBf()[0], edited);
}
