/*
 * Maps stored curve totals to pixel rows by subtracting each scaled value from the baseline row
 * GraphY0, so positive dB or degrees plot above it. Outputs use their own pixels per dB, while the
 * input graph uses the fixed MagScale.
 */
#include "eq/GraphRows.h"

#include "eq/CurveStore.h"
#include "eq/GraphScale.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Tables.h"

namespace eq {

double OutMagRow(int dev, int o, int i)
{
    const double s = OutMagScale[dev][o];
    const double gain = model::LevelByp[dev][8 + o] != 0 ? 0.0 : model::DevRec[dev].Gain[8 + o];
    // Subtracted one term after the other, as the graph was designed.
    return model::GraphY0 - s * OutOffset[dev][o] - s * gain - s * SlotGraph(dev).OutTotalMag[o][i];
}

double OutPhaseRow(int dev, int o, int i)
{
    return model::GraphY0 - PhaseScale * SlotGraph(dev).OutTotalPhase[o][i];
}

double EqInMagRow(int i)
{
    return model::GraphY0 - model::MagScale * EqInGraph.EqInTotalMag[i];
}

double EqInPhaseRow(int i)
{
    return model::GraphY0 - PhaseScale * EqInGraph.EqInTotalPhase[i];
}

} // namespace eq
