// The output graphs as the editor shows them: curves drawn over their grid at
// the rows of the graph's scale, redrawn from the stored totals, and nothing
// drawn while plotting is suppressed.
#include "SystemFixture.h"
#include "editor/face/Editor.h"
#include "eq/CurveStore.h"
#include "eq/EqCurves.h"
#include "eq/GraphScale.h"
#include "eq/windows/GraphCanvas.h"
#include "eq/windows/InputPlot.h"
#include "eq/windows/OutputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <QDir>
#include <QPixmap>
#include <QRadioButton>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace eq;

namespace {

constexpr int Dev = 2;

// An open editor window of slot Dev as the plotting reads it: its graphs and
// their "Mag" buttons.
class Graphs : public editor::Editor {
public:
    QWidget* widget() override { return nullptr; }
    int slot() const override { return Dev; }
    bool isOpen() const override { return true; }
    void LoadCorrectWindow() override {}
    void EnableOtherWindow(bool) override {}
};

class OutputPlot : public testing_support::SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        for (int o = 0; o < 8; ++o) {
            canvases[o] = std::make_unique<GraphCanvas>();
            magnitude[o] = std::make_unique<QRadioButton>();
            magnitude[o]->setAutoExclusive(false);
            magnitude[o]->setChecked(true);
            graphs.Picture1[o] = canvases[o].get();
            graphs.Option3[o] = magnitude[o].get();
        }
        model::CurDev = Dev;
        auto& rec = model::DevRec[Dev];
        rec.BandFreq.fill(1000);
        rec.BandQ.fill(1);
        rec.XoFreq.fill(1000);
    }

    QImage grab(int o) { return canvases[o]->grab().toImage(); }

    // The curve's row at column x: the middle of the run of curve-coloured
    // pixels there, or -1 where the curve does not pass.
    static double CurveRow(const QImage& image, int x, QColor colour)
    {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == colour) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        return first < 0 ? -1 : (first + last) / 2.0;
    }
    // Whether the curve passes within a pixel of `row` at column x.
    static bool PassesNear(const QImage& image, int x, double row, QColor colour)
    {
        for (int y = int(std::floor(row)) - 1; y <= int(std::ceil(row)) + 1; ++y)
            if (y >= 0 && y < image.height() && image.pixelColor(x, y) == colour)
                return true;
        return false;
    }
    static int CountColour(const QImage& image, QColor colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }
    static int GridColumnOf(double hz)
    {
        int i = 0;
        while (GridFrequency(i) < hz)
            ++i;
        return i;
    }
    static void Save(const QImage& image, const QString& name)
    {
        QDir().mkpath("/tmp/shots");
        image.save("/tmp/shots/" + name);
    }

    std::array<std::unique_ptr<GraphCanvas>, 8> canvases;
    std::array<std::unique_ptr<QRadioButton>, 8> magnitude;
    Graphs graphs;
};

} // namespace

TEST_F(OutputPlot, MagnitudeCurveLiesOnTheRowsOfItsScale)
{
    auto& rec = model::DevRec[Dev];
    rec.BandGain[0] = 12; // peak at 1 kHz, Q 1
    GraphBandEqOut(graphs, 0);
    const QImage image = grab(0);
    Save(image, "output1_peak_magnitude.png");
    const QColor red(255, 0, 0);
    // 0 dB on row 95.4 at the ends, +12 dB at 1 kHz (191/60 pixels a dB).
    EXPECT_NEAR(CurveRow(image, 300, red), 95.4 - 191.0 / 60 * SlotGraph(Dev).OutTotalMag[0][300], 1.0);
    EXPECT_NEAR(CurveRow(image, GridColumnOf(1000), red), 95.4 - 191.0 / 60 * 12, 1.0);
    EXPECT_NEAR(CurveRow(image, 5, red), 95.4, 1.0);
    EXPECT_NEAR(CurveRow(image, 570, red), 95.4, 1.0);
    // The grid: a black column at 1 kHz (326) where the curve is not.
    EXPECT_EQ(image.pixelColor(326, 180), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(200, 10), QColor(Qt::white));
}

