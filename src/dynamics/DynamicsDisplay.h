// What the compressor and limiter window shows besides its sliders: the
// limiter threshold readout, the compressor curve's threshold and the
// gain-reduction meters. Pure: the window puts the results on its labels.
#pragma once

#include <QString>

namespace dynamics {

// "Thr = 14.2 dBu = 5.618 Vp": the threshold in dBu and as a peak voltage
// truncated to three decimals.
QString LimiterReadout(double dBu);

// The threshold the compressor curve is drawn at for a threshold slider
// position: the stored index in dB steps of 0.2, cut to one decimal.
double CompressorCurveThreshold(int position);

// One gain-reduction meter: level byte m stands for 60 - m / 2 dB of
// reduction. A byte above 120 reads as 120 (no reduction), so the bar never
// gets a negative height.
struct GainReduction {
    int barTwips = 0; // 15 at no reduction, 2895 at 60 dB; the bar grows downwards
    QString text;     // "0", "0.5", "60"
};
GainReduction ReadGainReduction(int m);

// Level byte of a processor that is not connected: no reduction.
inline constexpr int NoReduction = 120;

} // namespace dynamics
