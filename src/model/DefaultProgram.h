// The factory program of a processor (912 bytes for Mem 0..911) and the name
// of a program slot that holds no program.
#pragma once

#include "model/MemoryMap.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace model {

namespace detail {
constexpr void PutText(std::array<uint8_t, 912>& p, int at, std::string_view text)
{
    for (char c : text)
        p[at++] = static_cast<uint8_t>(c);
}

constexpr void PutBand(std::array<uint8_t, 912>& p, int at)
{
    // Peaking, 1000 Hz, Q 2.8, 0 dB.
    const uint8_t band[5] = {0, 3, 232, 24, 24};
    for (int n = 0; n < 5; ++n)
        p[at + n] = band[n];
}

constexpr std::array<uint8_t, 912> MakeDefaultProgram()
{
    std::array<uint8_t, 912> p{};
    for (int i = 0; i < 8; ++i) {
        p[MemGainHi[i]] = 4; // code 1270 = 0 dB
        p[MemGainLo[i]] = 246;
        p[MemGainHi[8 + i]] = 4;
        p[MemGainLo[8 + i]] = 246;
    }
    for (int o = 0; o < 8; ++o) {
        for (int i = 0; i < 8; ++i)
            p[MemMix[8 * o + i]] = i == o ? 30 : 158; // the diagonal on, the rest off at 0 dB
        for (int b = 0; b < 5; ++b)
            PutBand(p, MemEqBand[5 * o + b]);
        const uint8_t xo[6] = {0, 20, 0, 78, 32, 0}; // 20 Hz and 20000 Hz, bypassed
        const uint8_t dyn[8] = {240, 0, 0, 10, 5, 5, 29, 240};
        for (int n = 0; n < 6; ++n)
            p[MemXo[2 * o] + n] = xo[n];
        for (int n = 0; n < 8; ++n)
            p[MemCmp[o] + n] = dyn[n];
    }
    p[MemMicLineMask] = 255;
    p[MemFbkDev] = 5;
    PutText(p, MemProgramName, "Program default ");
    p[MemStoredMark] = StoredMark;
    p[MemMaster[0]] = 100;
    p[MemMaster[0] + 1] = 100;
    p[MemMaster[1]] = 4;
    p[MemMaster[1] + 1] = 246;
    p[MemFbkEqMask] = 15;
    p[MemBalancedMask] = 255;
    for (int j = 0; j < 24; ++j) {
        PutBand(p, MemEqInBand[j]);
        PutBand(p, MemEqInBand[j] + MemMicSetOffset);
    }
    for (int k = 0; k < 16; ++k) {
        const char digit = static_cast<char>('1' + k % 8);
        const int at = MemNameSlot[k];
        PutText(p, at, k < 8 ? "Inp" : "Out");
        p[at + 3] = static_cast<uint8_t>(digit);
        PutText(p, at + 4, "    ");
        if (k < 8)
            p[MemInFilt[k]] = 17; // bypass, 1000 Hz
    }
    for (int i = 0; i < 8; ++i)
        p[MemNg[i]] = 4;
    const uint8_t tail[17] = {0, 0, 0, 10, 2, 10, 2, 49, 4, 0, 0, 2, 10, 2, 4, 0, 6};
    for (int n = 0; n < 17; ++n)
        p[MemNgOn + n] = tail[n];
    return p;
}
} // namespace detail

inline constexpr std::array<uint8_t, 912> DefaultProgram = detail::MakeDefaultProgram();

// The name of an empty program slot, as the 16 one-character texts it is built from.
inline constexpr std::array<char, 16> EmptyProgramName{' ', 'P', 'r', 'o', 'g', 'r', 'a', 'm',
                                                       ' ', 'E', 'm', 'p', 't', 'y', ' ', ' '};

// The 16 characters joined: " Program Empty  ".
QString EmptyProgramText();

} // namespace model
