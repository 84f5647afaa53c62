// Closing the main window: the question, the state of the last run written
// back, and what a declined close leaves alone.
#include "AppFixture.h"
#include "link/DataFiles.h"
#include "model/Flags.h"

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
