/*
 * Turns a threshold, ratio and knee into the points the dynamics window draws: the limiter as two
 * straight segments through the threshold point, and the compressor as 1001 samples at tenths of
 * its 0..100 scale, which are straight below the knee, quadratic across it and have slope 1/ratio
 * above it.
 */
#include "eq/DynamicsCurves.h"

namespace eq {

LimiterLines LimiterTransferLines(double dBThr, const TransferBox& box)
{
    // 80 steps span each side of the box, one per dB of -40..+40, centred on 0 dB: PicW 800 and a
    // -10 dB threshold put the corner at x = 10 * -10 + 400 = 300.
    const double stepX = box.PicW / 80, stepY = box.PicH / 80;
    const double centerX = box.PicW / 2, centerY = box.PicH / 2;
    // Only a value above every threshold (the bypass's) draws the plain diagonal.
    const double d = dBThr <= HighestThreshold ? dBThr : 40;
    const float kx = float(stepX * d + centerX);
    const float ky = float(centerY - stepY * d);
    return {{0, float(box.PicH), kx, ky}, {kx, ky, float(box.PicW), ky}};
}

float convThrdBto100(double x)
{
    return float((x + 40) * 1.25);
}

// Everything below is single precision, as the curve was designed.
CompressorCurve CompressorTransferCurve(double dBThr, double Rto, double Knee1, const TransferBox& box)
{
    // With t at 100, slope 0 and knee 0, lo and hi both equal 100, so the knee branch and its
    // division by w never run and the curve is the diagonal.
    const float t = (dBThr >= 14.2 || Rto == 1) ? 100.0f : convThrdBto100(dBThr);
    const float r = t < 100 ? float(Rto) : 1.0f;
    const float k = t < 100 ? float(Knee1) : 0.0f;
    const float slope = 1.0f / r - 1.0f;
    const float kw = (100.0f - k + 25.0f) / 125.0f;
    const float lo = kw * t;
    const float hi = 2.0f * t - lo;
    const float w = hi - lo;

    CompressorCurve curve;
    for (int i = 0; i < CompressorPoints; ++i) {
        const float x = float(i / 10.0);
        float y;
        if (x < lo) {
            y = x;
        } else if (x < hi) {
            const float q = x - t + w / 2.0f;
            y = x + (q * q * (1.0f / (2.0f * w))) * slope;
        } else {
            y = x + slope * (x - t);
        }
        curve[i] = {y, float(x / 100.0 * box.PicW), float(box.PicW - y / 100.0 * box.PicW)};
    }
    return curve;
}

} // namespace eq
