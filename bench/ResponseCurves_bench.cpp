// Response graph costs: one output re-summed and replotted after a band
// change, all five bands of an output redrawn, and phase wrapping at the
// longest delay against no delay.
#include "editor/face/Editor.h"
#include "eq/CurveStore.h"
#include "eq/CurveSweeps.h"
#include "eq/PhaseWrap.h"
#include "eq/windows/GraphCanvas.h"
#include "eq/windows/OutputPlot.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "model/Reset.h"

#include <QApplication>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int Dev = 0;
eq::GraphCanvas* Canvas = nullptr;

// An open editor window of slot Dev with output 0's graph and its "Mag" button.
class Graphs : public editor::Editor {
public:
    QWidget* widget() override { return nullptr; }
    int slot() const override { return Dev; }
    bool isOpen() const override { return true; }
    void LoadCorrectWindow() override {}
    void EnableOtherWindow(bool) override {}
};
Graphs* Window = nullptr;

// Output 0 of slot 0 with five busy bands, both crossover filters and a delay.
void PrepareOutput(bool magnitude, int delaySamples)
{
    model::ResetAllState();
    model::CurDev = Dev;
    Window->Option3[0]->setChecked(magnitude);
    auto& rec = model::DevRec[Dev];
    const double freqs[] = {40, 200, 1000, 5000, 12000};
    for (int b = 0; b < 5; ++b) {
        rec.BandGain[b] = b % 2 ? -6 : 9;
        rec.BandFreq[b] = freqs[b];
        rec.BandQ[b] = 1.4;
        model::OutEqType[Dev][b] = static_cast<int16_t>(b == 0 ? 2 : b == 4 ? 1 : 0);
    }
    rec.XoType[0] = 8;
    rec.XoFreq[0] = 30;
    rec.XoType[1] = 7;
    rec.XoFreq[1] = 16000;
    model::DelaySamples[Dev][0] = delaySamples;
    eq::GraphCrossover(*Window, 0);
    eq::GraphCrossover(*Window, 1);
    for (int j = 0; j < 5; ++j)
        eq::GraphBandEqOut(*Window, j);
}

// The longest delay: 380 ms and 48 fine steps, at 48 kHz.
constexpr int LongestDelay = 48 * 380 + 48;

void OneBandChange(benchmark::State& state)
{
    PrepareOutput(state.range(0) != 0, 48);
    double gain = 0;
    for (auto _ : state) {
        model::DevRec[Dev].BandGain[2] = gain;
        gain = gain > 11 ? -12 : gain + 0.5;
        eq::GraphBandEqOut(*Window, 2);
        benchmark::DoNotOptimize(Canvas->Picture().constBits());
    }
}
BENCHMARK(OneBandChange)->Arg(1)->Arg(0)->ArgName("magnitude")->Unit(benchmark::kMicrosecond);

void AllFiveBands(benchmark::State& state)
{
    PrepareOutput(state.range(0) != 0, 48);
    for (auto _ : state) {
        for (int j = 0; j < 5; ++j)
            eq::GraphBandEqOut(*Window, j);
        benchmark::DoNotOptimize(Canvas->Picture().constBits());
    }
}
BENCHMARK(AllFiveBands)->Arg(1)->Arg(0)->ArgName("magnitude")->Unit(benchmark::kMicrosecond);

// The computation alone, nothing drawn.
void OneBandComputeOnly(benchmark::State& state)
{
    PrepareOutput(true, 48);
    for (auto _ : state) {
        eq::SweepBandEqOut(Dev, state.range(0), true, nullptr);
        benchmark::DoNotOptimize(eq::SlotGraph(Dev).OutTotalMag[0][300]);
    }
}
BENCHMARK(OneBandComputeOnly)->Arg(0)->Arg(2)->ArgName("band")->Unit(benchmark::kMicrosecond);

// One band change in the phase view, where every point is wrapped.
void PhaseViewDelay(benchmark::State& state)
{
    PrepareOutput(false, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        eq::GraphBandEqOut(*Window, 2);
        benchmark::DoNotOptimize(Canvas->Picture().constBits());
    }
}
BENCHMARK(PhaseViewDelay)->Arg(0)->Arg(LongestDelay)->ArgName("samples")->Unit(benchmark::kMicrosecond);

// WrapPhase alone over one sweep's delay phases.
void WrapPhaseSweep(benchmark::State& state)
{
    const double samples = static_cast<double>(state.range(0));
    double degrees[576];
    for (int i = 0; i < 576; ++i)
        degrees[i] = -(20 * std::pow(10.0, i / (575 / 3.0)) * eq::CurvePi * samples / 24000) * eq::DegPerRad;
    for (auto _ : state) {
        double sum = 0;
        for (double d : degrees)
            sum += eq::WrapPhase(d);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WrapPhaseSweep)->Arg(0)->Arg(LongestDelay)->ArgName("samples")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    eq::GraphCanvas canvas;
    Canvas = &canvas;
    QRadioButton magnitude;
    magnitude.setAutoExclusive(false);
    Graphs window;
    window.Picture1[0] = &canvas;
    window.Option3[0] = &magnitude;
    Window = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
