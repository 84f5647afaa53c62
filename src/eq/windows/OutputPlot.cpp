#include "eq/windows/OutputPlot.h"

#include "eq/CurveStore.h"
#include "eq/CurveSweeps.h"
#include "eq/GraphRows.h"
#include "eq/windows/GraphCanvas.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <array>
#include <vector>

namespace eq {

namespace {

GraphViewLookup Lookup;

const std::array<QColor, Outputs> Colours{QColor(255, 0, 0), QColor(0, 0, 255),   QColor(255, 0, 255),
                                          QColor(192, 0, 0), QColor(0, 192, 192), QColor(0, 255, 0),
                                          QColor(0, 0, 192), QColor(255, 128, 0)};

bool ValidSlot(int dev)
{
    return dev >= 0 && dev < model::SlotCount;
}

OutputGraphView ViewOf(int dev, int o)
{
    return Lookup ? Lookup(dev, o) : OutputGraphView{};
}

void PlotOn(GraphCanvas* canvas, int dev, int o, int i, bool magnitude)
{
    if (model::NoPlot || !canvas)
        return;
    canvas->PlotPoint(i, magnitude ? OutMagRow(dev, o, i) : OutPhaseRow(dev, o, i), Colours[o]);
}

// The steps every output graph update shares: the background whatever NoPlot
// holds, then the sweep (a computation or a replot) with one segment a point.
template <class Sweep> void UpdateOutputGraph(int dev, int o, Sweep sweep)
{
    const OutputGraphView view = ViewOf(dev, o);
    if (view.canvas)
        view.canvas->PaintBackground(view.magnitude);
    PointPlot plot;
    if (view.canvas && !model::NoPlot)
        plot = [&](int i) { PlotOn(view.canvas, dev, o, i, view.magnitude); };
    sweep(view.magnitude, plot);
    if (view.canvas)
        view.canvas->Finish();
}

} // namespace

void SetGraphViewLookup(GraphViewLookup lookup)
{
    Lookup = std::move(lookup);
}

QColor OutputColour(int o)
{
    return Colours.at(static_cast<std::size_t>(o));
}

void RedrawGraphOut(int ch)
{
    const int dev = model::CurDev;
    const int o = ch - 8;
    if (!ValidSlot(dev) || o < 0 || o >= Outputs)
        return;
    const OutputGraphView view = ViewOf(dev, o);
    if (view.canvas && !view.canvas->isVisible() && !model::NoPlot) {
        // A page not in front: its graph's rows are taken now and drawn
        // when it is shown.
        std::vector<double> rows(GridPoints);
        for (int i = 0; i < GridPoints; ++i)
            rows[i] = view.magnitude ? OutMagRow(dev, o, i) : OutPhaseRow(dev, o, i);
        view.canvas->PaintBackground(view.magnitude);
        view.canvas->PlotLater([canvas = view.canvas, rows = std::move(rows), colour = Colours[o]] {
            for (int i = 0; i < GridPoints; ++i)
                canvas->PlotPoint(i, rows[i], colour);
        });
        view.canvas->Finish();
        return;
    }
    UpdateOutputGraph(dev, o, [](bool, const PointPlot& plot) {
        if (plot)
            for (int i = 0; i < GridPoints; ++i)
                plot(i);
    });
}

void GraphBandEqOut(int j)
{
    const int dev = model::CurDev;
    if (!ValidSlot(dev) || j < 0 || j >= OutputBands)
        return;
    UpdateOutputGraph(
        dev, j / 5, [&](bool magnitude, const PointPlot& plot) { SweepBandEqOut(dev, j, magnitude, plot); });
}

void ComputeBandEqOut(int j)
{
    const int dev = model::CurDev;
    if (ValidSlot(dev) && j >= 0 && j < OutputBands)
        ComputeBandEqOut(dev, j);
}

void GraphOutTotals(int o)
{
    const int dev = model::CurDev;
    if (!ValidSlot(dev) || o < 0 || o >= Outputs)
        return;
    UpdateOutputGraph(
        dev, o, [&](bool magnitude, const PointPlot& plot) { SweepOutputTotals(dev, o, magnitude, plot); });
}

void GraphCrossover(int f)
{
    const int dev = model::CurDev;
    if (!ValidSlot(dev) || f < 0 || f >= CrossoverCount)
        return;
    UpdateOutputGraph(
        dev, f / 2, [&](bool magnitude, const PointPlot& plot) { SweepCrossover(dev, f, magnitude, plot); });
}

} // namespace eq
