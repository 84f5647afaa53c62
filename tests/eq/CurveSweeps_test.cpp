// The sweeps that recompute one band or filter, store it and re-sum its
// graph's totals: what they read, what they keep, and the phase view.
#include "SystemFixture.h"
#include "eq/CrossoverCurves.h"
#include "eq/CurveStore.h"
#include "eq/CurveSweeps.h"
#include "eq/EqCurves.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace eq;

namespace {

// Slot 3 is edited through the fixture; slot 4 serves below as a freshly computed reference.
constexpr int Dev = 3;

class CurveSweeps : public testing_support::SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // Five flat peaking bands per output, both crossover filters bypassed.
        auto& rec = model::DevRec[Dev];
        rec.BandFreq.fill(1000);
        rec.BandQ.fill(1);
        rec.XoFreq.fill(1000);
    }
    // The type lives in OutEqType and the other settings in DevRec. A sweep reads both, so a band
    // is always set in the two places together.
    void setBand(int j, int type, double gain, double freq, double q)
    {
        model::OutEqType[Dev][j] = static_cast<int16_t>(type);
        model::DevRec[Dev].BandGain[j] = gain;
        model::DevRec[Dev].BandFreq[j] = freq;
        model::DevRec[Dev].BandQ[j] = q;
    }
    // Returns the slot's stored graph by reference. The tests read it after each sweep rather than
    // copying it, except where a snapshot is wanted.
    SlotCurves& curves() { return SlotGraph(Dev); }
};

} // namespace

TEST_F(CurveSweeps, BandSweepStoresTheBandAndSumsItsOutput)
{
    // Bands 7 and 8 both belong to output 1: band j sums into output j / 5, five bands to an
    // output.
    setBand(7, Peaking, 12, 1000, 1);
    setBand(8, HighShelf, -6, 5000, 0.7);
    int plotted = 0;
    // The callback is called once per grid point in rising order, which the counter checks. A null
    // callback, as on the next line, is allowed.
    SweepBandEqOut(Dev, 7, true, [&](int i) { EXPECT_EQ(i, plotted++); });
    SweepBandEqOut(Dev, 8, true, nullptr);
    EXPECT_EQ(plotted, GridPoints);
    const SlotCurves& c = curves();
    for (int i = 0; i < GridPoints; i += 25) {
        const double f = GridFrequency(i);
        HalfTurnCounter turns;
        // The stored band equals the band formula evaluated directly at the same frequency.
        EXPECT_DOUBLE_EQ(c.OutBandMag[7][i], PeakingMag({Peaking, 12, 1000, 1}, f));
        // Totals are sums in dB and in degrees. The output's other bands, 5, 6 and 9, are flat and
        // add nothing, and in the magnitude view the phase total is left unwrapped.
        EXPECT_DOUBLE_EQ(c.OutTotalMag[1][i], c.OutBandMag[7][i] + c.OutBandMag[8][i]);
        EXPECT_DOUBLE_EQ(c.OutTotalPhase[1][i], c.OutBandPhase[7][i] + c.OutBandPhase[8][i]);
        EXPECT_EQ(c.OutTotalMag[0][i], 0); // other outputs untouched
    }
    EXPECT_EQ(&SlotGraph(Dev), &c); // made once, kept
}

TEST_F(CurveSweeps, OnlyTheChangedBandIsRecomputed)
{
    setBand(0, Peaking, 6, 100, 2);
    SweepBandEqOut(Dev, 0, true, nullptr);
    // Point 100 of band 0 is kept to show that later sweeps of other bands reuse the stored curve.
    const double before = curves().OutBandMag[0][100];
    setBand(0, Peaking, -6, 100, 2); // changed in the record, not recomputed
    setBand(1, Peaking, 3, 8000, 1);
    SweepBandEqOut(Dev, 1, true, nullptr);
    // Band 0's record now says -6 dB, but only band 1 was swept. Band 0's stored curve therefore
    // keeps the +6 dB result, and the output total is re-summed from it.
    EXPECT_EQ(curves().OutBandMag[0][100], before);
    EXPECT_DOUBLE_EQ(curves().OutTotalMag[0][100], before + curves().OutBandMag[1][100]);
}

