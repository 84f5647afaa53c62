/*
 * Fills a slot's stored curves by sweeping the grid, re-summing each point's output or input total
 * from what is stored and then calling an optional plot callback. Output band and crossover curves
 * remember the settings they came from, so ComputeBandEqOut and SweepCrossover skip the
 * calculation when nothing changed. Totals are summed again on every sweep. Each sweep runs its
 * own HalfTurnCounter and passes `first` on point 0, so half turns follow one curve in frequency
 * order.
 */
#include "eq/CurveSweeps.h"

#include "eq/CrossoverCurves.h"
#include "eq/CurveStore.h"
#include "eq/EqCurves.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"

#include <cstdint>

namespace eq {

namespace {

bool Inverted(int dev, int maskIndex, int channel)
{
    // Callers pass mask 0 for inputs and 1 for outputs; a set bit `channel` in the addressed
    // memory cell means that channel is inverted.
    const int addr = model::MemPhaseMask[maskIndex];
    return (model::DevMem[dev].Mem[addr] >> channel) & 1;
}

// The last step of a point in the phase view: polarity, then wrapping.
void PhaseView(double& total, bool inverted)
{
    // Polarity comes before wrapping, so a total of 30 degrees becomes -150 before WrapPhase.
    if (inverted)
        total = total - 180;
    total = WrapPhase(total);
}

// Re-sums output o at point i from the stored curves, then finishes the
// point for the view and plots it.
void FinishOutputPoint(SlotCurves& c, int dev, int o, int i, bool magnitudeView, const PointPlot& plot)
{
    // Bands 5o..5o+4 and filters 2o and 2o+1 belong to output o; output 2 sums bands 10..14 and
    // filters 4 and 5.
    double mag = c.OutBandMag[5 * o][i];
    double phase = c.OutBandPhase[5 * o][i];
    for (int b = 1; b < 5; ++b) {
        mag = mag + c.OutBandMag[5 * o + b][i];
        phase = phase + c.OutBandPhase[5 * o + b][i];
    }
    c.OutTotalMag[o][i] = mag + c.XoMag[2 * o][i] + c.XoMag[2 * o + 1][i];
    // Delay adds phase only, so the magnitude total leaves DelayPhase out.
    c.OutTotalPhase[o][i] = phase + c.XoPhase[2 * o][i] + c.XoPhase[2 * o + 1][i] + c.DelayPhase[o][i];
    // The phase view overwrites the stored total with its wrapped value; the magnitude view leaves
    // it raw.
    if (!magnitudeView)
        PhaseView(c.OutTotalPhase[o][i], Inverted(dev, 1, o));
    if (plot)
        plot(i);
}

BandSettings OutputBand(int dev, int j)
{
    const model::DevRecord& rec = model::DevRec[dev];
    return {model::OutEqType[dev][j], rec.BandGain[j], rec.BandFreq[j], rec.BandQ[j]};
}

void StoreBandPoint(SlotCurves& c, int j, const CurvePoint& p, int i)
{
    c.OutBandMag[j][i] = p.mag;
    c.OutBandPhase[j][i] = p.phase;
}

} // namespace

void SweepBandEqOut(int dev, int j, bool magnitudeView, const PointPlot& plot)
{
    // Unlike ComputeBandEqOut, this always recomputes band j, and it rebuilds output o's delay
    // curve from the current DelaySamples before each point is summed.
    SlotCurves& c = SlotGraph(dev);
    const int o = j / 5;
    const BandSettings band = OutputBand(dev, j);
    const double samples = model::DelaySamples[dev][o];
    HalfTurnCounter turns;
    for (int i = 0; i < GridPoints; ++i) {
        const double f = GridFrequency(i);
        c.DelayPhase[o][i] = DelayPhaseAt(f, samples);
        StoreBandPoint(c, j, BandPoint(band, f, turns, i == 0), i);
        FinishOutputPoint(c, dev, o, i, magnitudeView, plot);
    }
    c.OutBandFrom[j] = band;
}

void ComputeBandEqOut(int dev, int j)
{
    SlotCurves& c = SlotGraph(dev);
    const BandSettings band = OutputBand(dev, j);
    // An empty optional never equals a band, so the first call for a band always computes.
    if (c.OutBandFrom[j] == band)
        return;
    HalfTurnCounter turns;
    for (int i = 0; i < GridPoints; ++i)
        StoreBandPoint(c, j, BandPoint(band, GridFrequency(i), turns, i == 0), i);
    c.OutBandFrom[j] = band;
}

void SweepOutputTotals(int dev, int o, bool magnitudeView, const PointPlot& plot)
{
    SlotCurves& c = SlotGraph(dev);
    // No band or crossover is computed here; only the delay curve is refreshed before re-summing.
    const double samples = model::DelaySamples[dev][o];
    for (int i = 0; i < GridPoints; ++i) {
        c.DelayPhase[o][i] = DelayPhaseAt(GridFrequency(i), samples);
        FinishOutputPoint(c, dev, o, i, magnitudeView, plot);
    }
}

void SweepCrossover(int dev, int f, bool magnitudeView, const PointPlot& plot)
{
    SlotCurves& c = SlotGraph(dev);
    const model::DevRecord& rec = model::DevRec[dev];
    const double fc = CrossoverCurveFreq(rec.XoFreq[f]);
    const int64_t nearest = model::NearestInt(rec.XoType[f]);
    // XoType is rounded first; anything outside 0..8, such as 9.4 rounding to 9, becomes -1, which
    // CrossoverPoint rejects.
    const int type = nearest >= 0 && nearest < CrossoverTypes ? static_cast<int>(nearest) : -1;
    const bool highPass = f % 2 == 0;
    const int o = f / 2;
    // A filter whose curve was computed from the same type and frequency is
    // only summed again.
    const bool computed = c.XoFrom[f] == std::pair(type, fc);
    HalfTurnCounter turns;
    for (int i = 0; i < GridPoints; ++i) {
        // A type outside the list leaves the stored curve as it was.
        if (!computed)
            if (const auto p = CrossoverPoint(type, highPass, fc, GridFrequency(i), turns, i == 0)) {
                c.XoMag[f][i] = p->mag;
                c.XoPhase[f][i] = p->phase;
            }
        FinishOutputPoint(c, dev, o, i, magnitudeView, plot);
    }
    // An out-of-list type is never recorded, so the cache keeps the last valid type and frequency.
    if (type >= 0)
        c.XoFrom[f] = std::pair(type, fc);
}

void SweepBandEqIn(int dev, int input, int b, bool magnitudeView, const PointPlot& plot)
{
    // Writes the single shared EqInGraph, and takes the band type from EqInType rather than the
    // record.
    InputCurves& c = EqInGraph;
    const model::DevRecord& rec = model::DevRec[dev];
    const BandSettings band{EqInType[b], rec.InBandGain[b], rec.InBandFreq[b], rec.InBandQ[b]};
    const bool inverted = Inverted(dev, 0, input);
    HalfTurnCounter turns;
    for (int i = 0; i < GridPoints; ++i) {
        const CurvePoint p = BandPoint(band, GridFrequency(i), turns, i == 0);
        c.EqInBandMag[b][i] = p.mag;
        c.EqInBandPhase[b][i] = p.phase;
        // Totals add all three bands, so a band not yet swept counts with what is stored, which is
        // zero after a reset.
        c.EqInTotalMag[i] = c.EqInBandMag[0][i] + c.EqInBandMag[1][i] + c.EqInBandMag[2][i];
        c.EqInTotalPhase[i] = c.EqInBandPhase[0][i] + c.EqInBandPhase[1][i] + c.EqInBandPhase[2][i];
        if (!magnitudeView)
            PhaseView(c.EqInTotalPhase[i], inverted);
        if (plot)
            plot(i);
    }
}

} // namespace eq
