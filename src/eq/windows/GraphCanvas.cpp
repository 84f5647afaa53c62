#include "eq/windows/GraphCanvas.h"

#include "model/Numbers.h"
#include "model/Tables.h"
#include "ui/Twips.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eq {

namespace {

// The graph's picture box, 8655 x 2895 twips.
const QSize PictureSize(ui::TwipsToPx(8655), ui::TwipsToPx(2895));
// The grid: 576 x 192 pixels at the top left of the picture.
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
    QImage grid(PictureSize, QImage::Format_RGB32);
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

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent), picture_(PictureSize, QImage::Format_RGB32)
{
    setFixedSize(picture_.size());
    picture_.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphCanvas::PaintBackground(bool magnitude)
{
    pendingGrid_ = magnitude ? Pending::Magnitude : Pending::Phase;
    pendingPlot_ = nullptr;
}

void GraphCanvas::PlotLater(std::function<void()> plot)
{
    pendingPlot_ = std::move(plot);
}

void GraphCanvas::drawPending() const
{
    if (pendingGrid_ == Pending::None) {
        if (pendingPlot_)
            std::exchange(pendingPlot_, nullptr)();
        return;
    }
    const QImage& grid = Grid(pendingGrid_ == Pending::Magnitude);
    pendingGrid_ = Pending::None;
    // The grid's pixels go into the picture's own buffer: sharing the grid
    // would cost a whole new picture at the first segment of every redraw.
    if (picture_.isDetached() && picture_.size() == grid.size() && picture_.format() == grid.format())
        std::memcpy(picture_.bits(), grid.constBits(), size_t(grid.sizeInBytes()));
    else
        picture_ = grid.copy();
    if (pendingPlot_)
        std::exchange(pendingPlot_, nullptr)();
}

void GraphCanvas::PlotPoint(int i, double row, QColor colour)
{
    drawPending();
    if (i == 0) {
        pen_ = QPoint(-10, int(model::NearestInt(model::GraphY0)));
        penDown_ = true;
    }
    if (!std::isfinite(row)) {
        // A gap: the curve goes on from the next point that has a value.
        penDown_ = false;
        return;
    }
    const QPoint to(i, int(model::NearestInt(std::clamp(row, -RowLimit, RowLimit))));
    if (penDown_)
        drawSegment(pen_, to, colour.rgb());
    pen_ = to;
    penDown_ = true;
}

// A line two pixels wide, column by column: each column gets the rows the line
// crosses within it, widened by one row up and one column left. Only the part
// inside the picture is visited, so a row far outside costs nothing.
void GraphCanvas::drawSegment(QPoint from, QPoint to, QRgb colour)
{
    if (from.x() > to.x())
        std::swap(from, to);
    const int w = picture_.width(), h = picture_.height();
    uchar* const bits = picture_.bits();
    const qsizetype stride = picture_.bytesPerLine();
    const double dx = to.x() - from.x();
    const double slope = dx == 0 ? 0 : (to.y() - from.y()) / dx;
    const int yMin = std::min(from.y(), to.y()), yMax = std::max(from.y(), to.y());
    for (int x = std::max(from.x(), 0); x <= std::min(to.x(), w); ++x) {
        int top = yMin, bottom = yMax;
        if (dx != 0) {
            const double a = from.y() + slope * (std::max(x - 0.5, double(from.x())) - from.x());
            const double b = from.y() + slope * (std::min(x + 0.5, double(to.x())) - from.x());
            top = int(std::lround(std::min(a, b)));
            bottom = int(std::lround(std::max(a, b)));
        }
        top = std::max(top - 1, 0);
        bottom = std::min(bottom, h - 1);
        for (int y = top; y <= bottom; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            if (x < w)
                line[x] = colour;
            if (x > 0)
                line[x - 1] = colour;
        }
    }
}

const QImage& GraphCanvas::Picture() const
{
    drawPending();
    return picture_;
}

void GraphCanvas::Finish()
{
    update();
}

void GraphCanvas::paintEvent(QPaintEvent*)
{
    drawPending();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), picture_);
}

} // namespace eq