TEST_F(CurveSweeps, ABandIsComputedAgainWhenAnyOfItsSettingsChanges)
{
    // Each setting changed on its own after a first computation: the band's
    // curves are those of a slot that computes the new settings afresh.
    constexpr int Fresh = 4;
    const BandSettings first{Peaking, 6, 1000, 1};
    const BandSettings changed[] = {{HighShelf, 6, 1000, 1},
                                    {Peaking, -3, 1000, 1},
                                    {Peaking, 6, 250, 1},
                                    {Peaking, 6, 1000, 4},
                                    {Peaking, 6, 1000, 1}};
    for (const BandSettings& b : changed) {
        SCOPED_TRACE(std::to_string(b.type) + " " + std::to_string(b.gain) + " " + std::to_string(b.freq) +
                     " " + std::to_string(b.q));
        // Clearing the store each round makes slot 4 compute the changed settings from nothing,
        // giving the reference for slot 3.
        ResetCurveStore();
        model::OutEqType[Fresh][2] = int16_t(b.type);
        model::DevRec[Fresh].BandGain[2] = b.gain;
        model::DevRec[Fresh].BandFreq[2] = b.freq;
        model::DevRec[Fresh].BandQ[2] = b.q;
        SweepBandEqOut(Fresh, 2, true, nullptr);
        // Slot 3 computes the first settings and then the changed ones, so a stale curve kept
        // after any single setting changes would differ from slot 4's. The last entry repeats the
        // first settings, where recomputing must also give the fresh result.
        setBand(2, first.type, first.gain, first.freq, first.q);
        ComputeBandEqOut(Dev, 2);
        setBand(2, b.type, b.gain, b.freq, b.q);
        ComputeBandEqOut(Dev, 2);
        EXPECT_EQ(curves().OutBandMag[2], SlotGraph(Fresh).OutBandMag[2]);
        EXPECT_EQ(curves().OutBandPhase[2], SlotGraph(Fresh).OutBandPhase[2]);
    }
}

TEST_F(CurveSweeps, DelayPolarityAndWrappingOnlyInThePhaseView)
{
    model::DelaySamples[Dev][2] = 48; // 1 ms
    SweepBandEqOut(Dev, 10, true, nullptr);
    const SlotCurves& c = curves();
    int i1k = 0;
    // i1k ends as the first grid point at or above 1 kHz.
    while (GridFrequency(i1k) < 1000)
        ++i1k;
    // Band 10's output is flat, so its total phase is the delay alone: -0.36 degrees a hertz,
    // about -360 at 1 kHz, left unwrapped in the magnitude view.
    EXPECT_NEAR(c.OutTotalPhase[2][i1k], -0.36 * GridFrequency(i1k), 1e-4); // raw sum
    SweepBandEqOut(Dev, 10, false, nullptr);
    // In the phase view the same total is wrapped to -180..180. It is built from the delay phase,
    // which DelayPhase keeps unwrapped.
    for (int i = 0; i < GridPoints; ++i)
        ASSERT_EQ(c.OutTotalPhase[2][i], WrapPhase(c.DelayPhase[2][i])) << i;

    // An inverted output with flat bands shows -180 everywhere in the phase view.
    model::DevMem[Dev].Mem[429] = 1 << 4;
    // Bit 4 of that byte inverts output 4, which band 20 belongs to. The half turn appears only in
    // the phase view; in the magnitude view the total phase stays 0.
    SweepBandEqOut(Dev, 20, false, nullptr);
    for (int i = 0; i < GridPoints; ++i)
        ASSERT_EQ(c.OutTotalPhase[4][i], -180) << i;
    SweepBandEqOut(Dev, 20, true, nullptr);
    for (int i = 0; i < GridPoints; ++i)
        ASSERT_EQ(c.OutTotalPhase[4][i], 0) << i;
}

