// The network settings dialog against a connected simulated processor.
#include "../DialogFixture.h"
#include "link/DeviceIdentity.h"
#include "link/windows/Frm_ID_IP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using devlink::Frm_ID_IP;
using devlink::NetDHCP;
using devlink::NetID;
using devlink::NetIP;

namespace {

using testing_support::DropAt;

// The slot the dialog edits, through model::PanelDev and the Net* tables.
constexpr int Slot = 4;

class IdIpTest : public testing_support::DialogFixture {
protected:
    // Fills in a known identity so that the dialog can show it without a connected processor.
    void SetUp() override
    {
        DialogFixture::SetUp();
        model::PanelDev = Slot;
        NetIP[Slot] = {127, 168, 0, 20};
        NetID[Slot] = 3;
        NetDHCP[Slot] = 0;
        devlink::DevMAC[Slot] = "02.56.4D.00.00.01";
    }
};

// The expected frame: command 0x1C to Slot with eight data bytes.
sim::Frame SetNet(std::array<uint8_t, 8> data)
{
    return sim::makeFrame(Slot, 0x1C, data);
}

TEST_F(IdIpTest, ShowsTheReportedIdentity)
{
    Frm_ID_IP dialog;
    EXPECT_EQ(dialog.windowTitle(), "Configure ID-RS485 and IP Address");
    EXPECT_EQ(dialog.Label2->text(), "MAC = 02.56.4D.00.00.01");
    EXPECT_EQ(dialog.Label5->text(), "Current IP = 127.168.0.20");
    EXPECT_EQ(dialog.Label4->text(), "Current ID = 3");
    // The first octet offers 224 values, the last octet 256 and the ID 65.
    EXPECT_EQ(dialog.Combo5->count(), 224);
    EXPECT_EQ(dialog.Combo4->count(), 256);
    EXPECT_EQ(dialog.Combo1->count(), 65);
    EXPECT_EQ(dialog.Combo5->currentText(), "127");
    EXPECT_EQ(dialog.Combo4->currentText(), "20");
    EXPECT_EQ(dialog.Combo1->currentText(), "3");
    EXPECT_TRUE(dialog.Frame14->isEnabled());
    // Ticking Check1 disables Frame14, which holds the address combos.
    dialog.Check1->click();
    EXPECT_FALSE(dialog.Frame14->isEnabled());
}

TEST_F(IdIpTest, IndexZeroOfTheIdAndTheOuterOctetsBecomesOne)
{
    // Index 0 of the ID, first-octet and last-octet combos is raised to 1, while the middle octets
    // may stay at 0. The labels still show the stored zeros.
    NetIP[Slot] = {0, 0, 0, 0};
    NetID[Slot] = 0;
    Frm_ID_IP dialog;
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    EXPECT_EQ(dialog.Combo5->currentIndex(), 1);
    EXPECT_EQ(dialog.Combo6->currentIndex(), 0);
    EXPECT_EQ(dialog.Combo7->currentIndex(), 0);
    EXPECT_EQ(dialog.Combo4->currentIndex(), 1);
    EXPECT_EQ(dialog.Label5->text(), "Current IP = 0.0.0.0");
    EXPECT_EQ(dialog.Label4->text(), "Current ID = 0");

    // Chosen by the user: the same rule.
    dialog.Combo4->setCurrentIndex(7);
    // The same raise applies when the user picks index 0.
    dialog.Combo4->setCurrentIndex(0);
    EXPECT_EQ(dialog.Combo4->currentIndex(), 1);
}

TEST_F(IdIpTest, OkSendsBothItemsAsPairsWithTheirPausesAndTheProcessorTakesThem)
{
    connectProcessor(Slot, "127.0.0.21");
    Frm_ID_IP dialog;
    dialog.Combo1->setCurrentIndex(9);
    dialog.Combo5->setCurrentIndex(127);
    dialog.Combo6->setCurrentIndex(1);
    dialog.Combo7->setCurrentIndex(2);
    dialog.Combo4->setCurrentIndex(30);
    dialog.Command1->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Each item is sent twice: byte 6 is 1 in the first frame and 0 in the second, and byte 7 is 0
    // for the ID item and 1 for the address item. A combo's index equals its value here, so index
    // 127 gives octet 127.
    EXPECT_EQ(framesSinceConnect(), (std::vector<sim::Frame>{
                                        SetNet({9, 0, 0, 0, 0, 0, 1, 0}),
                                        SetNet({9, 0, 0, 0, 0, 0, 0, 0}),
                                        SetNet({127, 1, 2, 30, 0, 0, 1, 1}),
                                        SetNet({127, 1, 2, 30, 0, 0, 0, 1}),
                                    }));
    // A pause of 30 follows the first frame of each pair and a pause of 1000 follows the second.
    EXPECT_EQ(pausesSinceConnect(), (std::vector<int>{30, 1000, 30, 1000}));
    EXPECT_EQ(NetID[Slot], 9);
    EXPECT_EQ(NetIP[Slot], (std::array<int16_t, 4>{127, 1, 2, 30}));
    // The processor now reports the new identity.
    const auto identity = station().with([](sim::Processor& p) { return p.identity; });
    EXPECT_EQ(identity.rs485Id, 9);
    EXPECT_EQ(identity.ip, (std::array<uint8_t, 4>{127, 1, 2, 30}));
}

TEST_F(IdIpTest, DhcpOnStillSendsTheCurrentOctets)
{
    connectProcessor(Slot, "127.0.0.21", [](sim::Processor& p) {
        // Byte 28 of the processor's memory is the DHCP switch.
        p.at(28) = 1; // DHCP on
        p.identity.ip = {127, 168, 0, 20};
    });
    Frm_ID_IP dialog;
    EXPECT_FALSE(dialog.Frame14->isEnabled());
    dialog.Command1->click();
    const auto frames = framesSinceConnect();
    ASSERT_EQ(frames.size(), 4u);
    // With DHCP on, the address frame still carries the current octets, with byte 4 set to 1.
    EXPECT_EQ(frames[2], SetNet({127, 168, 0, 20, 1, 0, 1, 1}));
    EXPECT_EQ(NetDHCP[Slot], 1);
    EXPECT_EQ(station().memory(28, 1).at(0), 1);
}

TEST_F(IdIpTest, AFailedFirstFrameKeepsTheDialogOpenWithIdAndIpAlreadyStored)
{
    connectProcessor(Slot, "127.0.0.21");
    // The fault drops the next frame the processor receives, which is the dialog's first frame.
    station().addFault(DropAt(station().framesReceived() + 1));
    Frm_ID_IP dialog;
    dialog.Combo1->setCurrentIndex(12);
    dialog.Check1->click();
    messages->expect("Device @ IP:127.0.0.21 will be disconnected", "Communication problem");
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), 0); // still open
    // The new ID is already stored when the frame fails, but NetDHCP keeps 0 even though the box
    // was ticked. No pause was recorded, so the failure stops everything before the first pause.
    EXPECT_EQ(NetID[Slot], 12);
    EXPECT_EQ(NetDHCP[Slot], 0);
    EXPECT_TRUE(pausesSinceConnect().empty());
}

TEST_F(IdIpTest, ADisconnectedDeviceIsRefusedAndNothingIsStored)
{
    // The slot is in use but its State is 0, so it counts as not connected.
    model::DeviceTable[Slot].Used = true; // State 0: not connected
    Frm_ID_IP dialog;
    dialog.Combo1->setCurrentIndex(12);
    messages->expect("The device is not connected: nothing was changed", "Configure ID-RS485 and IP Address");
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(NetID[Slot], 3);
    EXPECT_EQ(NetIP[Slot], (std::array<int16_t, 4>{127, 168, 0, 20}));
    // Nothing was ever connected, so the whole pause log is checked, not only the part since a
    // connect.
    EXPECT_TRUE(pauses->pauses().empty());

    dialog.Command2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
