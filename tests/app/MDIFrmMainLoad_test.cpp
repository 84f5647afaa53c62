// The main window's start-up: init.cfg, start.ini and startBf.ini read back
// into the connection button, the device table, the images and the panels.
#include "AppFixture.h"
#include "editor/Registry.h"
#include "model/Flags.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <sys/stat.h>

using namespace testing_support;
using app::MDIFrmMain;

// Each test writes the data files first, with WriteInitCfg, WriteStartIni, WriteStartBf or
// WriteData, and then StartMain reads them as a start-up does.
class MainLoadTest : public AppFixture {};

TEST_F(MainLoadTest, FirstStartInAnEmptyFolderLeavesThreeEmptyFilesAndNoPanel)
{
    MDIFrmMain& main = StartMain();
    for (const char* name : {"init.cfg", "start.ini", "startBf.ini"}) {
        EXPECT_TRUE(QFileInfo::exists(dataPath(name))) << name;
        EXPECT_EQ(QFileInfo(dataPath(name)).size(), 0) << name;
    }
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "USB-COM0");
    EXPECT_EQ(PanelCount(), 0);
    EXPECT_TRUE(main.Command1[MDIFrmMain::AddDeviceCmd]->isEnabled());
    EXPECT_EQ(model::CurIP, (std::array<int16_t, 4>{192, 168, 0, 1}));
    EXPECT_EQ(model::CurConnType, model::ConnUsb);
    EXPECT_TRUE(main.Timer7->isActive());
    EXPECT_EQ(main.Timer7->interval(), 1000);
}

TEST_F(MainLoadTest, RestoresTheTcpDevicesOfTheLastRunAtTheirPlaces)
{
    WriteInitCfg(3, model::ConnTcp);
    model::DeviceList table{};
    // The last two TcpEntry values are the panel's place in twips: 1500 and 3000 become 100 and
    // 200 pixels, and 4500 becomes 300, so 15 twips make a pixel here.
    table[2] = TcpEntry(127, 0, 0, 12, 1500, 3000);
    // State 1 is written but reads back as 0: the restored device starts Offline, with Connect on
    // its panel.
    table[2].State = 1;
    table[4] = SerialEntry(model::ConnRs485, 9);
    table[7] = TcpEntry(127, 0, 0, 17, 4500, 0);
    table[7].IPText = "127.9.9.9"; // the text follows the bytes at start
    WriteStartIni(table);
    WriteStartBf(model::SlotCount);

    MDIFrmMain& main = StartMain();
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "TCP/IP");
    EXPECT_EQ(PanelCount(), 2);
    ASSERT_TRUE(Panel(2) && Panel(7));
    EXPECT_EQ(Panel(2)->windowTitle(), " IP:127.0.0.12 - Offline");
    EXPECT_EQ(Panel(7)->windowTitle(), " IP:127.0.0.17 - Offline");
    EXPECT_EQ(Panel(2)->pos(), QPoint(100, 200));
    EXPECT_EQ(Panel(7)->pos(), QPoint(300, 0));
    EXPECT_EQ(Panel(2)->Label1->text(), "Connect");
    EXPECT_EQ(model::DevId[2], 2);
    EXPECT_EQ(model::DevId[7], 7);
    EXPECT_EQ(model::DeviceTable[2].State, 0);
    EXPECT_EQ(model::DeviceTable[7].IPText, "127.0.0.17");
    EXPECT_EQ(model::CurIP, (std::array<int16_t, 4>{127, 0, 0, 17}));
    EXPECT_EQ(model::DevMem[2], ImageFor(2));
    EXPECT_EQ(model::DevMem[7], ImageFor(7));
    // The RS-485 device stays in the table, without panel or image.
    EXPECT_TRUE(model::DeviceTable[4].Used);
    EXPECT_EQ(model::DevMem[4], model::DevImage{});
    EXPECT_EQ(model::DevId[4], 0);
    EXPECT_TRUE(main.Command1[MDIFrmMain::AddDeviceCmd]->isEnabled());
}

TEST_F(MainLoadTest, RestoresAnRs485BusWithEachDeviceAddressedByItsId)
{
    // On RS-485 the button shows the COM port, DevId holds each device's bus ID (7 and 12) rather
    // than its slot, the TCP/IP entry in slot 3 gets no panel, and CurIP keeps 192.168.0.1.
    WriteInitCfg(7, model::ConnRs485);
    model::DeviceList table{};
    table[0] = SerialEntry(model::ConnRs485, 7, 0, 0);
    table[1] = SerialEntry(model::ConnRs485, 12, 0, 655);
    table[3] = TcpEntry(127, 0, 0, 5);
    WriteStartIni(table);

    MDIFrmMain& main = StartMain();
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "RS485-COM7");
    EXPECT_EQ(PanelCount(), 2);
    EXPECT_EQ(Panel(0)->windowTitle(), " RS485 - ID:07 - Offline");
    EXPECT_EQ(Panel(1)->windowTitle(), " RS485 - ID:12 - Offline");
    // The top of 655 twips goes through TwipsToPx, the same conversion the panel's place takes.
    EXPECT_EQ(Panel(1)->y(), ui::TwipsToPx(655));
    EXPECT_EQ(model::DevId[0], 7);
    EXPECT_EQ(model::DevId[1], 12);
    EXPECT_EQ(model::CurIP, (std::array<int16_t, 4>{192, 168, 0, 1}));
}

