// The per-slot state of the channel editor windows that the rest of the
// system reads: which window belongs to a slot, the last meter readings and
// the four status masks of the last poll.
#pragma once

#include "model/DeviceTable.h"

#include <array>
#include <cstdint>

namespace model {

// No window: the start value and the value after a close.
inline constexpr int64_t NoWindowHandle = 255;

// Per slot, the handle of the slot's editor window while it is open.
extern std::array<int64_t, SlotCount> DevWindowHandle;

// Last meter byte per channel (0..7 inputs, 8..15 outputs); 255 = no reading yet.
extern std::array<std::array<double, 16>, SlotCount> MeterLevel;

// Status masks of the last poll, bit i = input i.
extern std::array<uint8_t, SlotCount> StatInputOn;
extern std::array<uint8_t, SlotCount> StatLimit;
extern std::array<uint8_t, SlotCount> StatSignal;
extern std::array<uint8_t, SlotCount> StatClip;

} // namespace model
