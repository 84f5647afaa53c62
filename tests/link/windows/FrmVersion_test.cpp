// The "About" window and the setup-mode dialog of the current device.
#include "../DialogFixture.h"
#include "link/DeviceIdentity.h"
#include "link/windows/FrmVersion.h"
#include "link/windows/FrmWallPanel.h"
#include "model/DevRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using devlink::FrmVersion;
using devlink::FrmWallPanel;

namespace {

// Fixture for the About and setup windows: each test makes slot 2 the current device, which both
// windows read when they are built.
class VersionTest : public testing_support::DialogFixture {
protected:
    static constexpr int Slot = 2;
    void SetUp() override
    {
        DialogFixture::SetUp();
        model::CurDev = Slot;
    }
};

TEST_F(VersionTest, ANeverConnectedDeviceShowsTheFixedDefaults)
{
    // The slot never connected, so every label shows fixed text, and the UID and MAC labels carry
    // no value.
    FrmVersion window;
    EXPECT_EQ(window.windowTitle(), "About");
    EXPECT_EQ(window.Label2->text(), "V1.0");
    EXPECT_EQ(window.Label3->text(), "V1.0.1");
    EXPECT_EQ(window.Label4->text(), "V1.1.1");
    EXPECT_EQ(window.Label5->text(), "Velmora");
    EXPECT_EQ(window.Label6->text(), "UID = ");
    EXPECT_EQ(window.Label8->text(), "");
}

TEST_F(VersionTest, ShowsWhatTheConnectedProcessorReported)
{
    // connectProcessor lets a test change the simulated processor's identity before it connects.
    connectProcessor(Slot, "127.0.0.23", [](sim::Processor& p) {
        p.identity.fwMajor = 12;
        p.identity.fwMinor = 3;
        p.identity.dsp = {1, 0, 7};
    });
    FrmVersion window;
    // The firmware label is built as V<major>.<minor> and the DSP label from its three parts,
    // while Label4 keeps its default.
    EXPECT_EQ(window.Label2->text(), "V12.3");
    EXPECT_EQ(window.Label3->text(), "V1.0.7");
    EXPECT_EQ(window.Label4->text(), "V1.1.1");
    EXPECT_EQ(window.Label6->text(), "UID = 564D52001337202612140001");
    EXPECT_EQ(window.Label8->text(), "02.56.4D.00.00.01");
}

TEST_F(VersionTest, SetupModeOpensClampedAndSendsTheChoice)
{
    // Byte 49 of the processor's memory holds the setup mode, and it is stored without change when
    // the processor connects.
    connectProcessor(Slot, "127.0.0.23", [](sim::Processor& p) { p.at(49) = 5; });
    EXPECT_EQ(model::DevRec[Slot].WallPanelMode, 5.0); // as the processor reported it
    FrmWallPanel dialog;
    EXPECT_EQ(dialog.windowTitle(), "USB/RS485 Setup");
    EXPECT_EQ(dialog.Combo1->itemText(0), "USB/RS485 Manual ");
    // Opening the dialog clamps the out-of-range 5 into the combo's range as index 1, and writes
    // 1.0 back into DevRec.
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    EXPECT_EQ(model::DevRec[Slot].WallPanelMode, 1.0);

    dialog.Combo1->setCurrentIndex(0);
    dialog.Command1[0]->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model::DevRec[Slot].WallPanelMode, 0.0);
    // Choosing index 0 sends a single frame with command 0x3C and no data, and the processor's
    // byte 49 becomes 0.
    EXPECT_EQ(framesSinceConnect(), (std::vector<sim::Frame>{sim::makeFrame(Slot, 0x3C, {})}));
    EXPECT_EQ(station().memory(49, 1).at(0), 0);
}

TEST_F(VersionTest, SetupModeIsRefusedOnADisconnectedDevice)
{
    model::DevRec[Slot].WallPanelMode = 0;
    FrmWallPanel dialog;
    dialog.Combo1->setCurrentIndex(1);
    // On a disconnected device OK shows this message, leaves the dialog open and stores nothing;
    // Cancel then rejects it.
    messages->expect("The device is not connected: nothing was changed", "USB/RS485 Setup");
    dialog.Command1[0]->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(model::DevRec[Slot].WallPanelMode, 0.0);
    dialog.Command1[1]->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