TEST_F(MainLoadTest, AUsbDeviceDisablesAddDevice)
{
    // With the USB device restored Add Device is disabled, and the name stored in the table shows
    // in Label10.
    WriteInitCfg(2, model::ConnUsb);
    model::DeviceList table{};
    table[0] = SerialEntry(model::ConnUsb, 0);
    table[0].Name = "Stage left";
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    ASSERT_TRUE(Panel(0));
    EXPECT_EQ(Panel(0)->windowTitle(), " USB - Offline");
    EXPECT_EQ(Panel(0)->Label10->text(), "Stage left");
    EXPECT_FALSE(main.Command1[MDIFrmMain::AddDeviceCmd]->isEnabled());
}

TEST_F(MainLoadTest, AnUnknownConnectionTypeIsTcpInMemoryAndStaysInTheFile)
{
    // Connection type 5 becomes TCP/IP both in CurConnType and in InitCfg.ConnType, while byte 4
    // of init.cfg still holds 5 after the start.
    WriteInitCfg(4, 5);
    MDIFrmMain& main = StartMain();
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "TCP/IP");
    EXPECT_EQ(model::CurConnType, model::ConnTcp);
    EXPECT_EQ(model::InitCfg.ConnType, model::ConnTcp);
    EXPECT_EQ(ReadData("init.cfg").at(4), char(5));
}

