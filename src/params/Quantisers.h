// Typed values onto the processor's step grids and start-up tables, the Q
// index, and the split of a 16-bit value into the bytes of a frame.
#pragma once

#include "model/Numbers.h"

#include <array>
#include <cstdint>

namespace params {

// Nearest step of a grid; halfway between two steps goes to the lower one.
// Callers clamp to the grid first; a value above the top gives the top step.
double SnapGain139(double x);   // -127.0 .. +12.0 dB in 0.1 dB (input gain, master level)
double SnapGain145(double x);   // -127.0 .. +18.0 dB in 0.1 dB (output gain)
double SnapHalfDb(double x);    // HalfDbTable (equaliser gain)
double SnapThreshold(double x); // -33.8 .. +14.2 dBu in 0.2 (compressor, limiter threshold)
double SnapGate1dB(double x);   // -80 .. 0 dBu in 1 dB (noise-gate threshold)

// Index of the nearest table entry; halfway goes to the lower entry. The time
// boxes do not clamp, so a value above a time table gives its last index.
int16_t IndexRelease(double x);     // RelTable, seconds
int16_t IndexAttack(double x);      // AttTable, ms
int16_t IndexGateAttack(double x);  // NgAttTable
int16_t IndexGateRelease(double x); // NgRelTable
int16_t IndexHalfStep(double x);    // 2.0 + 0.5 i Hz, i 0..12 (feedback deviation)
int16_t IndexThirdOctave(double f); // IsoFreqTable (input filter frequency)

// Nearest entry of BwTable; halfway goes to the smaller bandwidth (higher
// index), below the table to index 96, above it to index 0.
double SnapBandwidth(double bw);
int16_t IndexBandwidth(double bw);

// Q index of Q = 0.4 + 0.1 index: nearest, halves to even, limited to 0..96.
int16_t QToIndex(double q);

// The bytes PutLong writes; SplitBuf(2) is the high byte and SplitBuf(3) the
// low byte of a 16-bit value or address.
extern std::array<uint8_t, 31> SplitBuf;

// x to the nearest whole number (halves to even), as four big-endian bytes of
// a 32-bit number into SplitBuf(start .. start + 3). A start that would write
// past SplitBuf (above 27, or negative) writes nothing.
void PutLong(double x, int16_t start);

// ln x / ln 10.
using model::Log10;

} // namespace params