TEST_F(OutputPlot, RedrawTakesGainLevelBypassAndScaleAtDrawingTime)
{
    auto& rec = model::DevRec[Dev];
    rec.BandGain[15] = -6; // output 3
    GraphBandEqOut(graphs, 15);
    const QColor colour = OutputColour(3);
    const int x = GridColumnOf(1000);
    const double flat = CurveRow(grab(3), x, colour);
    EXPECT_NEAR(flat, 95.4 + 191.0 / 60 * 6, 1.0);

    rec.Gain[11] = 6; // the output's gain moves the whole curve
    RedrawGraphOut(graphs, 11);
    EXPECT_NEAR(CurveRow(grab(3), x, colour), 95.4, 1.0);
    EXPECT_NEAR(CurveRow(grab(3), 10, colour), 95.4 - 191.0 / 60 * 6, 1.0);

    model::LevelByp[Dev][11] = 1; // bypassed: drawn without its gain
    RedrawGraphOut(graphs, 11);
    EXPECT_NEAR(CurveRow(grab(3), x, colour), flat, 0.01);

    OutOffset[Dev][3] = 10; // offset +10 dB, 2 dB a grid step
    OutMagScale[Dev][3] = 191.0 / (2 * 60);
    RedrawGraphOut(graphs, 11);
    EXPECT_NEAR(CurveRow(grab(3), x, colour), 95.4 - 191.0 / 120 * (10 - 6), 1.0);
    Save(grab(3), "output4_offset_redraw.png");
}

TEST_F(OutputPlot, PhaseViewShowsPolarityAndDelayWrapped)
{
    magnitude[5]->setChecked(false);
    model::DevMem[Dev].Mem[429] = 1 << 5; // output 6 inverted, flat: -180 everywhere
    GraphBandEqOut(graphs, 25);
    QImage image = grab(5);
    const QColor colour = OutputColour(5);
    EXPECT_NEAR(CurveRow(image, 300, colour), 95.4 + 95.5, 1.0);
    // The phase grid's rows: 45 degrees a band.
    EXPECT_EQ(image.pixelColor(200, 24), QColor(Qt::black));

    model::DevMem[Dev].Mem[429] = 0;
    model::DelaySamples[Dev][5] = 48;
    GraphBandEqOut(graphs, 25);
    image = grab(5);
    Save(image, "output6_delay_phase.png");
    for (int x : {40, 200, 400}) {
        const double deg = SlotGraph(Dev).OutTotalPhase[5][x];
        EXPECT_GE(deg, -180);
        EXPECT_LE(deg, 180);
        EXPECT_TRUE(PassesNear(image, x, 95.4 - 191.0 / 360 * deg, colour)) << x;
    }
}

TEST_F(OutputPlot, NoPlotLeavesOnlyTheGridWhileTheCurvesAreComputed)
{
    model::DevRec[Dev].BandGain[40 - 5] = 12;
    model::DevRec[Dev].XoType[15] = 2;
    {
        model::FlagGuard noPlot(model::NoPlot, true);
        GraphBandEqOut(graphs, 35);
        GraphCrossover(graphs, 15);
        RedrawGraphOut(graphs, 15);
    }
    const QImage image = grab(7);
    EXPECT_EQ(CountColour(image, OutputColour(7)), 0);
    EXPECT_EQ(image.pixelColor(0, 95), QColor(Qt::black));
    EXPECT_NEAR(SlotGraph(Dev).OutTotalMag[7][GridColumnOf(1000)], 12 - 3.0103, 0.1);
    // Drawn from the stored totals once plotting is allowed again.
    RedrawGraphOut(graphs, 15);
    EXPECT_GT(CountColour(grab(7), OutputColour(7)), 500);
}

TEST_F(OutputPlot, CrossoverCurveAndTheOtherOutputsUntouched)
{
    auto& rec = model::DevRec[Dev];
    rec.XoType[2] = 7; // output 2 high-pass LRiley -24 at 200 Hz
    rec.XoFreq[2] = 200;
    rec.XoType[3] = 1; // low-pass Buttw -6 at 0 Hz from an image: drawn as 20 Hz
    rec.XoFreq[3] = 0;
    GraphCrossover(graphs, 2);
    GraphCrossover(graphs, 3);
    const QImage image = grab(1);
    Save(image, "output2_crossover.png");
    const QColor colour = OutputColour(1);
    EXPECT_NEAR(CurveRow(image, GridColumnOf(200), colour),
                95.4 - 191.0 / 60 * SlotGraph(Dev).OutTotalMag[1][GridColumnOf(200)], 1.0);
    EXPECT_EQ(CountColour(grab(0), OutputColour(0)), 0);
    for (int i = 0; i < GridPoints; ++i)
        ASSERT_TRUE(std::isfinite(SlotGraph(Dev).OutTotalMag[1][i])) << i;
}