// Storing the bands alone and summing the output once ends where sweeping
// its bands one after another ends, bit for bit, in both views.
TEST_F(CurveSweeps, BandsStoredThenSummedEqualBandsSweptInTurn)
{
    // A 37-sample delay and an inverted output 3 make both views carry delay and polarity as well
    // as the bands.
    model::DelaySamples[Dev][3] = 37;
    model::DevMem[Dev].Mem[429] = 1 << 3;
    const int types[5] = {Peaking, LowShelf, HighShelf, Peaking, Peaking};
    for (bool magnitude : {true, false}) {
        for (int b = 0; b < 5; ++b)
            setBand(15 + b, types[b], 2.5 * b - 4, 60 * std::pow(4.0, b), 0.5 + 0.3 * b);
        for (int j = 15; j < 20; ++j)
            SweepBandEqOut(Dev, j, magnitude, nullptr);
        // A full copy of the slot after the bands are swept in turn: the reference that the
        // store-then-sum path must reproduce exactly.
        const SlotCurves swept = curves();
        for (int j = 15; j < 20; ++j) {
            // Filling with 99 makes any curve that is not rewritten show up as a mismatch.
            curves().OutBandMag[j].fill(99);
            curves().OutBandPhase[j].fill(99);
            curves().OutBandFrom[j].reset(); // as a store never computed
        }
        curves().OutTotalMag[3].fill(99);
        curves().OutTotalPhase[3].fill(99);
        curves().DelayPhase[3].fill(99);
        // ComputeBandEqOut only stores each band. SweepOutputTotals then sums the output once,
        // rebuilding the delay phase as well.
        for (int j = 15; j < 20; ++j)
            ComputeBandEqOut(Dev, j);
        int plotted = 0;
        SweepOutputTotals(Dev, 3, magnitude, [&](int i) { EXPECT_EQ(i, plotted++); });
        EXPECT_EQ(plotted, GridPoints);
        for (int j = 15; j < 20; ++j) {
            EXPECT_EQ(curves().OutBandMag[j], swept.OutBandMag[j]) << j;
            EXPECT_EQ(curves().OutBandPhase[j], swept.OutBandPhase[j]) << j;
        }
        EXPECT_EQ(curves().OutTotalMag[3], swept.OutTotalMag[3]);
        EXPECT_EQ(curves().OutTotalPhase[3], swept.OutTotalPhase[3]);
        EXPECT_EQ(curves().DelayPhase[3], swept.DelayPhase[3]);
    }
}

TEST_F(CurveSweeps, CrossoverSweepStoresTheFilterAndSumsItsOutput)
{
    // Filter k sits on output k / 2. Filter 6 is the high-pass and filter 7 the low-pass of output
    // 3, here giving a 100 Hz to 5 kHz pass band.
    model::DevRec[Dev].XoType[6] = 7; // output 3 high-pass, LRiley -24
    model::DevRec[Dev].XoFreq[6] = 100;
    model::DevRec[Dev].XoType[7] = 2; // low-pass, Buttw -12
    model::DevRec[Dev].XoFreq[7] = 5000;
    setBand(15, Peaking, 12, 1000, 1);
    SweepBandEqOut(Dev, 15, true, nullptr);
    SweepCrossover(Dev, 6, true, nullptr);
    // The last sweep is in the phase view, so the phase total below is wrapped, while the stored
    // filter phases are not.
    SweepCrossover(Dev, 7, false, nullptr);
    const SlotCurves& c = curves();
    for (int i = 0; i < GridPoints; i += 25) {
        const double f = GridFrequency(i);
        HalfTurnCounter turns;
        // The stored high-pass matches a point computed directly to within 1e-12.
        EXPECT_NEAR(c.XoMag[6][i], CrossoverPoint(7, true, 100, f, turns, true)->mag, 1e-12);
        EXPECT_DOUBLE_EQ(c.OutTotalMag[3][i], c.OutBandMag[15][i] + c.XoMag[6][i] + c.XoMag[7][i]);
        EXPECT_DOUBLE_EQ(c.OutTotalPhase[3][i],
                         WrapPhase(c.OutBandPhase[15][i] + c.XoPhase[6][i] + c.XoPhase[7][i]));
    }
    // Stored filter phases stay unwrapped: two second-order high-pass sections, each near +180 at
    // 20 Hz, sum to nearly +360.
    EXPECT_GT(c.XoPhase[6][0], 300); // a fourth-order high-pass starts near +360
}

