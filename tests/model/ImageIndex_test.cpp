// Index bytes from a processor or a file are kept inside their tables.
#include "model/DefaultProgram.h"
#include "model/Globals.h"
#include "model/ImageIndex.h"
#include "model/MemoryMap.h"

#include <gtest/gtest.h>

using namespace model;

TEST(ImageIndex, OutOfRangeBytesFallBackToASafeValue)
{
    DevImage image;
    image.Mem[MemCmp[2]] = 241;    // threshold index past the table
    image.Mem[MemCmp[2] + 3] = 29; // release index at the table's end
    image.Mem[MemInFilt[4]] = 3 * 64 + 31;
    image.Mem[MemInFilt[5]] = 2 * 64 + 30;
    image.Mem[MemInFilt[6]] = 1 * 64 + 32 + 7; // bit 5 belongs to neither part
    image.Mem[MemMix[9]] = 0x80 | 31;
    image.Mem[MemMix[10]] = 0x80 | 30;
    image.SysMem[16] = 10;
    image.SysMem[17] = 2;
    image.SysMem[18] = 6;

    EXPECT_EQ(MemIndex(image, MemCmp[2], ThrCount), 240); // the factory threshold
    EXPECT_EQ(MemIndex(image, MemCmp[2] + 3, DynTimeCount), 29);
    EXPECT_EQ(MemIndex(image, 912, ThrCount), 0); // outside the program
    EXPECT_EQ(InFiltTypeIndex(image, 4), 0);
    EXPECT_EQ(InFiltFreqIndex(image, 4), 17);
    EXPECT_EQ(InFiltTypeIndex(image, 5), 2);
    EXPECT_EQ(InFiltFreqIndex(image, 5), 30);
    EXPECT_EQ(InFiltTypeIndex(image, 6), 1);
    EXPECT_EQ(InFiltFreqIndex(image, 6), 7);
    EXPECT_EQ(MixLevelIndex(image, 9), 30);
    EXPECT_EQ(MixLevelIndex(image, 10), 30);
    EXPECT_EQ(MixLevelIndex(image, 64), 30);
    EXPECT_EQ(SwitchPresetIndex(image), 0);
    EXPECT_EQ(DelayUnitIndex(image), 0);
    EXPECT_EQ(ProgramNoIndex(image), 0);

    image.SysMem[16] = 9;
    image.SysMem[17] = 1;
    image.SysMem[18] = 5;
    EXPECT_EQ(SwitchPresetIndex(image), 9);
    EXPECT_EQ(DelayUnitIndex(image), 1);
    EXPECT_EQ(ProgramNoIndex(image), 5);
}

TEST(ImageIndex, AModelIndexFromTheWireAlwaysNamesAModel)
{
    for (int index : {-1, 0, 1, 2, 255})
        EXPECT_EQ(ModelName(index), " Velmora ") << index;
}
