// The stored response curves: per device slot the band, crossover, delay and
// total curves of the eight outputs, and the curves of the one input the
// input-equaliser window shows. Graphs are replotted from here without
// computing anything.
#pragma once

#include "eq/EqCurves.h"
#include "model/DeviceTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace eq {

// The logarithmic frequency grid: point i is pixel column i.
inline constexpr int GridPoints = 576;
// Frequency of grid point i: 20 * 10^(i / PointsPerDecade) Hz, 20 Hz .. 20 kHz.
double GridFrequency(int i);

inline constexpr int OutputBands = 40;    // band j = 5 x output + 0..4
inline constexpr int CrossoverCount = 16; // filter 2o high-pass, 2o + 1 low-pass
inline constexpr int Outputs = 8;
inline constexpr int InputBands = 3;

using Curve = std::array<double, GridPoints>;

// Every curve of one device slot, zero until computed.
struct SlotCurves {
    std::array<Curve, OutputBands> OutBandMag{};   // dB
    std::array<Curve, OutputBands> OutBandPhase{}; // degrees
    std::array<Curve, CrossoverCount> XoMag{};
    std::array<Curve, CrossoverCount> XoPhase{};
    std::array<Curve, Outputs> DelayPhase{};
    std::array<Curve, Outputs> OutTotalMag{};   // five bands and both crossover filters
    std::array<Curve, Outputs> OutTotalPhase{}; // the same and the delay
    // The settings each band's curves were last computed from: a band whose
    // settings are unchanged (an editor opened again, a program that leaves
    // it as it was) is not computed again.
    std::array<std::optional<BandSettings>, OutputBands> OutBandFrom{};
    // Likewise the crossover filters: the type and the curve's frequency.
    std::array<std::optional<std::pair<int, double>>, CrossoverCount> XoFrom{};
};

// The curves of slot dev (0..64). A slot's curves (about 600 kB) are made,
// all zero, the first time they are asked for, so a project of a few
// processors does not hold 65 of them.
SlotCurves& SlotGraph(int dev);

// The curves of the input shown in the input-equaliser window.
struct InputCurves {
    std::array<Curve, InputBands> EqInBandMag{};
    std::array<Curve, InputBands> EqInBandPhase{};
    Curve EqInTotalMag{};
    Curve EqInTotalPhase{};
};
extern InputCurves EqInGraph;

// Type of band b of the shown input: 0 peaking, 1 high shelf, 2 low shelf.
extern std::array<int16_t, InputBands> EqInType;

// Drops every slot's curves and clears the input curves.
void ResetCurveStore();

} // namespace eq
