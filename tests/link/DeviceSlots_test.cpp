// Clearing and searching the slots of the device table.
#include "SystemFixture.h"
#include "link/DeviceSlots.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"

using model::DeviceTable;

class DeviceSlotsTest : public testing_support::SystemFixture {};

TEST_F(DeviceSlotsTest, ClearingTouchesOnlyTheEntry)
{
    // Every field of slot 3 differs from its cleared value, so comparing it with a default entry
    // shows that the clear reset each field; slot 4 holds a copy, to catch a clear that also
    // touches the slot after it.
    DeviceTable[3] = {{127, 2, 3, 4}, "127.2.3.4", 7, 1, model::ConnRs485, true, 5, 6, "x"};
    DeviceTable[4] = DeviceTable[3];
    // DevId lives outside the table; the check below shows that ClearDevice leaves it as it was.
    model::DevId[3] = 7;
    devlink::ClearDevice(3);
    EXPECT_EQ(DeviceTable[3], model::DeviceEntry{});
    // The cleared name is checked as text as well, so a change to DeviceEntry's default name
    // cannot slip through the equality above.
    EXPECT_EQ(DeviceTable[3].Name, "no-name");
    EXPECT_EQ(model::DevId[3], 7);
    EXPECT_TRUE(DeviceTable[4].Used);
    devlink::ClearDevice(65); // not a slot: nothing happens
    // Slot 4 is still used after ClearDevice(3), so finding it cleared here shows that the
    // whole-table clear reaches every slot.
    devlink::ClearDeviceTable();
    EXPECT_EQ(DeviceTable[4], model::DeviceEntry{});
}

TEST_F(DeviceSlotsTest, FindFreeSlotTakesTheLowestFreeSlot)
{
    // Slots 0 to 3 are taken and all the others are free, so the lowest free slot is 4.
    for (int slot = 0; slot < 4; ++slot)
        DeviceTable[slot].Used = true;
    EXPECT_EQ(devlink::FindFreeSlot(), 4);
    // Freeing slot 2, which lies below 4, shows that the search starts from the bottom rather than
    // from the last slot taken.
    DeviceTable[2].Used = false;
    EXPECT_EQ(devlink::FindFreeSlot(), 2);
    for (auto& entry : DeviceTable)
        entry.Used = true;
    // With no free slot the result is 255, which is no slot number.
    EXPECT_EQ(devlink::FindFreeSlot(), 255);
}

TEST_F(DeviceSlotsTest, AddressAndIdSearchesCountOnlyUsedSlots)
{
    // These current values are what both searches look for in the table.
    model::CurIP = {127, 0, 0, 7};
    model::CurRS485ID = 5;
    // Slot 1 matches both the address and the ID but is not used, so neither search may count it.
    DeviceTable[1] = {{127, 0, 0, 7}, "127.0.0.7", 5, 0, model::ConnTcp, false, 0, 0, "free"};
    EXPECT_FALSE(devlink::IpInTable());
    EXPECT_FALSE(devlink::IdInTable());
    DeviceTable[9] = {{127, 0, 0, 7}, "127.0.0.7", 5, 0, model::ConnRs485, true, 0, 0, "used"};
    EXPECT_TRUE(devlink::IpInTable()); // whatever the slot's connection type
    EXPECT_TRUE(devlink::IdInTable());
    // No used slot holds these values, so both searches turn false again.
    model::CurIP = {127, 0, 0, 8};
    model::CurRS485ID = 6;
    EXPECT_FALSE(devlink::IpInTable());
    EXPECT_FALSE(devlink::IdInTable());
}

TEST_F(DeviceSlotsTest, AddedDevicesTakeTheirAddressFromTheConnectionType)
{
    struct Case {
        int16_t connType;
        int slot;
        int16_t id;
        int devId;
        const char* ipText;
    };
    // USB stores ID 0 and DevId 0; RS-485 stores CurRS485ID (5) for both; TCP/IP and unknown types
    // store ID 255, DevId equal to the slot number and the address text of CurIP.
    const Case cases[] = {
        {model::ConnUsb, 0, 0, 0, "0.0.0.0"},
        {model::ConnRs485, 3, 5, 5, "0.0.0.0"},
        {model::ConnTcp, 6, 255, 6, "127.0.0.7"},
        {9, 7, 255, 7, "127.0.0.7"}, // any other type is TCP/IP
    };
    model::CurRS485ID = 5;
    model::CurIP = {127, 0, 0, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        model::CurConnType = c.connType;
        // The 0xAA filler makes both changes visible: the factory program overwrites byte 463,
        // while byte 912 keeps the filler.
        model::DevMem[c.slot].Mem.fill(0xAA);
        // A connected state and an old name are set so that the reset to 0 and "no-name" shows.
        DeviceTable[c.slot].State = 1;
        DeviceTable[c.slot].Name = "old";
        devlink::AddDeviceRecord(c.slot);
        const model::DeviceEntry& e = DeviceTable[c.slot];
        EXPECT_EQ(e.ID, c.id);
        EXPECT_EQ(model::DevId[c.slot], c.devId);
        EXPECT_EQ(e.IPText, c.ipText);
        // The stored type is capped at 2: type 9 is stored as 2 (TCP/IP), and types 0 to 2 are
        // stored as they are.
        EXPECT_EQ(e.ConnType, std::min<int16_t>(c.connType, 2));
        EXPECT_TRUE(e.Used);
        EXPECT_EQ(e.State, 0);
        EXPECT_EQ(e.Name, "no-name");
        EXPECT_EQ(model::DevMem[c.slot].Mem[463], 85); // factory program
        EXPECT_EQ(model::DevMem[c.slot].Mem[912], 0xAA);
    }
}
