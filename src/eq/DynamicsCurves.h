// The static transfer curves of the compressor and the limiter: output level
// against input level, -40..+40 dB on both axes. Pure functions giving the
// points; the compressor and limiter window draws them.
#pragma once

#include <array>

namespace eq {

// A graph box in its own units, y growing downwards.
struct TransferBox {
    double PicW = 0;
    double PicH = 0;
};

struct TransferLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The highest threshold, in dBu, the compressor and the limiter can take.
inline constexpr double HighestThreshold = 14.2;

// The limiter's two lines (hard knee, infinite ratio): Line1 the 1:1 part
// from the bottom left corner up to the threshold, Line2 flat from there to
// the right edge. The knee is drawn for every threshold up to
// HighestThreshold; a value above it (the bypass draws with 20) gives the
// plain diagonal.
struct LimiterLines {
    TransferLine Line1;
    TransferLine Line2;
};
LimiterLines LimiterTransferLines(double dBThr, const TransferBox& box);

// A level in dB on the compressor graph's 0..100 scale: -40 is 0, +40 is 100.
float convThrdBto100(double x);

// One point of the compressor curve: its output on the 0..100 scale and its
// place in the box.
struct TransferPoint {
    float out = 0;
    float X = 0;
    float Y = 0;
};
inline constexpr int CompressorPoints = 1001;
using CompressorCurve = std::array<TransferPoint, CompressorPoints>;

// The compressor curve for a threshold in dBu (14.2 or more: no compression),
// a ratio n of n:1 and a knee in percent (0 hard). Both axes of the box are
// scaled by its width, as the graph is square. The window draws a segment
// from each point to the next.
CompressorCurve CompressorTransferCurve(double dBThr, double Rto, double Knee1, const TransferBox& box);

} // namespace eq
