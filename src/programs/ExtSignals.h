// The external-signal configuration of the current device: which of the four
// external input signals are enabled, whether a signal is active high or
// low, and the priority that decides which active signal wins.
#pragma once

#include "programs/Sequence.h"

#include <array>
#include <cstdint>
#include <optional>

namespace programs {

inline constexpr int ExtModeCount = 2;     // 0 active high, 1 active low
inline constexpr int ExtPriorityCount = 8; // 0..7

// The record's mode and priority when they lie within their lists; nothing
// for a value the processor reported outside them (the list then selects no
// entry until the user picks one).
std::optional<int> RecordedExtMode(int dev);
std::optional<int> RecordedExtPriority(int dev);

// The three frames of a configuration, in the order they go out: mode (0x2C),
// priority (0x29), enable mask (0x2D).
std::array<devlink::Request, 3> ExtSignalFrames(uint8_t mask, int mode, int priority);

// Whether Confirm must be refused: on a device that would not receive the
// frames, or while the mode or the priority is not chosen (nothing or a value
// outside its list). A refusal shows why and gives true.
bool RefuseExtSignals(int dev, std::optional<int> mode, std::optional<int> priority);

// Confirm: sends the three frames and, only when all have succeeded, stores
// the settings in the record. Refused as above.
Outcome ConfigureExtSignals(int dev, uint8_t mask, std::optional<int> mode, std::optional<int> priority);

} // namespace programs
