// Showing and arranging device panels, and the connection-type switch.
#include "../PanelHost.h"
#include "SystemFixture.h"
#include "link/windows/FrmDevice.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "ui/Twips.h"

using namespace testing_support;
using devlink::DevPanel;
using ui::MsgAnswer;

class DeviceWindowsTest : public SystemFixture {
protected:
    void TearDown() override
    {
        // The host and its panels are destroyed first, while the fixture that
        // SystemFixture::TearDown takes down is still in place.
        host.reset();
        SystemFixture::TearDown();
    }
    void AddPanel(int slot)
    {
        // ShowDevice is called for a slot that is marked Used first.
        model::DeviceTable[slot].Used = true;
        devlink::ShowDevice(slot);
    }
    // Each test gets a fresh host, so the subwindow counts start from zero.
    std::unique_ptr<PanelHost> host = std::make_unique<PanelHost>();
};

TEST_F(DeviceWindowsTest, ShowDeviceMakesOnePanelPerSlotAtTheStandardSize)
{
    AddPanel(3);
    devlink::FrmDevice* panel = DevPanel[3];
    ASSERT_TRUE(panel);
    // The standard panel is 3450 by 615 twips, converted to pixels; a new panel opens at the top
    // left of the area.
    EXPECT_EQ(panel->size(), QSize(ui::TwipsToPx(3450), ui::TwipsToPx(615)));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_FALSE(panel->ProgressBar1->isVisible());
    EXPECT_EQ(model::NewPanelDev, 3);
    // A second ShowDevice for the same slot reuses its panel: the pointer is unchanged and there
    // is still one subwindow.
    devlink::ShowDevice(3);
    EXPECT_EQ(DevPanel[3], panel);
    EXPECT_EQ(host->area.subWindowList().size(), 1);
}

TEST_F(DeviceWindowsTest, ArrangePutsUsedSlotsInColumnsOfSixteen)
{
    for (int slot : {0, 1, 2, 5})
        AddPanel(slot);
    // Slot 9 is Used but has no panel, and the positions below show it takes no row.
    model::DeviceTable[9].Used = true; // no panel: takes no place
    devlink::ArrangeDeviceWindows();
    // Twips of the standard panel, 655 apart in rows and 3490 in columns,
    // to the nearest whole pixel.
    const auto at = [](double left, double top) { return QPoint(ui::TwipsToPx(left), ui::TwipsToPx(top)); };
    // Slots 0, 1, 2 and 5 take rows 0 to 3 of the first column: rows are counted over panels, so
    // slot 5 sits in row 3, not row 5.
    EXPECT_EQ(DevPanel[0]->pos(), at(0, 0));
    EXPECT_EQ(DevPanel[1]->pos(), at(0, 655));
    EXPECT_EQ(DevPanel[2]->pos(), at(0, 2 * 655));
    EXPECT_EQ(DevPanel[5]->pos(), at(0, 3 * 655));

    // Slots 0, 1, 2 and 5 already have panels, which ShowDevice reuses; the other slots up to 19
    // get new ones, twenty panels in all.
    for (int slot = 0; slot < 20; ++slot)
        AddPanel(slot);
    model::DeviceTable[9].Used = true;
    devlink::ArrangeDeviceWindows();
    EXPECT_EQ(DevPanel[15]->pos(), at(0, 15 * 655));
    // The seventeenth panel, slot 16, starts the second column: left 3490 twips, top 0.
    EXPECT_EQ(DevPanel[16]->pos(), at(3490, 0));
    EXPECT_EQ(DevPanel[19]->pos(), at(3490, 3 * 655));
}

TEST_F(DeviceWindowsTest, SwitchConnectionAsksAndSwitchesInMemoryOnly)
{
    model::InitCfg.ComPort = 3;
    model::ToolbarBusy = true;
    messages->expect(
        "The selected project need a USB connection, do you want to switch from TCP/IP to USB mode?",
        "Load Project", MsgAnswer::Yes);
    EXPECT_TRUE(devlink::SwitchConnection(model::ConnTcp, model::ConnUsb));
    EXPECT_EQ(model::CurConnType, model::ConnUsb);
    EXPECT_EQ(model::InitCfg.ConnType, model::ConnUsb);
    // The caption joins the new type with port 3 set above, giving "USB-COM3".
    EXPECT_EQ(host->connectionCaption, "USB-COM3");
    // After a Yes the busy flag is left as it was; after the No below it is cleared.
    EXPECT_TRUE(model::ToolbarBusy);

    messages->expect(
        "The selected project need a TCP/IP connection, do you want to switch from USB to TCP/IP mode?",
        "Load Project", MsgAnswer::No);
    EXPECT_FALSE(devlink::SwitchConnection(model::ConnUsb, model::ConnTcp));
    EXPECT_EQ(model::CurConnType, model::ConnUsb);
    EXPECT_EQ(host->connectionCaption, "USB-COM3");
    EXPECT_FALSE(model::ToolbarBusy);
    // No init.cfg appears, so the switch changed only memory and wrote no file.
    EXPECT_FALSE(QFileInfo::exists(dataPath("init.cfg")));
}
