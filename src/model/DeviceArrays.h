// The per-device tables the setters keep beside the image and the record:
// bypass flags, filter settings, delay samples, stereo pairs, link groups and
// channel names. One row per device slot; everything starts at zero.
#pragma once

#include "model/DeviceTable.h"

#include <QString>
#include <array>
#include <cstdint>

namespace model {

template <class T, int N> using PerSlot = std::array<std::array<T, N>, SlotCount>;

extern PerSlot<int16_t, 16> LevelByp;    // channel 0..15: 1 = level bypassed
extern PerSlot<int16_t, 8> DelayByp;     // output: 1 = delay bypassed
extern PerSlot<int16_t, 8> CmpByp;       // output: 1 = compressor bypassed
extern PerSlot<int16_t, 8> LimByp;       // output: 1 = limiter bypassed
extern PerSlot<int16_t, 8> FiltType;     // input: 0 bypass, 1 high-pass, 2 low-pass
extern PerSlot<int16_t, 8> FiltFreq;     // input: frequency index 0..30
extern PerSlot<int16_t, 40> OutEqType;   // band 0..39: type 0..2
extern PerSlot<int32_t, 8> DelaySamples; // output: 48 x ms + fine; 0 while bypassed
extern PerSlot<bool, 4> StereoLinkIn;    // input pair k = inputs 2k, 2k + 1
extern PerSlot<uint8_t, 8> InLinked;     // member of the input link group
extern PerSlot<uint8_t, 8> OutLinked;    // member of the output link group
extern std::array<uint8_t, SlotCount> InLinkMask;
extern std::array<uint8_t, SlotCount> OutLinkMask;
extern PerSlot<QString, 16> ChannelName; // 0..7 inputs, 8..15 outputs
extern std::array<uint8_t, SlotCount> PhantomFlag;

} // namespace model
