// The network scan window against simulated processors on loopback addresses:
// the PC stands at 127.0.0.50, processors answer at 127.0.0.11 and .15, and
// 127.0.0.13 accepts connections but never answers a frame.
#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/windows/FrmScan.h"
#include "model/DefaultProgram.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using devlink::FrmScan;
using testing_support::SystemFixture;

namespace {

class ScanTest : public SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // The window reads the local address when it is built, so this must run before any FrmScan
        // is constructed; a test that wants another address calls useLocalAddress again before
        // building its window.
        useLocalAddress("127.0.0.50");
    }

    void useLocalAddress(const QString& address)
    {
        // The setting holds a function rather than a list, so the lambda replaces it and every
        // later query returns just this one address, captured by value.
        comm::CommSettings().localAddresses = [address] { return QStringList{address}; };
    }

    // Two processors and a silent host, all on one port that stands for 1001.
    void startProcessors()
    {
        // Port 0 lets the first server take any free port; the other two then bind that same port
        // on their own loopback addresses, so a single tcpPort reaches all three hosts.
        first = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.0.11", 0);
        const uint16_t port = first->port();
        second = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.0.15", port);
        auto mute = std::make_shared<sim::Station>();
        mute->addFault(*sim::FaultRule::parse("silent"));
        silent = std::make_unique<sim::TcpServer>(mute, "127.0.0.13", port);
        // The scan connects on this port, so it must match the port the first server actually got.
        comm::CommSettings().tcpPort = port;
    }

    // Scans 127.0.0.from..to and waits for the answers to be listed.
    void scan(FrmScan& window, int from, int to)
    {
        // Boxes 0..3 hold the start address and 4..7 the end; only the last octets are written,
        // because the end's first three octets copy the start's.
        window.Text1[3]->setText(QString::number(from));
        window.Text1[7]->setText(QString::number(to));
        // The scan runs asynchronously: Command2[1] is disabled while it runs, and the assert
        // proves the scan really started.
        window.Command1_Click();
        ASSERT_FALSE(window.Command2[1]->isEnabled());
        QElapsedTimer waited;
        waited.start();
        // Events are processed in steps of up to 50 ms until the button is enabled again, which
        // marks the end of the scan, or until 10 s have passed.
        while (!window.Command2[1]->isEnabled() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // A scan that is still running after 10 s fails the test here, so later checks never read
        // a half-filled list.
        ASSERT_TRUE(window.Command2[1]->isEnabled());
    }

    QStringList listed(const FrmScan& window)
    {
        // Copies the list texts in display order, so they can be compared with a QStringList.
        QStringList lines;
        for (int i = 0; i < window.List1->count(); ++i)
            lines << window.List1->item(i)->text();
        return lines;
    }

    // The servers live as long as the fixture, so the hosts keep answering for the whole test.
    std::unique_ptr<sim::TcpServer> first, second, silent;
};

TEST_F(ScanTest, OpensOnTheLocalNetworkFromHostOneTo254AndMirrorsTheFirstOctets)
{
    // The defaults come from the local address: start and end share its first three octets, and
    // the host range runs from 1 to 254.
    FrmScan window;
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.windowTitle(), "Search device(s)");
    EXPECT_EQ(window.Label3->text(), "127.0.0.50");
    const QStringList expected{"127", "0", "0", "1", "127", "0", "0", "254"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(window.Text1[k]->text(), expected[k]) << k;
    EXPECT_TRUE(window.Label1->isHidden());

    // Editing one of the start's first three octets copies it into the end box four places later,
    // here box 1 into box 5.
    window.Text1[1]->setText("10");
    EXPECT_EQ(window.Text1[5]->text(), "10");
    window.Text1[3]->setText("7");
    EXPECT_EQ(window.Text1[7]->text(), "254"); // the last octets are independent
    // The end's first three octets can only change through the start boxes.
    EXPECT_TRUE(window.Text1[4]->isReadOnly());
}

