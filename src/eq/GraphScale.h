// The vertical scale of each output graph, per device slot: written by the
// editor's step and offset controls, read by the magnitude plotting.
#pragma once

#include "model/DeviceTable.h"

#include <array>
#include <cstdint>

namespace eq {

inline constexpr int OutputCount = 8;

template <typename T> using PerOutput = std::array<std::array<T, OutputCount>, model::SlotCount>;

extern PerOutput<int16_t> OutOffset;  // dB added to a curve before scaling
extern PerOutput<float> OutStep;      // a tenth of the dB per grid division
extern PerOutput<double> OutMagScale; // pixels per dB

// Back to the start values (offset 0, step 1, 191/60 pixels per dB).
void ResetGraphScale();

} // namespace eq
