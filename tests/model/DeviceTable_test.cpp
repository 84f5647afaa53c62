// The device-table entry, its cleared state and the ID text of the captions.
#include "SystemFixture.h"
#include "model/DeviceTable.h"
#include "model/Reset.h"

using namespace model;

// The fixture is used for tests that touch the global device table.
class DeviceTableTest : public testing_support::SystemFixture {};

TEST(FormatId, PadsOnlyNumbersBelowTen)
{
    // Numbers below ten get a leading zero, and numbers of three digits are kept whole.
    const std::pair<int, const char*> cases[] = {{0, "00"},  {1, "01"},  {9, "09"},
                                                 {10, "10"}, {64, "64"}, {255, "255"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(FormatId(n), text) << n;
}

TEST_F(DeviceTableTest, EveryEntryStartsClearedAndResetClearsItAgain)
{
    // Slot 64, the last slot, is changed so that the reset must restore it along with every other
    // slot.
    DeviceTable[64].IPText = "127.0.0.7";
    DeviceTable[64].Used = true;
    DeviceTable[64].State = 1;
    DevId[64] = 64;
    ResetAllState();
    for (int slot = 0; slot < SlotCount; ++slot) {
        const DeviceEntry& e = DeviceTable[slot];
        EXPECT_EQ(e.IP, (std::array<uint8_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(e.IPText, "0.0.0.0");
        EXPECT_EQ(e.ID, 255);
        EXPECT_EQ(e.State, 0);
        // A cleared entry has ConnType 2, an ID of 255, the name "no-name" and the address
        // 0.0.0.0.
        EXPECT_EQ(e.ConnType, 2);
        EXPECT_FALSE(e.Used);
        EXPECT_EQ(e.WinLeft, 0.0f);
        EXPECT_EQ(e.WinTop, 0.0f);
        EXPECT_EQ(e.Name, "no-name");
        EXPECT_EQ(DevId[slot], 0);
    }
}

TEST(DeviceSlots, SixtyFiveSlotsAreAddressable)
{
    // The valid slots are 0 through 64, so -1 and 65 are rejected.
    EXPECT_FALSE(IsSlot(-1));
    EXPECT_TRUE(IsSlot(0));
    EXPECT_TRUE(IsSlot(64));
    EXPECT_FALSE(IsSlot(65));
}
