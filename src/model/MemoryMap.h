// The processor's memory map as the editor uses it, in two address spaces
// that every name states:
//   DevAddr...  a device address: the byte the processor's memory commands name.
//   Mem...      an image offset: the index into a slot's image Mem, which holds
//               the working program. A stored program on the device has the
//               same layout, so Mem offsets also lie inside a program slot.
// The working program Mem(i) lies at device address DevAddrProgram + i.
#pragma once

#include "model/Tables.h"

#include <array>
#include <cstdint>

namespace model {

// ---- Device addresses -------------------------------------------------------

// System bytes 16..31: switch preset, delay unit, program number, external
// inputs, DHCP, panel lock.
inline constexpr int DevAddrSystemBytes = 16;
// An image's SysMem holds system byte a at index a.
inline constexpr int DevAddrSwitchPreset = 16;
inline constexpr int DevAddrDelayUnit = 17;
inline constexpr int DevAddrProgNo = 18; // the program slot stored last
inline constexpr int DevAddrDhcp = 28;
inline constexpr int DevAddrNickName = 32; // 16 characters
inline constexpr int DevAddrSetupMode = 49;
inline constexpr int DevAddrSwitchLink = 53;
// Four-switch mask of switch preset p (ten presets, all below the program).
inline constexpr int DevAddrSwitchMasks = 54;
inline constexpr auto DevAddrSwitchMask =
    detail::TableByRule<10>([](int32_t p) { return DevAddrSwitchMasks + p; });
// The working program: Mem(i) at DevAddrProgram + i.
inline constexpr int DevAddrProgram = 64;
inline constexpr int ProgramBytes = 912;
// The automixer N.O.M attenuation table: eight bytes.
inline constexpr int DevAddrNomTable = 984;
// Program slot p (0..5 the program slots, 6..9 the extra programs s = p - 6):
// 1024 + 912p, so the extra programs lie at 6496 + 912s.
inline constexpr int DevAddrSlotPrograms = 1024;
inline constexpr int DevAddrSlotProgram(int p)
{
    return DevAddrSlotPrograms + ProgramBytes * p;
}

// ---- Image offsets (Mem) ----------------------------------------------------

// Every output owns a 52-byte block starting at 8 + 52o.
inline constexpr int MemOutBlockSize = 52;
// Every input owns a 32-byte equaliser block (Line set, then Mic set).
inline constexpr int MemInEqBlockSize = 32;
// The Mic set of an input equaliser lies this far above the Line set.
inline constexpr int MemMicSetOffset = 16;

// Gain high and low byte of channel c (0..7 inputs, 8..15 outputs).
inline constexpr auto MemGainHi =
    detail::TableByRule<16>([](int32_t c) { return c < 8 ? c : 59 + MemOutBlockSize * (c - 8); });
inline constexpr auto MemGainLo =
    detail::TableByRule<16>([](int32_t c) { return c < 8 ? 472 + c : 455 + (c - 8); });
// High byte of master k (0 input gain, 1 output volume); the low byte follows.
inline constexpr std::array<int32_t, 2> MemMaster{464, 466};
// Masks of the inputs (0) and of the outputs (1).
inline constexpr std::array<int32_t, 2> MemPhaseMask{424, 429};
inline constexpr std::array<int32_t, 2> MemMuteMask{427, 428};
// First-order filter byte of input i.
inline constexpr auto MemInFilt = detail::TableByRule<8>([](int32_t i) { return 743 + 8 * i; });
// Delay of output o: ms high, ms low, fine steps.
inline constexpr auto MemDelay = detail::TableByRule<8>([](int32_t o) { return 16 + MemOutBlockSize * o; });
// Output band j = 5o + b: type, frequency high, low, Q index, gain byte.
inline constexpr auto MemEqBand =
    detail::TableByRule<40>([](int32_t j) { return 19 + MemOutBlockSize * (j / 5) + 5 * (j % 5); });
// Crosspoint k = 8o + i.
inline constexpr auto MemMix =
    detail::TableByRule<64>([](int32_t k) { return 8 + MemOutBlockSize * (k / 8) + k % 8; });
// Crossover filter f = 2o + t (t 0 high-pass, 1 low-pass): frequency high, low, type.
inline constexpr auto MemXo =
    detail::TableByRule<16>([](int32_t f) { return 44 + MemOutBlockSize * (f / 2) + 3 * (f % 2); });
// Compressor of output o: threshold, ratio, knee, release, attack.
inline constexpr auto MemCmp = detail::TableByRule<8>([](int32_t o) { return 50 + MemOutBlockSize * o; });
// Limiter of output o: attack, release, threshold.
inline constexpr auto MemLim = detail::TableByRule<8>([](int32_t o) { return 55 + MemOutBlockSize * o; });
// Band-bypass mask of output o.
inline constexpr auto MemEqBypMask =
    detail::TableByRule<8>([](int32_t o) { return 58 + MemOutBlockSize * o; });
// Name slot of channel k: six name bytes, then one spare byte, then (inputs) the filter byte.
inline constexpr auto MemNameSlot = detail::TableByRule<16>([](int32_t k) { return 736 + 8 * k; });
// Input band j = 3i + b of the Line set (add MemMicSetOffset for the Mic set).
inline constexpr auto MemEqInBand =
    detail::TableByRule<24>([](int32_t j) { return 480 + MemInEqBlockSize * (j / 3) + 5 * (j % 3); });
// Band-bypass mask of input i, Line set (add MemMicSetOffset for the Mic set).
inline constexpr auto MemEqInMask =
    detail::TableByRule<8>([](int32_t i) { return 495 + MemInEqBlockSize * i; });
// Noise gate of input i: threshold, attack index, release index.
inline constexpr auto MemNg = detail::TableByRule<8>([](int32_t i) { return 864 + 3 * i; });

inline constexpr int16_t MemMicLineMask = 425;
inline constexpr int16_t MemFbkOnMask = 426;
inline constexpr int16_t MemPhantom = 430;
inline constexpr int16_t MemFbkDev = 431;
inline constexpr int MemProgramName = 432; // 16 characters
inline constexpr int16_t MemInBypMask = 448;
inline constexpr int16_t MemOutBypMask = 449;
inline constexpr int16_t MemDelayBypMask = 450;
inline constexpr int16_t MemCmpBypMask = 451;
inline constexpr int16_t MemLimBypMask = 452;
inline constexpr int32_t MemStoredMark = 463; // StoredMark here marks a stored program
inline constexpr int16_t MemFbkEqMask = 468;
inline constexpr int16_t MemBalancedMask = 471;
inline constexpr int16_t MemNgOn = 888;
inline constexpr int16_t MemAmActive = 889;
inline constexpr int16_t MemAmMode = 890;
inline constexpr int16_t MemNomTime = 891;   // release, then attack
inline constexpr int16_t MemGainShare = 893; // release, attack, level
inline constexpr int16_t MemDuckPrio = 898;
inline constexpr int16_t MemDuckHold = 899;
inline constexpr int16_t MemDuckTime = 900; // release, then attack
inline constexpr int16_t MemDuckThr = 902;  // the attenuation byte lies at 904
inline constexpr int MemDuckWake = 903;
inline constexpr int MemDuckAtten = 904;
inline constexpr int16_t MemStereoMask = 911;

inline constexpr int ProgramNameSize = 16;
inline constexpr int ChannelNameSize = 6;
// The stored-program marker value.
inline constexpr uint8_t StoredMark = 85;

// ---- Between the spaces -----------------------------------------------------

// Device address of the working program's byte at image offset `mem`.
inline constexpr int DevAddrOfMem(int mem)
{
    return DevAddrProgram + mem;
}
// The working program's name: image offset 432, device address 496.
inline constexpr int DevAddrProgramName = DevAddrOfMem(MemProgramName);

} // namespace model
