// The COM-port search against simulated processors on pseudo-terminals that
// stand behind ports/COMn of the data folder.
#include "PtyBus.h"
#include "SystemFixture.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/ModRxTx.h"
#include "link/windows/FrmSearchCom.h"
#include "model/Globals.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using devlink::FrmSearchCom;
using testing_support::SystemFixture;

namespace {

class SearchComTest : public SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        QDir(dataDir()).mkpath("ports");
        QDir(dataDir()).mkpath("nodev");
        // Only the ports a test maps exist, whatever this machine has.
        comm::CommSettings().dataFolder = dataDir();
        comm::CommSettings().deviceFolder = dataPath("nodev");
        ASSERT_EQ(devlink::SerialLink().SerialInit(13, 32), 0);
    }

    std::string port(int n) { return dataPath(QStringLiteral("ports/COM%1").arg(n)).toStdString(); }

    void addUsb(int n) { buses.push_back(sim::PtyBus::usb(std::make_shared<sim::Station>(), port(n))); }
    // A port that opens but has no USB processor behind it: an RS-485
    // processor that answers only its own ID.
    void addBus(int n) { buses.push_back(sim::PtyBus::rs485({5}, port(n))); }

    void search(bool identify)
    {
        FrmSearchCom window(identify);
        EXPECT_EQ(window.ProgressBar1->maximum(), 32);
        EXPECT_EQ(window.Label1->text(), "Searching COM connected to device.....");
        window.Timer1_Timer();
        EXPECT_FALSE(window.Timer1->isActive());
    }

    std::vector<std::unique_ptr<sim::PtyBus>> buses;
};

TEST_F(SearchComTest, IdentifyModeFindsThePortOfTheFirstProcessorThatAnswers)
{
    addBus(2);
    addUsb(4);
    addUsb(6);
    messages->expect("COM 4", "Search COM");
    search(true);
    EXPECT_TRUE(model::PortFound);
    EXPECT_EQ(model::FoundPort, 4);
    EXPECT_EQ(model::PortName, "COM4");
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Information);
    // The bus on COM2 was asked twice; COM6 was never tried.
    EXPECT_EQ(buses[0]->log().entries().size(), 2u);
    EXPECT_EQ(buses[2]->log().entries().size(), 0u);
    const sim::Frame frame = buses[1]->log().entries().at(0).received;
    EXPECT_EQ(frame, (sim::Frame{0xF0, 0x46, 0, 0x39, 0, 0, 0, 0, 0, 0, 0, 1, 0xF7}));
    // The port found stays open for the link.
    EXPECT_TRUE(devlink::SerialLink().SerialIsOpen());
}

TEST_F(SearchComTest, AProcessorThatAnswersOnlyTheSecondFrameIsFound)
{
    addUsb(1);
    buses[0]->station().addFault(*sim::FaultRule::parse("drop@1"));
    messages->expect("COM 1", "Search COM");
    search(true);
    EXPECT_EQ(model::FoundPort, 1);
    EXPECT_EQ(buses[0]->log().entries().size(), 2u);
}

TEST_F(SearchComTest, ListModeListsEveryPortThatOpensAndTakesTheLowest)
{
    addBus(7);
    addUsb(3);
    messages->expect("Found:\r\nCOM3\r\nCOM7", "Search COM");
    search(false);
    EXPECT_TRUE(model::PortFound);
    EXPECT_EQ(model::FoundPort, 3);
    // List mode addresses nobody.
    EXPECT_EQ(buses[0]->log().entries().size() + buses[1]->log().entries().size(), 0u);
}

TEST_F(SearchComTest, NothingFoundShowsNothingAndLeavesPortFoundFalse)
{
    addBus(9); // opens, but no processor answers address 0
    model::PortFound = true;
    search(true);
    EXPECT_FALSE(model::PortFound);

    buses.clear();
    QDir(dataPath("ports")).removeRecursively();
    model::PortFound = true;
    search(false);
    EXPECT_FALSE(model::PortFound);
    EXPECT_TRUE(messages->messages().empty());
}

TEST_F(SearchComTest, TxCheckDevKeepsTheReplyButAcceptsOnlyTheIdentifyMark)
{
    addUsb(5);
    ASSERT_EQ(devlink::SerialLink().SerialOpen("COM5", 57600), 0);
    FrmSearchCom window(true);
    window.Timer1->stop();
    uint8_t id = 0;
    uint8_t identify = 0x39;
    EXPECT_TRUE(window.TxCheckDev(identify, id));
    EXPECT_EQ(devlink::RxBuf[10], 0x46);
    // A reply arrives for another command too and lands in RxBuf, but never
    // counts as found.
    uint8_t status = 0x12;
    devlink::RxBuf.fill(0);
    EXPECT_FALSE(window.TxCheckDev(status, id));
    EXPECT_EQ(devlink::RxBuf[3], 0x12);
    // A garbled identify answer without the mark does not count.
    buses[0]->station().addFault(*sim::FaultRule::parse("garble=content"));
    EXPECT_FALSE(window.TxCheckDev(identify, id));
}

} // namespace
