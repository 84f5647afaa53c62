// Checked reading of image bytes that serve as an index: a byte from a
// processor or a file may hold anything, so each reader gets a value inside
// its table, falling back to a safe default when the byte is out of range.
#pragma once

#include "model/DevImage.h"

namespace model {

// Sizes of the tables the image's index bytes point into.
inline constexpr int ThrCount = 241;      // threshold index, compressor and limiter
inline constexpr int RatioCount = 32;     // compressor ratio index
inline constexpr int DynTimeCount = 30;   // attack and release index, compressor and limiter
inline constexpr int KneeCount = 101;     // knee in percent
inline constexpr int NgAttCount = 13;     // noise-gate attack index
inline constexpr int NgRelCount = 29;     // noise-gate release index
inline constexpr int AmTimeCount = 41;    // automixer time index
inline constexpr int DuckTimeCount = 48;  // ducker time index
inline constexpr int QCount = 97;         // band Q index
inline constexpr int EqGainCount = 49;    // band gain byte
inline constexpr int EqTypeCount = 3;     // band type
inline constexpr int XoTypeCount = 9;     // crossover type
inline constexpr int IsoFreqCount = 31;   // input filter frequency index
inline constexpr int InFiltTypeCount = 3; // input filter type
inline constexpr int MixLevelCount = 31;  // crosspoint level
inline constexpr int SwitchPresetCount = 10;
inline constexpr int DelayUnitCount = 2;
inline constexpr int ProgramSlotCount = 6; // normal program slots

// value when 0 <= value < count, else fallback.
constexpr int IndexOr(int value, int count, int fallback)
{
    return value >= 0 && value < count ? value : fallback;
}

// Mem(addr) when it is below count, else the factory value of that byte.
int MemIndex(const DevImage& image, int addr, int count);

// The packed bytes: input filter (type x 64 + frequency index) and crosspoint
// (bit 7 off, level in bits 0..6). Out of range gives bypass, 1000 Hz and 0 dB.
int InFiltTypeIndex(const DevImage& image, int input);
int InFiltFreqIndex(const DevImage& image, int input);
int MixLevelIndex(const DevImage& image, int crosspoint);

// System bytes: switch preset (16), delay unit (17) and last stored program (18);
// out of range gives 0.
int SwitchPresetIndex(const DevImage& image);
int DelayUnitIndex(const DevImage& image);
int ProgramNoIndex(const DevImage& image);

} // namespace model
