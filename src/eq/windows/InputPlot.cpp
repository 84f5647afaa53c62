/*
 * Draws the input equaliser's graph for one band: the canvas is cleared to the grid of the chosen
 * mode, the band is swept for the given input, and each swept point is handed to the canvas as a
 * magnitude row in red or a phase row in blue.
 */
#include "eq/windows/InputPlot.h"

#include "eq/CurveStore.h"
#include "eq/CurveSweeps.h"
#include "eq/GraphRows.h"
#include "eq/windows/GraphCanvas.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"

namespace eq {

namespace {
const QColor MagnitudeColour(255, 0, 0);
const QColor PhaseColour(0, 0, 255);
} // namespace

void GraphBandEqIn(int dev, const InputGraphView& view, int b)
{
    // A device, band or input out of range draws nothing and leaves the canvas as it was.
    if (dev < 0 || dev >= model::SlotCount || b < 0 || b >= InputBands)
        return;
    if (view.input < 0 || view.input >= 8)
        return;
    if (view.canvas)
        view.canvas->PaintBackground(view.magnitude);
    // With no canvas, or while NoPlot is set, the plot stays empty, so the sweep runs without
    // drawing anything.
    PointPlot plot;
    if (view.canvas && !model::NoPlot)
        plot = [&](int i) {
            if (view.magnitude)
                view.canvas->PlotPoint(i, EqInMagRow(i), MagnitudeColour);
            else
                view.canvas->PlotPoint(i, EqInPhaseRow(i), PhaseColour);
        };
    SweepBandEqIn(dev, view.input, b, view.magnitude, plot);
    if (view.canvas)
        view.canvas->Finish();
}

} // namespace eq
