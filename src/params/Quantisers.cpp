// The nearest-step walk behind every quantiser, the Q index and PutLong.
#include "params/Quantisers.h"

#include "model/Reset.h"
#include "model/Tables.h"

#include <cmath>

namespace params {

std::array<uint8_t, 31> SplitBuf{};

namespace {
const model::ResetHook resetSplitBuf([] { SplitBuf = {}; });

// Walks the rising grid g(0) < g(1) < ... < g(top) and returns the step
// nearest x: an exact match wins, and the first step above x is taken only
// when strictly nearer than the last step below it, so a tie goes down and a
// value below g(0) gives step 0. A value above g(top) gives top.
template <class Grid> int NearestStep(int top, Grid g, double x)
{
    int below = 0;
    for (int i = 0; i <= top; ++i) {
        const double step = g(i);
        if (step < x) {
            below = i;
            continue;
        }
        if (step == x)
            return i;
        return step - x < x - g(below) ? i : below;
    }
    return top;
}

template <class Table> int16_t NearestEntry(const Table& table, double x)
{
    const int top = static_cast<int>(table.size()) - 1;
    return static_cast<int16_t>(NearestStep(
        top, [&](int i) { return static_cast<double>(table[i]); }, x));
}

// The grids are computed exactly as the processor's steps are written
// (1302 / 10 - 127, not a sum of steps), since ties are decided on them.
double Gain(int i)
{
    return i / 10.0 - 127;
}
double Threshold(int i)
{
    return i / 5.0 - 33.8;
}
double Gate(int i)
{
    return i - 80.0;
}
double HalfStep(int i)
{
    return 2.0 + 0.5 * i;
}

// BwTable falls with its index: walk it from index 96 up to index 0.
int BandwidthIndex(double bw)
{
    constexpr int top = 96;
    return top - NearestStep(
                     top, [](int i) { return model::BwTable[top - i]; }, bw);
}
} // namespace

double SnapGain139(double x)
{
    return Gain(NearestStep(1390, Gain, x));
}
double SnapGain145(double x)
{
    return Gain(NearestStep(1450, Gain, x));
}
double SnapHalfDb(double x)
{
    return model::HalfDbTable[NearestEntry(model::HalfDbTable, x)];
}
double SnapThreshold(double x)
{
    return Threshold(NearestStep(240, Threshold, x));
}
double SnapGate1dB(double x)
{
    return Gate(NearestStep(80, Gate, x));
}

int16_t IndexRelease(double x)
{
    return NearestEntry(model::RelTableValue, x);
}
int16_t IndexAttack(double x)
{
    return NearestEntry(model::AttTableValue, x);
}
int16_t IndexGateAttack(double x)
{
    return NearestEntry(model::NgAttTableValue, x);
}
int16_t IndexGateRelease(double x)
{
    return NearestEntry(model::NgRelTableValue, x);
}
int16_t IndexHalfStep(double x)
{
    return static_cast<int16_t>(NearestStep(12, HalfStep, x));
}
int16_t IndexThirdOctave(double f)
{
    return NearestEntry(model::IsoFreqTable, f);
}

double SnapBandwidth(double bw)
{
    return model::BwTable[BandwidthIndex(bw)];
}
int16_t IndexBandwidth(double bw)
{
    return static_cast<int16_t>(BandwidthIndex(bw));
}

int16_t QToIndex(double q)
{
    const double index = model::Nearest((q - 0.4) / 0.1);
    if (std::isnan(index) || index < 0)
        return 0;
    return static_cast<int16_t>(index > 96 ? 96 : index);
}

void PutLong(double x, int16_t start)
{
    if (start < 0 || start > static_cast<int>(SplitBuf.size()) - 4)
        return;
    double v = model::Nearest(x) / 16777216;
    for (int k = start; k < start + 4; ++k) {
        const double whole = std::floor(v);
        // the low eight bits of the whole part, two's complement for negatives
        double byte = std::fmod(whole, 256.0);
        if (byte < 0)
            byte += 256;
        SplitBuf[k] = std::isfinite(byte) ? static_cast<uint8_t>(byte) : 0;
        v = (v - whole) * 256;
    }
}

} // namespace params
