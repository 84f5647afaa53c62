/*
 * Keeps each slot's curves behind a pointer made on first request, builds the frequency grid once
 * on first use, and hands ResetCurveStore to a model::ResetHook.
 */
#include "eq/CurveStore.h"

#include "model/Reset.h"
#include "model/Tables.h"

#include <cmath>
#include <memory>

namespace eq {

namespace {

std::array<std::unique_ptr<SlotCurves>, model::SlotCount> Slots;

} // namespace

double GridFrequency(int i)
{
    static const Curve hz = [] {
        Curve grid{};
        for (int k = 0; k < GridPoints; ++k)
            grid[k] = 20 * std::pow(10.0, k / model::PointsPerDecade);
        return grid;
    }();
    return hz[i];
}

SlotCurves& SlotGraph(int dev)
{
    // at() throws std::out_of_range for a dev outside 0..SlotCount-1 instead of indexing past the
    // array.
    auto& slot = Slots.at(static_cast<std::size_t>(dev));
    if (!slot)
        slot = std::make_unique<SlotCurves>();
    return *slot;
}

InputCurves EqInGraph;
std::array<int16_t, InputBands> EqInType{};

void ResetCurveStore()
{
    for (auto& slot : Slots)
        slot.reset();
    EqInGraph = {};
    EqInType = {};
}

namespace {
const model::ResetHook ResetCurves(ResetCurveStore);
} // namespace

} // namespace eq
