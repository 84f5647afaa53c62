// Checked reading of image bytes that serve as an index: a byte from a
// processor or a file may hold anything, so each reader gets a value inside
// its table, falling back to a safe default when the byte is out of range.
#pragma once

#include "model/DevImage.h"
#include "model/Tables.h"

#include <tuple>

namespace model {

// How many values each index byte of the image may take: the size of the
// table it points into, where there is one.
template <class Table> constexpr int SizeOf(const Table&)
{
    return static_cast<int>(std::tuple_size_v<Table>);
}
static_assert(SizeOf(RelTableValue) == SizeOf(AttTableValue));
inline constexpr int ThrCount = SizeOf(ThrTable);          // compressor and limiter threshold
inline constexpr int RatioCount = SizeOf(RatioTable);      // compressor ratio
inline constexpr int DynTimeCount = SizeOf(AttTableValue); // compressor and limiter attack, release
inline constexpr int NgAttCount = SizeOf(NgAttTableValue);
inline constexpr int NgRelCount = SizeOf(NgRelTableValue);
inline constexpr int AmTimeCount = SizeOf(AmTimeTable);
inline constexpr int DuckTimeCount = SizeOf(DuckTimeTable);
inline constexpr int QCount = SizeOf(BwTable);              // band Q index
inline constexpr int EqGainCount = SizeOf(HalfDbTable);     // band gain byte
inline constexpr int EqTypeCount = SizeOf(FilterTypeNames); // band type
inline constexpr int IsoFreqCount = SizeOf(IsoFreqTable);   // input filter frequency index
inline constexpr int MixLevelCount = SizeOf(MixLevelText);  // crosspoint level
inline constexpr int DelayUnitCount = SizeOf(DelayUnitText);
inline constexpr int KneeCount = 101;     // knee in percent
inline constexpr int XoTypeCount = 9;     // crossover type
inline constexpr int InFiltTypeCount = 3; // input filter type
// An input filter byte holds the type in bits 6 and 7 and the frequency
// index in bits 0..4; bit 5 carries nothing.
inline constexpr int InFiltTypeStep = 64;
inline constexpr int InFiltFreqBits = 0x1F;
inline constexpr int SwitchPresetCount = 10;
inline constexpr int ProgramSlotCount = 6; // normal program slots

// value when 0 <= value < count, else fallback.
constexpr int IndexOr(int value, int count, int fallback)
{
    return value >= 0 && value < count ? value : fallback;
}

// Mem(addr) when it is below count, else the factory value of that byte.
int MemIndex(const DevImage& image, int addr, int count);

// The packed bytes: input filter (type x 64 + frequency index in bits 0..4)
// and crosspoint (bit 7 off, level in bits 0..6). Out of range gives bypass,
// 1000 Hz and 0 dB.
int InFiltTypeIndex(const DevImage& image, int input);
int InFiltFreqIndex(const DevImage& image, int input);
int MixLevelIndex(const DevImage& image, int crosspoint);

// System bytes: switch preset (16), delay unit (17) and last stored program (18);
// out of range gives 0.
int SwitchPresetIndex(const DevImage& image);
int DelayUnitIndex(const DevImage& image);
int ProgramNoIndex(const DevImage& image);

} // namespace model