// Damaged files of the last run: the start goes on, a bad record is a cleared
// entry and gets no panel, missing bytes read as zero.
TEST_F(MainLoadTest, DamagedFilesNeverStopTheStart)
{
    // goodRecord encodes a table with one TCP/IP device in slot 0; its first 128 bytes are that
    // device's record, 128 bytes being the size of one start.ini record (65 of them make the
    // 8320-byte file).
    const QByteArray goodRecord = devlink::EncodeDeviceTable([] {
        model::DeviceList table{};
        table[0] = TcpEntry(127, 0, 0, 2);
        return table;
    }());
    // Two copies of that record, each damaged in one place, for the cases below.
    QByteArray badText = goodRecord.left(128);
    badText[4] = char(0xFF); // address text longer than the record
    badText[5] = char(0x7F);
    QByteArray badType = goodRecord.left(128);
    badType[6 + 9 + 4] = 9; // connection type 9

    struct Case {
        const char* name;
        QByteArray initCfg;
        QByteArray startIni;
        QByteArray startBf;
        int panels;
        int16_t connType;
        int16_t comPort;
    };
    // Each case names the three files' contents and what the start must make of them: a record cut
    // short or holding a bad text or type gives no panel, while bytes past 65 records and an image
    // file too short or too long still give one.
    const QByteArray tcpCfg = QByteArray::fromHex("0300000002 00");
    const Case cases[] = {
        {"init.cfg of one byte", QByteArray::fromHex("05"), {}, {}, 0, model::ConnUsb, 5},
        {"init.cfg of two bytes", QByteArray::fromHex("0700"), {}, {}, 0, model::ConnUsb, 7},
        {"init.cfg text running past the end",
         QByteArray::fromHex("0300ffff4142"),
         {},
         {},
         0,
         model::ConnUsb,
         3},
        {"init.cfg followed by junk",
         QByteArray::fromHex("0900000001 00 deadbeef"),
         {},
         {},
         0,
         model::ConnRs485,
         9},
        {"start.ini of one record", tcpCfg, goodRecord.left(128), {}, 1, model::ConnTcp, 3},
        {"start.ini cut inside a record", tcpCfg, goodRecord.left(40), {}, 0, model::ConnTcp, 3},
        {"start.ini record with a bad text", tcpCfg, badText, {}, 0, model::ConnTcp, 3},
        {"start.ini record with a bad type", tcpCfg, badType, {}, 0, model::ConnTcp, 3},
        {"start.ini longer than 65 records",
         tcpCfg,
         goodRecord + QByteArray(5000, 'x'),
         {},
         1,
         model::ConnTcp,
         3},
        {"startBf.ini cut inside an image", tcpCfg, goodRecord, QByteArray(100, 7), 1, model::ConnTcp, 3},
        {"startBf.ini far too long", tcpCfg, goodRecord, QByteArray(300000, 7), 1, model::ConnTcp, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins from ResetAllState and rewrites all three files, so nothing from the
        // case before can leak in.
        model::ResetAllState();
        WriteData("init.cfg", c.initCfg);
        WriteData("start.ini", c.startIni);
        WriteData("startBf.ini", c.startBf);
        StartMain();
        EXPECT_EQ(PanelCount(), c.panels);
        EXPECT_EQ(model::CurConnType, c.connType);
        EXPECT_EQ(model::InitCfg.ComPort, c.comPort);
        // A rejected record must leave slot 0 unused, not half filled.
        if (c.panels == 0) {
            EXPECT_FALSE(model::DeviceTable[0].Used);
        }
        // The window is destroyed before the next case starts another one.
        window.reset();
    }
    // A short image file: the bytes it holds, zeros after them.
    WriteData("init.cfg", tcpCfg);
    WriteData("start.ini", goodRecord);
    WriteData("startBf.ini", QByteArray(100, 7));
    model::ResetAllState();
    StartMain();
    // The file holds 100 bytes: Mem[99] is the 7 read from it, Mem[100] is zero.
    EXPECT_EQ(model::DevMem[0].Mem[99], 7);
    EXPECT_EQ(model::DevMem[0].Mem[100], 0);
}

TEST_F(MainLoadTest, NamedPipesAsTheFilesOfTheLastRunReadAsBadFiles)
{
    // Named pipes stand at all three names; the start must still return, read them as bad files
    // (no panel, USB-COM0) and leave start.ini a pipe.
    for (const char* name : {"init.cfg", "start.ini", "startBf.ini"})
        ASSERT_EQ(mkfifo(QFile::encodeName(dataPath(name)).constData(), 0600), 0) << name;
    MDIFrmMain& main = StartMain(); // returns: no open waits for a writer
    EXPECT_EQ(PanelCount(), 0);
    EXPECT_EQ(main.Command1[MDIFrmMain::ConnectionCmd]->text(), "USB-COM0");
    EXPECT_TRUE(QFileInfo(dataPath("start.ini")).exists());
    EXPECT_FALSE(QFileInfo(dataPath("start.ini")).isFile()); // left as it was
}

TEST_F(MainLoadTest, PanelPlacesOutsideTheWindowAreBroughtInside)
{
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    // The places are in twips, far outside the window; every panel must end up inside it, yet
    // DeviceTable keeps the values as read.
    table[1] = TcpEntry(127, 0, 0, 11, 3.0e9f, -7.0e7f); // far right, above the top
    table[2] = TcpEntry(127, 0, 0, 12, 1500, 9.0e5f);    // far below
    table[3] = TcpEntry(127, 0, 0, 13, -3.0e38f, 1500);  // far left, beyond any int
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    ASSERT_EQ(PanelCount(), 3);
    for (int slot : {1, 2, 3}) {
        SCOPED_TRACE(slot);
        const QRect place = Panel(slot)->geometry();
        EXPECT_GE(place.left(), 0);
        EXPECT_GE(place.top(), 0);
        EXPECT_LE(place.right(), main.width());
        EXPECT_LE(place.bottom(), main.height());
    }
    // Slot 1 is pulled to the top, slot 2 keeps its 1500 twips as x 100, and slot 3 goes to x 0
    // while its 1500 twips give y 100.
    EXPECT_EQ(Panel(1)->y(), 0);
    EXPECT_EQ(Panel(2)->x(), 100);
    EXPECT_EQ(Panel(3)->pos(), QPoint(0, 100));
    EXPECT_EQ(model::DeviceTable[1].WinLeft, 3.0e9f); // kept as read until the next save
    EXPECT_EQ(model::DeviceTable[2].WinTop, 9.0e5f);
}

// On a screen smaller than an editor the window opens maximised: panels are
// placed against the area as it shows, not against the window's first size.
TEST_F(MainLoadTest, RestoredPanelsLieInsideTheDeviceAreaOnASmallScreen)
{
    WriteInitCfg(0, model::ConnTcp);
    model::DeviceList table{};
    for (int slot = 0; slot < 15; ++slot)
        table[slot] = TcpEntry(127, 0, 0, uint8_t(slot + 2), float(slot * 1000), float(slot * 900));
    WriteStartIni(table);
    MDIFrmMain& main = StartMain();
    // The test requires a screen narrower than a hosted editor, then waits until the window's
    // frame fits the screen before looking at the panels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QSize screen = main.screen()->availableGeometry().size();
    ASSERT_GT(editor::HostedEditorSize().width(), screen.width());
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.frameGeometry().width() <= screen.width(); }));
    ASSERT_EQ(PanelCount(), 15);
    // The area shows its scroll bars while a panel reaches past it, and
    // takes them away a moment after the last one is inside.
    const QWidget* viewport = main.DeviceArea()->viewport();
    // Lists the slots whose panel is not wholly inside the viewport, for the failure message.
    const auto outside = [&] {
        QStringList names;
        for (int slot = 0; slot < 15; ++slot)
            if (!viewport->rect().contains(Panel(slot)->geometry()))
                names << QString::number(slot);
        return names.join(' ').toStdString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return outside().empty(); })) << "past the area: " << outside();
    // Slot 14 is pulled back until its right edge meets the viewport's, while DeviceTable still
    // holds its 14000 twips.
    EXPECT_EQ(Panel(14)->x(), viewport->width() - Panel(14)->width()); // as far right as it fits
    EXPECT_EQ(model::DeviceTable[14].WinLeft, 14000);                  // kept as read until the next save
}
