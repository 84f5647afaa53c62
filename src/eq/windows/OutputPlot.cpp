/*
 * Draws the output graphs of an editor window. Each public entry checks the window's slot and its
 * index, works out the output from that index and runs a sweep through UpdateOutputGraph.
 * UpdateOutputGraph paints the background, gives the sweep a per-point plotter bound to the
 * output's colour and the Mag/Phase choice, and then finishes the canvas. A closed window yields a
 * null canvas, so the sweep still updates the stored curves but nothing is drawn. NoPlot also
 * suppresses the points while the background is still painted.
 */
#include "eq/windows/OutputPlot.h"

#include "editor/face/Editor.h"
#include "eq/CurveStore.h"
#include "eq/CurveSweeps.h"
#include "eq/GraphRows.h"
#include "eq/windows/GraphCanvas.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <QRadioButton>
#include <array>
#include <vector>

namespace eq {

namespace {

// One colour per output, indexed by output number and shared by the magnitude and phase curves;
// OutputColour reads it with at(), so an index outside the array throws std::out_of_range.
const std::array<QColor, Outputs> Colours{QColor(255, 0, 0), QColor(0, 0, 255),   QColor(255, 0, 255),
                                          QColor(192, 0, 0), QColor(0, 192, 192), QColor(0, 255, 0),
                                          QColor(0, 0, 192), QColor(255, 128, 0)};

// Every entry point checks this first, so the row and sweep functions only ever see a slot in
// 0..SlotCount-1.
bool ValidSlot(int dev)
{
    return dev >= 0 && dev < model::SlotCount;
}

// The graph of output o as the window shows it.
struct OutputGraphView {
    GraphCanvas* canvas = nullptr; // null: the window is not open
    bool magnitude = true;         // "Mag" selected, else "Phase"
};

// A closed window gives the default view with a null canvas; the Picture1 and Option3 arrays are
// only read while the window is open.
OutputGraphView ViewOf(editor::Editor& w, int o)
{
    if (!w.isOpen())
        return {};
    return {w.Picture1[o], w.Option3[o]->isChecked()};
}

// Checks NoPlot and a null canvas again, so a direct call is harmless; point i takes its value
// from the magnitude or the phase row of output o.
void PlotOn(GraphCanvas* canvas, int dev, int o, int i, bool magnitude)
{
    if (model::NoPlot || !canvas)
        return;
    canvas->PlotPoint(i, magnitude ? OutMagRow(dev, o, i) : OutPhaseRow(dev, o, i), Colours[o]);
}

// The steps every output graph update shares: the background whatever NoPlot
// holds, then the sweep (a computation or a replot) with one segment a point.
template <class Sweep> void UpdateOutputGraph(editor::Editor& w, int o, Sweep sweep)
{
    const int dev = w.slot();
    const OutputGraphView view = ViewOf(w, o);
    if (view.canvas)
        view.canvas->PaintBackground(view.magnitude);
    // An empty plot tells the sweep that nothing is to be drawn; this happens for a closed window
    // or while NoPlot is set.
    PointPlot plot;
    if (view.canvas && !model::NoPlot)
        plot = [&](int i) { PlotOn(view.canvas, dev, o, i, view.magnitude); };
    sweep(view.magnitude, plot);
    if (view.canvas)
        view.canvas->Finish();
}

} // namespace

QColor OutputColour(int o)
{
    return Colours.at(static_cast<std::size_t>(o));
}

void RedrawGraphOut(editor::Editor& w, int ch)
{
    const int dev = w.slot();
    // Channels 8..15 are the outputs, e.g. ch 11 is output 3; input channels 0..7 give a negative
    // o and return here.
    const int o = ch - 8;
    if (!ValidSlot(dev) || o < 0 || o >= Outputs)
        return;
    const OutputGraphView view = ViewOf(w, o);
    // A canvas that is not visible has its rows taken now and its drawing deferred through
    // PlotLater. A visible canvas, or a closed window, takes the immediate path below.
    if (view.canvas && !view.canvas->isVisible() && !model::NoPlot) {
        // A page not in front: its graph's rows are taken now and drawn
        // when it is shown.
        std::vector<double> rows(GridPoints);
        for (int i = 0; i < GridPoints; ++i)
            rows[i] = view.magnitude ? OutMagRow(dev, o, i) : OutPhaseRow(dev, o, i);
        view.canvas->PaintBackground(view.magnitude);
        // The rows and the colour are moved into the deferred task, so it draws the curve as it
        // stood at this call; later changes show only after another redraw.
        view.canvas->PlotLater([canvas = view.canvas, rows = std::move(rows), colour = Colours[o]] {
            for (int i = 0; i < GridPoints; ++i)
                canvas->PlotPoint(i, rows[i], colour);
        });
        view.canvas->Finish();
        return;
    }
    // The sweep only replots the stored rows and recomputes nothing. With an empty plot (closed
    // window or NoPlot) it does nothing but the background and Finish.
    UpdateOutputGraph(w, o, [](bool, const PointPlot& plot) {
        if (plot)
            for (int i = 0; i < GridPoints; ++i)
                plot(i);
    });
}

void GraphBandEqOut(editor::Editor& w, int j)
{
    const int dev = w.slot();
    if (!ValidSlot(dev) || j < 0 || j >= OutputBands)
        return;
    // Five bands per output: e.g. band 23 belongs to output 4 as its band 3.
    UpdateOutputGraph(
        w, j / 5, [&](bool magnitude, const PointPlot& plot) { SweepBandEqOut(dev, j, magnitude, plot); });
}

void ComputeBandEqOut(editor::Editor& w, int j)
{
    const int dev = w.slot();
    // Calls the slot overload; no view is looked up and no graph is painted.
    if (ValidSlot(dev) && j >= 0 && j < OutputBands)
        ComputeBandEqOut(dev, j);
}

void GraphOutTotals(editor::Editor& w, int o)
{
    const int dev = w.slot();
    if (!ValidSlot(dev) || o < 0 || o >= Outputs)
        return;
    UpdateOutputGraph(
        w, o, [&](bool magnitude, const PointPlot& plot) { SweepOutputTotals(dev, o, magnitude, plot); });
}

void GraphCrossover(editor::Editor& w, int f)
{
    const int dev = w.slot();
    if (!ValidSlot(dev) || f < 0 || f >= CrossoverCount)
        return;
    // Two filters per output: e.g. filter 7 is the low-pass of output 3.
    UpdateOutputGraph(
        w, f / 2, [&](bool magnitude, const PointPlot& plot) { SweepCrossover(dev, f, magnitude, plot); });
}

} // namespace eq