TEST_F(CurveSweeps, CrossoverFrequencyFromAnImageIsBoundedForTheCurves)
{
    // 0 and -3 lie below the grid and 65535 above it. Type 8 must still give finite curves there,
    // because only the value used for drawing is bounded.
    for (double freq : {0.0, -3.0, 65535.0}) {
        model::DevRec[Dev].XoFreq[0] = freq;
        model::DevRec[Dev].XoType[0] = 8;
        SweepCrossover(Dev, 0, false, nullptr);
        for (int i = 0; i < GridPoints; ++i) {
            ASSERT_TRUE(std::isfinite(curves().XoMag[0][i])) << freq << " " << i;
            ASSERT_TRUE(std::isfinite(curves().OutTotalPhase[0][i])) << freq << " " << i;
        }
        EXPECT_EQ(model::DevRec[Dev].XoFreq[0], freq); // the record keeps its value
    }
}

TEST_F(CurveSweeps, ACrossoverIsComputedAgainWhenItsTypeOrFrequencyChanges)
{
    // After a first sweep of a 2 kHz type-5 high-pass: another type, another
    // frequency, the same again, and a type outside the list in between.
    constexpr int Fresh = 4;
    // Each pair is a type and a frequency. -1 is a type outside the list, which keeps the 2 kHz
    // type-5 curve, so its reference slot computes type 5.
    const std::pair<double, double> changes[] = {{7, 2000}, {5, 500}, {5, 2000}, {-1, 2000}};
    for (const auto& [type, freq] : changes) {
        SCOPED_TRACE(std::to_string(type) + " " + std::to_string(freq));
        ResetCurveStore();
        model::DevRec[Fresh].XoType[4] = type < 0 ? 5 : type;
        model::DevRec[Fresh].XoFreq[4] = freq;
        SweepCrossover(Fresh, 4, true, nullptr);
        model::DevRec[Dev].XoType[4] = 5;
        model::DevRec[Dev].XoFreq[4] = 2000;
        // Slot 3 first sweeps the 2 kHz type-5 high-pass and then the new pair. Its filter curves
        // and output 2's total must equal slot 4's fresh sweep.
        SweepCrossover(Dev, 4, true, nullptr);
        model::DevRec[Dev].XoType[4] = type;
        model::DevRec[Dev].XoFreq[4] = freq;
        SweepCrossover(Dev, 4, true, nullptr);
        EXPECT_EQ(curves().XoMag[4], SlotGraph(Fresh).XoMag[4]);
        EXPECT_EQ(curves().XoPhase[4], SlotGraph(Fresh).XoPhase[4]);
        EXPECT_EQ(curves().OutTotalMag[2], SlotGraph(Fresh).OutTotalMag[2]);
    }
}