TEST_F(ScanTest, RangeAcceptsOnlyWholeNumbersWithinTheLimits)
{
    struct Case {
        std::array<QString, 8> boxes;
        QStringList hosts; // empty: refused
    };
    // Builds the eight boxes with the start's first three octets repeated for the end, as the
    // window keeps them.
    const auto boxes = [](QString a, QString b, QString c, QString from, QString to) {
        return std::array<QString, 8>{a, b, c, from, a, b, c, to};
    };
    // A range is accepted only when from is below to, and it lists every host from..to inclusive.
    // The first octet must lie in 1..254, the middle octets in 0..254 and the last in 1..254.
    // Signs, exponents, spaces, empty boxes, stray dots and digits of other scripts are refused,
    // while leading zeros are read as numbers ("010" gives 10).
    const Case cases[] = {
        {boxes("127", "0", "0", "20", "21"), {"127.0.0.20", "127.0.0.21"}},
        {boxes("127", "0", "00", "010", "11"), {"127.0.0.10", "127.0.0.11"}}, // numbers, not texts
        {boxes("127", "254", "254", "1", "2"), {"127.254.254.1", "127.254.254.2"}},
        {boxes("127", "0", "0", "20", "20"), {}}, // a range of one host
        {boxes("127", "0", "0", "21", "20"), {}},
        {boxes("255", "0", "0", "1", "2"), {}},
        {boxes("0", "0", "0", "1", "2"), {}},
        {boxes("127", "255", "0", "1", "2"), {}},
        {boxes("127", "0", "255", "1", "2"), {}},
        {boxes("127", "0", "0", "0", "2"), {}},
        {boxes("127", "0", "0", "1", "255"), {}},
        {boxes("127", "-1", "0", "1", "2"), {}},
        {boxes("127", "1e2", "0", "1", "2"), {}},
        {boxes("127", " 5", "0", "1", "2"), {}},
        {boxes("127", "0", "0", "1 ", "2"), {}},
        {boxes("127", "0", "0", "+1", "2"), {}},
        {boxes("127", "0", "", "1", "2"), {}},
        {boxes("127", "0.", "0", "1", "2"), {}},
        {boxes("127", "0", "0", "1", "٣"), {}}, // a digit of another script
    };
    for (const Case& c : cases) {
        // ScanRange is static and returns no value for a refused range.
        const auto hosts = FrmScan::ScanRange(c.boxes);
        if (c.hosts.isEmpty())
            EXPECT_FALSE(hosts.has_value())
                << c.boxes[0].toStdString() << "." << c.boxes[1].toStdString() << "."
                << c.boxes[2].toStdString() << "." << c.boxes[3].toStdString();
        else
            EXPECT_EQ(hosts.value_or(QStringList{}), c.hosts) << c.boxes[3].toStdString();
    }
}

TEST_F(ScanTest, ARefusedRangeScansNothing)
{
    startProcessors();
    FrmScan window;
    window.Text1[1]->setText("-1");
    // The bad octet -1 is refused before any connection is made, so neither processor counts a
    // frame and the start button stays usable.
    messages->expect("Wrong IP address", "Scan");
    window.Command1_Click();
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(window.Command2[1]->isEnabled());
    EXPECT_EQ(first->station().framesReceived() + second->station().framesReceived(), 0u);
}

TEST_F(ScanTest, ThePcAtTheLoopbackAddressIsRefused)
{
    useLocalAddress("127.0.0.1");
    FrmScan window;
    messages->expect("IP address not correct");
    window.Command1_Click();
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::None);
    EXPECT_TRUE(window.Label1->isHidden());
}

TEST_F(ScanTest, ListsTheHostsThatAnswerTheIdentifyFrame)
{
    startProcessors();
    FrmScan window;
    scan(window, 10, 20);
    // Hosts are listed in address order, and HostTable holds them in the same order.
    EXPECT_EQ(listed(window), (QStringList{"127.0.0.11", "127.0.0.15"}));
    EXPECT_EQ(window.HostTable()[0], "127.0.0.11");
    EXPECT_EQ(window.HostTable()[1], "127.0.0.15");
    EXPECT_TRUE(window.Label1->isHidden());
    EXPECT_TRUE(window.Frame3->isEnabled());
    // The silent host was probed under number 1 and the next host reused it.
    ASSERT_EQ(silent->log().entries().size(), 1u);
    // Byte 2 of the frame sent to the silent host is 1, and byte 3 is 0x39, the identify value
    // that the COM search tests also use. Host .15 received the same number 1, so a host that gave
    // no answer did not use up its number.
    EXPECT_EQ(silent->log().entries()[0].received[2], 1);
    EXPECT_EQ(silent->log().entries()[0].received[3], 0x39);
    ASSERT_EQ(second->log().entries().size(), 1u);
    EXPECT_EQ(second->log().entries()[0].received[2], 1);
}