TEST_F(OutputPlot, NonFiniteTotalsDrawNothingAtTheirPoints)
{
    auto& totals = SlotGraph(Dev).OutTotalMag[4];
    for (int i = 100; i < 200; ++i)
        totals[i] = std::nan("");
    totals[300] = INFINITY;
    RedrawGraphOut(graphs, 12);
    const QImage image = grab(4);
    const QColor colour = OutputColour(4);
    // A gap where the totals are not numbers; the curve goes on after it.
    for (int x : {102, 150, 198})
        EXPECT_EQ(CurveRow(image, x, colour), -1) << x;
    for (int x : {50, 250, 450})
        EXPECT_NEAR(CurveRow(image, x, colour), 95.4, 1.0) << x;
}

TEST_F(OutputPlot, AGraphOffScreenShowsItsRedrawAsItStoodThenAndALaterSweepReplacesIt)
{
    // Output 3's graph shown in a window, output 4's on no screen: both
    // redrawn with a gain that is changed before either is looked at.
    QWidget window;
    canvases[2]->setParent(&window);
    window.show();
    auto& rec = model::DevRec[Dev];
    rec.BandGain[10] = 6;
    rec.BandGain[15] = 6;
    GraphBandEqOut(graphs, 10);
    GraphBandEqOut(graphs, 15);
    rec.Gain[10] = rec.Gain[11] = -12;
    RedrawGraphOut(graphs, 10);
    RedrawGraphOut(graphs, 11);
    rec.Gain[10] = rec.Gain[11] = 0; // no redraw follows
    const QImage shown = canvases[2]->Picture();
    QImage later = canvases[3]->Picture();
    // Alike but for the colour: the curve lies where the redraw put it.
    const int x = GridColumnOf(1000);
    EXPECT_NEAR(CurveRow(later, x, OutputColour(3)), 95.4 - 191.0 / 60 * (6 - 12), 1.0);
    for (int c = 0; c < GridPoints; c += 7)
        EXPECT_EQ(CurveRow(later, c, OutputColour(3)), CurveRow(shown, c, OutputColour(2))) << c;

    // A redraw left for later and then a sweep: the sweep's curve alone.
    rec.Gain[11] = -12;
    RedrawGraphOut(graphs, 11);
    rec.Gain[11] = 0;
    model::DevRec[Dev].XoType[6] = 7;
    GraphCrossover(graphs, 6);
    later = grab(3);
    for (int c : {450, 500, 550})
        EXPECT_NEAR(CurveRow(later, c, OutputColour(3)), 95.4 - 191.0 / 60 * SlotGraph(Dev).OutTotalMag[3][c],
                    1.0)
            << c;
    canvases[2]->setParent(nullptr);
}

TEST_F(OutputPlot, InputGraphDrawsTheShownInput)
{
    GraphCanvas canvas;
    bool mag = true;
    auto& rec = model::DevRec[Dev];
    rec.InBandGain = {6, 0, 0};
    rec.InBandFreq = {100, 1000, 10000};
    rec.InBandQ = {1, 1, 1};
    EqInType = {LowShelf, Peaking, Peaking};
    for (int b = 0; b < 3; ++b)
        GraphBandEqIn(Dev, {&canvas, mag, 1}, b);
    QImage image = canvas.grab().toImage();
    Save(image, "input_low_shelf.png");
    EXPECT_NEAR(CurveRow(image, 5, QColor(255, 0, 0)), 95.4 - 191.0 / 60 * EqInGraph.EqInTotalMag[5], 1.0);
    mag = false;
    GraphBandEqIn(Dev, {&canvas, mag, 1}, 0);
    image = canvas.grab().toImage();
    EXPECT_NEAR(CurveRow(image, 200, QColor(0, 0, 255)), 95.4 - 191.0 / 360 * EqInGraph.EqInTotalPhase[200],
                1.0);
}
