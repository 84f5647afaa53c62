#include "eq/CurveStore.h"

#include "model/Reset.h"
#include "model/Tables.h"

#include <cmath>
#include <memory>

namespace eq {

namespace {

std::array<std::unique_ptr<SlotCurves>, model::SlotCount> Slots;

// The grid frequencies follow PointsPerDecade, which changes only with the
// display scale; recomputed when it does.
struct FrequencyGrid {
    double pointsPerDecade = 0;
    Curve hz{};
};
FrequencyGrid Grid;

} // namespace

double GridFrequency(int i)
{
    if (Grid.pointsPerDecade != model::PointsPerDecade) {
        Grid.pointsPerDecade = model::PointsPerDecade;
        for (int k = 0; k < GridPoints; ++k)
            Grid.hz[k] = 20 * std::pow(10.0, k / Grid.pointsPerDecade);
    }
    return Grid.hz[i];
}

SlotCurves& SlotGraph(int dev)
{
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
