/*
 * Defines the per-slot output scales and fills them with their start values, both during static
 * initialisation and whenever the reset hook runs.
 */
#include "eq/GraphScale.h"

#include "model/Reset.h"
#include "model/Tables.h"

namespace eq {

PerOutput<int16_t> OutOffset;
PerOutput<float> OutStep;
PerOutput<double> OutMagScale;

void ResetGraphScale()
{
    for (auto& slot : OutOffset)
        slot.fill(0);
    for (auto& slot : OutStep)
        slot.fill(1.0f);
    for (auto& slot : OutMagScale)
        slot.fill(model::MagScale); // step 1: the input graph's scale
}

namespace {
const model::ResetHook ResetScale(ResetGraphScale);
// Fills the tables once at start-up, before any reset is run.
const bool Started = (ResetGraphScale(), true);
} // namespace

} // namespace eq
