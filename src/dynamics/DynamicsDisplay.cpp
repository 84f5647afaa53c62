// Readout, curve threshold and meter texts of the compressor and limiter window.
#include "dynamics/DynamicsDisplay.h"

#include "model/Numbers.h"
#include "params/DynamicsValues.h"

#include <algorithm>
#include <cmath>

namespace dynamics {

QString LimiterReadout(double dBu)
{
    // For 14.2 dBu: 10^0.71 ≈ 5.1286, times 1.09545 ≈ 5.6182, floored at the thousandths to 5.618.
    const double peakVolts = std::floor(std::pow(10.0, dBu / 20) * 1.09545 * 1000) / 1000;
    return QStringLiteral("Thr = ") + model::NumberText(dBu) + QStringLiteral(" dBu = ") +
           model::NumberText(peakVolts) + QStringLiteral(" Vp");
}

double CompressorCurveThreshold(int position)
{
    const int index = params::ThresholdMax - std::clamp(position, 0, params::ThresholdMax);
    return std::floor(index / 5.0 * 10) / 10 - 33.8;
}

GainReduction ReadGainReduction(int m)
{
    m = std::clamp(m, 0, NoReduction);
    // Integer arithmetic: m = 0 gives a 2895-twip bar and "60", m = 60 gives 1455 and "30", and m
    // = 120 gives 15 and "0".
    return {(NoReduction - m) * 2880 / 120 + 15, model::NumberText(60 - m / 2.0)};
}

} // namespace dynamics
