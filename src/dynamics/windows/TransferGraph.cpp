// Transfer-curve box: grid and curve.
#include "dynamics/windows/TransferGraph.h"

#include "ui/Twips.h"

#include <QPainter>

namespace dynamics {

// A white window background behind the grid, which the paint event does not fill itself.
TransferGraph::TransferGraph(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// The widget's pixel size in twips, the same units the curves are given in, so a curve computed
// for box() fills it.
eq::TransferBox TransferGraph::box() const
{
    return {ui::PxToTwips(width()), ui::PxToTwips(height())};
}

void TransferGraph::setLines(const eq::LimiterLines& lines)
{
    // Replaces any compressor chain, and update() schedules a repaint.
    segments_ = {lines.Line1, lines.Line2};
    update();
}

void TransferGraph::setCurve(const eq::CompressorCurve& curve)
{
    segments_.clear();
    segments_.reserve(curve.size() - 1);
    // Joins consecutive points: three points give two segments.
    for (std::size_t i = 1; i < curve.size(); ++i)
        segments_.push_back({curve[i - 1].X, curve[i - 1].Y, curve[i].X, curve[i].Y});
    update();
}

void TransferGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Subtracting 1 lets the last grid line fall on the last pixel and not outside the widget.
    const double w = width() - 1, h = height() - 1;
    for (int k = 0; k <= 8; ++k) {
        // Nine lines each way at eighths; k == 4 is the darker centre line.
        painter.setPen(QPen(k == 4 ? QColor(128, 128, 128) : QColor(208, 208, 208), 1));
        painter.drawLine(QPointF(w * k / 8, 0), QPointF(w * k / 8, h));
        painter.drawLine(QPointF(0, h * k / 8), QPointF(w, h * k / 8));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    // Converts segment coordinates from twips back to pixels; this is the inverse of box().
    const double scale = 1 / ui::TwipsPerPixel;
    for (const eq::TransferLine& s : segments_)
        painter.drawLine(QPointF(s.x1 * scale, s.y1 * scale), QPointF(s.x2 * scale, s.y2 * scale));
}

} // namespace dynamics
