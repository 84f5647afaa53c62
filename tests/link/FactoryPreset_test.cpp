// The factory preset of a slot: program, system bytes and record values.
#include "SystemFixture.h"
#include "link/FactoryPreset.h"
#include "model/DefaultProgram.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"

#include <algorithm>

using namespace model;

// No members of its own; the expectations below on untouched slots rely on each test starting from
// the fixture's cleared state.
class FactoryPresetTest : public testing_support::SystemFixture {};

TEST_F(FactoryPresetTest, AnEmptySlotGetsTheFactoryProgramAndSystemBytes)
{
    // Slot 5 starts untouched, so every value checked below comes from the preset itself.
    devlink::LoadFactoryPreset(5);
    const DevImage& image = DevMem[5];
    // The factory program is copied to the start of the slot's memory image.
    EXPECT_TRUE(std::equal(DefaultProgram.begin(), DefaultProgram.end(), image.Mem.begin()));
    // System bytes 24 to 29 and byte 17 become 1; bytes 16, 21 to 23 and 30 become 0.
    for (int a = 24; a <= 29; ++a)
        EXPECT_EQ(image.SysMem[a], 1) << a;
    for (int a : {16, 21, 22, 23})
        EXPECT_EQ(image.SysMem[a], 0) << a;
    EXPECT_EQ(image.SysMem[17], 1);
    EXPECT_EQ(image.SysMem[30], 0);
    EXPECT_EQ(image.Mem[463], 85);
    // The 16 bytes from offset 432 hold the default program's name text, trailing space included.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&image.Mem[432]), 16), "Program default ");

    const DevRecord& rec = DevRec[5];
    EXPECT_EQ(rec.CurProgName, "Factory Preset");
    EXPECT_EQ(rec.DelayUnit, 1.0);
    EXPECT_EQ(rec.SwitchPreset, 0.0);
    EXPECT_EQ(rec.SwitchLink, 1.0);
    // LockFP is taken from SysMem[29], which the loop above showed to be 1.
    EXPECT_EQ(rec.LockFP, image.SysMem[29]); // the record shows what the image holds
    for (const QString& name : rec.ProgName)
        EXPECT_EQ(name, " Program Empty  ");
    EXPECT_EQ(DevMem[4], DevImage{}); // no other slot touched
}

TEST_F(FactoryPresetTest, KeepsWhatIsNotPartOfTheFactoryState)
{
    DevImage& image = DevMem[64];
    DevRecord& rec = DevRec[64];
    image.Mem[912] = 0x5A;
    image.ViewFlags[30] = 1;
    image.SysMem[18] = 4;
    rec.ProgramNo = 4;
    rec.ExtraStored = {85, 0, 85, 0};
    rec.ExtraName[2] = "Extra two";
    rec.SlotStored = {85, 85, 85, 85, 85, 85};
    rec.SwitchMask = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    rec.WallPanelMode = 1;

    devlink::LoadFactoryPreset(64);
    EXPECT_EQ(image.Mem[912], 0x5A);
    EXPECT_EQ(image.ViewFlags[30], 1);
    EXPECT_EQ(image.SysMem[18], 4);
    // ProgramNo is a double, so the 4 stored above compares as 4.0.
    EXPECT_EQ(rec.ProgramNo, 4.0);
    EXPECT_EQ(rec.ExtraStored[2], 85.0);
    EXPECT_EQ(rec.ExtraName[2], "Extra two");
    EXPECT_EQ(rec.WallPanelMode, 1.0);
    EXPECT_EQ(rec.SlotStored, (std::array<double, 6>{}));
    EXPECT_EQ(rec.SwitchMask, (std::array<double, 10>{}));
}

TEST_F(FactoryPresetTest, ASlotOutsideTheTableIsIgnored)
{
    // 65 and -1 both lie outside slots 0 to 64, and the loop below checks that neither call wrote
    // to any image.
    devlink::LoadFactoryPreset(65);
    devlink::LoadFactoryPreset(-1);
    for (const DevImage& image : DevMem)
        EXPECT_EQ(image, DevImage{});
}