TEST_F(ScanTest, NoAnsweringHostSaysDeviceNotFound)
{
    startProcessors();
    FrmScan window;
    // Each scan shows its own message, so an expectation is queued before each one.
    messages->expect("Device not Found", "Scan Device");
    scan(window, 1, 9); // nothing listens there
    messages->expect("Device not Found", "Scan Device");
    // A host that accepts the connection but never answers does not count as found.
    scan(window, 12, 14); // only the silent host accepts
    EXPECT_EQ(window.List1->count(), 0);
}

TEST_F(ScanTest, AddFillsFreeSlotsWithTheFactoryPresetAndSkipsKnownAddresses)
{
    startProcessors();
    model::DeviceTable[0].Used = true;
    model::DeviceTable[0].IPText = "127.0.0.2";
    model::DeviceTable[2].Used = true;
    // Slot 1 is filled with 0xAA so the test can prove that adding overwrites its memory with the
    // factory program.
    model::DevMem[1].Mem.fill(0xAA);
    FrmScan window;
    scan(window, 10, 20);

    messages->expect("Please select an IP device", "Add device to project");
    // With nothing selected the window shows a message and stays open (result 0), and no slot is
    // taken.
    window.Command2_Click(1);
    EXPECT_EQ(window.result(), 0); // still open
    EXPECT_FALSE(model::DeviceTable[1].Used);

    window.List1->selectAll();
    window.Command2_Click(1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The hosts take the free slots in list order (.11 goes to 1, .15 to 3), passing over slots 0
    // and 2, which are in use. Each new slot gets the factory preset and a scan mark, and DevId
    // equals its slot.
    for (int slot : {1, 3}) {
        const model::DeviceEntry& e = model::DeviceTable[slot];
        EXPECT_TRUE(e.Used);
        EXPECT_EQ(e.ID, 255);
        EXPECT_EQ(e.ConnType, model::ConnTcp);
        EXPECT_EQ(e.State, 0);
        EXPECT_EQ(e.Name, "no-name");
        EXPECT_TRUE(model::ScanFound[slot]);
        EXPECT_EQ(model::DevId[slot], slot);
        EXPECT_TRUE(std::equal(model::DefaultProgram.begin(), model::DefaultProgram.end(),
                               model::DevMem[slot].Mem.begin()));
    }
    EXPECT_EQ(model::DeviceTable[1].IPText, "127.0.0.11");
    EXPECT_EQ(model::DeviceTable[3].IPText, "127.0.0.15");
    EXPECT_EQ(model::DeviceTable[3].IP, (std::array<uint8_t, 4>{127, 0, 0, 15}));
    // CurIP ends on the last host that was added.
    EXPECT_EQ(model::CurIP, (std::array<int16_t, 4>{127, 0, 0, 15}));
    // A slot that was already in use gets no scan mark.
    EXPECT_FALSE(model::ScanFound[0]);

    // A second window: both addresses are known now, nothing is added.
    FrmScan again;
    scan(again, 10, 20);
    again.List1->selectAll();
    again.Command2_Click(1);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_FALSE(model::DeviceTable[4].Used);
    // Nothing new was added, and afterwards no scan mark is left set, including the marks from the
    // first window.
    EXPECT_TRUE(std::none_of(model::ScanFound.begin(), model::ScanFound.end(), [](bool f) { return f; }));
}

TEST_F(ScanTest, AFullTableStopsAddingWithAMessage)
{
    startProcessors();
    // Only slot 40 is free, so the first host fills it and the second finds the table full.
    for (int slot = 0; slot < model::SlotCount; ++slot)
        model::DeviceTable[slot].Used = slot != 40;
    FrmScan window;
    scan(window, 10, 20);
    window.List1->selectAll();
    messages->expect("Already 64 devices inserted", "Add Device");
    window.Command2_Click(1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(model::DeviceTable[40].IPText, "127.0.0.11");
    EXPECT_TRUE(model::ScanFound[40]);
    // The full table is reported with a message, yet the dialog is still accepted and DialogSlot
    // ends at 255.
    EXPECT_EQ(window.DialogSlot, 255);
}

TEST_F(ScanTest, CancelClearsTheMarks)
{
    model::ScanFound[7] = true;
    FrmScan window;
    // Cancel rejects the dialog and clears the scan marks that were set before it opened.
    window.Command2_Click(0);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(model::ScanFound[7]);

    // Closed by its close button or Escape: the same.
    model::ScanFound[3] = true;
    FrmScan closed;
    closed.show();
    // Closing the window the normal way clears the marks just as Cancel does.
    closed.close();
    EXPECT_FALSE(model::ScanFound[3]);
}

} // namespace