TEST_F(CurveSweeps, CrossoverTypeOutsideTheListKeepsTheStoredCurve)
{
    model::DevRec[Dev].XoType[9] = 3;
    SweepCrossover(Dev, 9, true, nullptr);
    const Curve stored = curves().XoMag[9];
    setBand(20, Peaking, 6, 300, 1);
    SweepBandEqOut(Dev, 20, true, nullptr);
    // Types beyond 8, a negative type and one 2 above 2^32 all leave the type-3 curve in place.
    // Output 4's total is still re-summed with band 20 each time.
    for (double type : {9.0, 12.0, -1.0, 4294967298.0 /* 2^32 + 2 */}) {
        model::DevRec[Dev].XoType[9] = type;
        SweepCrossover(Dev, 9, true, nullptr);
        EXPECT_EQ(curves().XoMag[9], stored) << type;
        EXPECT_DOUBLE_EQ(curves().OutTotalMag[4][50],
                         curves().OutBandMag[20][50] + stored[50]); // still re-summed
    }

    model::DevRec[Dev].XoType[9] = 0; // bypass: flat
    SweepCrossover(Dev, 9, true, nullptr);
    // Type 0 stores a curve of 0 dB at every point.
    EXPECT_EQ(curves().XoMag[9], Curve{});
}

TEST_F(CurveSweeps, InputBandsSumAndTakeTheInputsPolarity)
{
    // Input 5's three bands are a +6 dB low shelf at 100 Hz, a flat peak at 1 kHz and a -3 dB high
    // shelf at 10 kHz.
    auto& rec = model::DevRec[Dev];
    rec.InBandGain = {6, 0, -3};
    rec.InBandFreq = {100, 1000, 10000};
    rec.InBandQ = {1, 1, 2};
    EqInType = {LowShelf, Peaking, HighShelf};
    // Bit 5 of this byte inverts input 5, which shows only in the phase view, as the -180 below.
    model::DevMem[Dev].Mem[424] = 1 << 5;
    for (int b = 0; b < 3; ++b)
        SweepBandEqIn(Dev, 5, b, true, nullptr);
    const InputCurves& c = EqInGraph;
    for (int i = 0; i < GridPoints; i += 25)
        EXPECT_DOUBLE_EQ(c.EqInTotalMag[i], c.EqInBandMag[0][i] + c.EqInBandMag[1][i] + c.EqInBandMag[2][i]);
    // At the first grid point the +6 dB low shelf dominates, so the total lies within 0.2 dB of
    // it.
    EXPECT_NEAR(c.EqInTotalMag[0], 6, 0.2);
    // Sweeping one band in the phase view re-sums all three bands and adds the inversion's half
    // turn before wrapping.
    SweepBandEqIn(Dev, 5, 1, false, nullptr);
    for (int i = 0; i < GridPoints; i += 25)
        EXPECT_DOUBLE_EQ(c.EqInTotalPhase[i], WrapPhase(c.EqInBandPhase[0][i] + c.EqInBandPhase[1][i] +
                                                        c.EqInBandPhase[2][i] - 180));
}

TEST_F(CurveSweeps, CurvesThatStartBeyondNinetyDegreesAreStoredWithTheirTruePhase)
{
    // A +12 dB high shelf at 20 Hz, Q 2.8: about +126 degrees at 20 Hz, not -54.
    setBand(0, HighShelf, 12, 20, 2.8);
    // The counter seeds the first point from its quadrant, so the point is stored at about +126
    // rather than the -54 an arctangent of the ratio alone gives.
    SweepBandEqOut(Dev, 0, true, nullptr);
    EXPECT_NEAR(curves().OutBandPhase[0][0], 126.241021, 1e-6);
    EXPECT_NEAR(curves().OutBandPhase[0][GridPoints - 1], 0, 1);

    // A Bessel -12 high-pass at 30 Hz: its phase section lies below 20 Hz.
    model::DevRec[Dev].XoType[0] = 4;
    model::DevRec[Dev].XoFreq[0] = 30;
    // Type 4's high-pass section sits at 0.52 times 30 Hz, 15.6 Hz, below the grid. The sweep
    // therefore starts already past its 90 degrees, at about 73.8, and falls to 0 by the top of
    // the grid.
    SweepCrossover(Dev, 0, true, nullptr);
    EXPECT_NEAR(curves().XoPhase[0][0], 73.844576, 1e-6);
    EXPECT_NEAR(curves().XoPhase[0][GridPoints - 1], 0, 1);
}
