#include "eq/GraphScale.h"

#include "model/Reset.h"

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
        slot.fill(191.0 / 60.0);
}

namespace {
const model::ResetHook ResetScale(ResetGraphScale);
const bool Started = (ResetGraphScale(), true);
} // namespace

} // namespace eq
