// Checked index bytes of the image.
#include "model/ImageIndex.h"

#include "model/DefaultProgram.h"
#include "model/MemoryMap.h"

namespace model {

namespace {
// Index 17 of IsoFreqTable is 1000 Hz; it stands in for a bad input number or frequency index.
constexpr int FactoryFilterFreq = 17; // 1000 Hz
constexpr int FactoryMixLevel = 30;   // 0 dB

int MemAt(const DevImage& image, int addr)
{
    return addr >= 0 && addr < DevImage::ProgramSize ? image.Mem[addr] : 0;
}
} // namespace

int MemIndex(const DevImage& image, int addr, int count)
{
    if (addr < 0 || addr >= DevImage::ProgramSize)
        return 0;
    // A byte outside 0..count-1 falls back to the factory byte at the same address, and to 0 when
    // that one is out of range too.
    return IndexOr(image.Mem[addr], count, IndexOr(DefaultProgram[addr], count, 0));
}

int InFiltTypeIndex(const DevImage& image, int input)
{
    if (input < 0 || input >= 8)
        return 0;
    // Bits 6 and 7 give 0..3; 3 has no type and reads 0, so byte 197 (3 x 64 + 5) gives 0.
    return IndexOr(MemAt(image, MemInFilt[input]) / InFiltTypeStep, InFiltTypeCount, 0);
}

int InFiltFreqIndex(const DevImage& image, int input)
{
    if (input < 0 || input >= 8)
        return FactoryFilterFreq;
    // Five bits give 0..31 but the table ends at 30, so 31 reads 1000 Hz.
    return IndexOr(MemAt(image, MemInFilt[input]) & InFiltFreqBits, IsoFreqCount, FactoryFilterFreq);
}

int MixLevelIndex(const DevImage& image, int crosspoint)
{
    if (crosspoint < 0 || crosspoint >= 64)
        return FactoryMixLevel;
    return IndexOr(MemAt(image, MemMix[crosspoint]) & 0x7F, MixLevelCount, FactoryMixLevel);
}

int SwitchPresetIndex(const DevImage& image)
{
    return IndexOr(image.SysMem[16], SwitchPresetCount, 0);
}

int DelayUnitIndex(const DevImage& image)
{
    return IndexOr(image.SysMem[17], DelayUnitCount, 0);
}

int ProgramNoIndex(const DevImage& image)
{
    return IndexOr(image.SysMem[18], ProgramSlotCount, 0);
}

} // namespace model
