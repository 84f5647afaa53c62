// Where each parameter lies in the working program: tables of Mem indexes by
// channel, output, band, filter or crosspoint, and single-byte addresses.
// SwitchMaskAddr and the system bytes after it are processor system addresses,
// and the program slots processor memory addresses.
#pragma once

#include "model/Tables.h"

#include <array>
#include <cstdint>

namespace model {

// Every output owns a 52-byte block starting at 8 + 52o.
inline constexpr int OutBlockSize = 52;
// Every input owns a 32-byte equaliser block (Line set, then Mic set).
inline constexpr int InEqBlockSize = 32;
// The Mic set of an input equaliser lies this far above the Line set.
inline constexpr int MicSetOffset = 16;

// Gain high and low byte of channel c (0..7 inputs, 8..15 outputs).
inline constexpr auto GainHiAddr =
    detail::TableByRule<16>([](int32_t c) { return c < 8 ? c : 59 + OutBlockSize * (c - 8); });
inline constexpr auto GainLoAddr =
    detail::TableByRule<16>([](int32_t c) { return c < 8 ? 472 + c : 455 + (c - 8); });
// High byte of master k (0 input gain, 1 output volume); the low byte follows.
inline constexpr std::array<int32_t, 2> MasterAddr{464, 466};
// Masks of the inputs (0) and of the outputs (1).
inline constexpr std::array<int32_t, 2> PhaseMaskAddr{424, 429};
inline constexpr std::array<int32_t, 2> MuteMaskAddr{427, 428};
// First-order filter byte of input i.
inline constexpr auto InFiltAddr = detail::TableByRule<8>([](int32_t i) { return 743 + 8 * i; });
// Delay of output o: ms high, ms low, fine steps.
inline constexpr auto DelayAddr = detail::TableByRule<8>([](int32_t o) { return 16 + OutBlockSize * o; });
// Output band j = 5o + b: type, frequency high, low, Q index, gain byte.
inline constexpr auto EqBandAddr =
    detail::TableByRule<40>([](int32_t j) { return 19 + OutBlockSize * (j / 5) + 5 * (j % 5); });
// Crosspoint k = 8o + i.
inline constexpr auto MixAddr =
    detail::TableByRule<64>([](int32_t k) { return 8 + OutBlockSize * (k / 8) + k % 8; });
// Crossover filter f = 2o + t (t 0 high-pass, 1 low-pass): frequency high, low, type.
inline constexpr auto XoAddr =
    detail::TableByRule<16>([](int32_t f) { return 44 + OutBlockSize * (f / 2) + 3 * (f % 2); });
// Compressor of output o: threshold, ratio, knee, release, attack.
inline constexpr auto CmpAddr = detail::TableByRule<8>([](int32_t o) { return 50 + OutBlockSize * o; });
// Limiter of output o: attack, release, threshold.
inline constexpr auto LimAddr = detail::TableByRule<8>([](int32_t o) { return 55 + OutBlockSize * o; });
// Band-bypass mask of output o.
inline constexpr auto EqBypMaskAddr = detail::TableByRule<8>([](int32_t o) { return 58 + OutBlockSize * o; });
// Name slot of channel k: six name bytes, then one spare byte, then (inputs) the filter byte.
inline constexpr auto NameSlotAddr = detail::TableByRule<16>([](int32_t k) { return 736 + 8 * k; });
// Input band j = 3i + b of the Line set (add MicSetOffset for the Mic set).
inline constexpr auto EqInBandAddr =
    detail::TableByRule<24>([](int32_t j) { return 480 + InEqBlockSize * (j / 3) + 5 * (j % 3); });
// Band-bypass mask of input i, Line set (add MicSetOffset for the Mic set).
inline constexpr auto EqInMaskAddr =
    detail::TableByRule<8>([](int32_t i) { return 495 + InEqBlockSize * i; });
// Noise gate of input i: threshold, attack index, release index.
inline constexpr auto NgAddr = detail::TableByRule<8>([](int32_t i) { return 864 + 3 * i; });
// Processor system address of the four-switch mask of switch preset p.
inline constexpr auto SwitchMaskAddr = detail::TableByRule<10>([](int32_t p) { return 54 + p; });
// Processor system bytes; an image's SysMem holds system byte a at index a.
inline constexpr int SwitchPresetAddr = 16;
inline constexpr int DelayUnitAddr = 17;
inline constexpr int ProgNoAddr = 18; // the program slot stored last
// Stored program n (0..5 the program slots, 6..9 the extra slots), in the
// processor's memory, in the layout of the working program.
inline constexpr int ProgSlotBase = 1024;
constexpr int ProgSlotAddr(int n)
{
    return ProgSlotBase + 912 * n;
}

inline constexpr int16_t MicLineMaskAddr = 425;
inline constexpr int16_t FbkOnMaskAddr = 426;
inline constexpr int16_t PhantomAddr = 430;
inline constexpr int16_t FbkDevAddr = 431;
inline constexpr int16_t InBypMaskAddr = 448;
inline constexpr int16_t OutBypMaskAddr = 449;
inline constexpr int16_t DelayBypMaskAddr = 450;
inline constexpr int16_t CmpBypMaskAddr = 451;
inline constexpr int16_t LimBypMaskAddr = 452;
inline constexpr int32_t StoredMarkAddr = 463;
inline constexpr int16_t FbkEqMaskAddr = 468;
inline constexpr int16_t BalancedMaskAddr = 471;
inline constexpr int16_t NgOnAddr = 888;
inline constexpr int16_t AmActiveAddr = 889;
inline constexpr int16_t AmModeAddr = 890;
inline constexpr int16_t NomTimeAddr = 891;   // release, then attack
inline constexpr int16_t GainShareAddr = 893; // release, attack, level
inline constexpr int16_t DuckPrioAddr = 898;
inline constexpr int16_t DuckHoldAddr = 899;
inline constexpr int16_t DuckTimeAddr = 900; // release, then attack
inline constexpr int16_t DuckThrAddr = 902;  // the attenuation byte lies at 904
inline constexpr int16_t StereoMaskAddr = 911;

// Bytes named by the memory map without an address constant of their own.
inline constexpr int ProgramNameAddr = 432; // 16 characters
inline constexpr int ProgramNameSize = 16;
inline constexpr int DuckWakeAddr = 903;
inline constexpr int DuckAttenAddr = 904;
inline constexpr int ChannelNameSize = 6;

// The stored-program marker value.
inline constexpr uint8_t StoredMark = 85;

} // namespace model
