#include "eq/windows/GraphCanvas.h"

#include "model/Numbers.h"
#include "model/Tables.h"
#include "ui/Twips.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace eq {

namespace {

// The grid: 576 x 192 pixels, painted at the top left of the graph.
constexpr int GridWidth = 576;
constexpr int GridHeight = 192;
// 20, 30 .. 100, 200 .. 1000, 2000 .. 10000 and 20000 Hz at 575/3 pixels a decade.
constexpr int GridColumns[] = {0,   34,  58,  76,  91,  104, 115, 125, 134, 192, 225, 249, 268, 283,
                               296, 307, 317, 326, 383, 417, 441, 460, 475, 488, 499, 509, 517, 575};
// 10 dB a band, +30 dB at the top.
constexpr int MagnitudeRows[] = {0, 32, 64, 95, 127, 159, 191};
// 45 degrees a band, +180 at the top.
constexpr int PhaseRows[] = {0, 24, 48, 72, 95, 119, 143, 167, 191};

template <std::size_t N> QImage GridImage(const int (&rows)[N])
{
    QImage grid(GridWidth, GridHeight, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter p(&grid);
    p.setPen(QPen(Qt::black, 1));
    for (int x : GridColumns)
        p.drawLine(x, 0, x, GridHeight - 1);
    for (int y : rows)
        p.drawLine(0, y, GridWidth - 1, y);
    return grid;
}

const QImage& Grid(bool magnitude)
{
    static const QImage mag = GridImage(MagnitudeRows);
    static const QImage phase = GridImage(PhaseRows);
    return magnitude ? mag : phase;
}

// Rows far outside the picture are drawn as if they were at this distance:
// the visible part of a steep segment is the same, and no pixel arithmetic
// overflows.
constexpr double RowLimit = 100000;

} // namespace

GraphCanvas::GraphCanvas(QWidget* parent)
    : QWidget(parent), picture_(ui::TwipsToPx(8655), ui::TwipsToPx(2895), QImage::Format_RGB32)
{
    setFixedSize(picture_.size());
    picture_.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphCanvas::PaintBackground(bool magnitude)
{
    pending_.clear();
    picture_.fill(Qt::white);
    QPainter p(&picture_);
    p.drawImage(QPoint(0, 0), Grid(magnitude));
}

void GraphCanvas::PlotPoint(int i, double row, QColor colour)
{
    if (i == 0) {
        flushSegments();
        pen_ = QPoint(-10, int(model::NearestInt(model::GraphY0)));
        penDown_ = true;
    }
    if (!std::isfinite(row)) {
        // A gap: the curve goes on from the next point that has a value.
        flushSegments();
        penDown_ = false;
        return;
    }
    const QPoint to(i, int(model::NearestInt(std::clamp(row, -RowLimit, RowLimit))));
    if (penDown_) {
        if (colour != pendingColour_ || pending_.isEmpty()) {
            flushSegments();
            pendingColour_ = colour;
            pending_ << pen_;
        }
        pending_ << to;
    }
    pen_ = to;
    penDown_ = true;
}

void GraphCanvas::flushSegments()
{
    if (pending_.size() > 1) {
        QPainter p(&picture_);
        p.setPen(QPen(pendingColour_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(pending_);
    }
    pending_.clear();
}

const QImage& GraphCanvas::Picture()
{
    flushSegments();
    return picture_;
}

void GraphCanvas::Finish()
{
    flushSegments();
    update();
}

void GraphCanvas::paintEvent(QPaintEvent*)
{
    flushSegments();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), picture_);
}

} // namespace eq
