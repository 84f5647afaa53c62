// One response graph: the picture on which a magnitude or phase curve is
// drawn over its grid (an output page's graph, the input equaliser's graph).
// What is drawn is kept in an image, so a repaint shows it again.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

namespace eq {

class GraphCanvas : public QWidget {
public:
    // 8655 x 2895 twips.
    explicit GraphCanvas(QWidget* parent = nullptr);

    // Clears the graph and paints the magnitude grid (else the phase grid).
    // The pixels are copied only when something is drawn on them or they are
    // shown: a program load clears each graph several times before its last
    // clear is plotted on.
    void PaintBackground(bool magnitude);

    // One segment of a curve, as the plot routines draw it: point 0 first
    // places the pen left of the graph on the zero row; each call then draws,
    // two pixels wide, from the pen to (i, row) and leaves the pen there. A row
    // that is not a finite number leaves a gap: nothing is drawn to it, and
    // the next point with a row only places the pen.
    void PlotPoint(int i, double row, QColor colour);

    // A curve plotted (by PlotPoint) only when the picture is next shown or
    // read, for a graph not on screen: an editor's load redraws the graphs
    // of eight pages while one page shows. Any other drawing first plots
    // it; a later PaintBackground drops it.
    void PlotLater(std::function<void()> plot);

    // The picture as drawn so far.
    const QImage& Picture() const;

    // Shows what was drawn once the event loop runs.
    void Finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawSegment(QPoint from, QPoint to, QRgb colour);
    // Copies the grid last asked for into the picture, then plots the
    // curve left for later, if not done yet.
    void drawPending() const;

    mutable QImage picture_;
    enum class Pending { None, Magnitude, Phase };
    mutable Pending pendingGrid_ = Pending::None;
    mutable std::function<void()> pendingPlot_;
    QPoint pen_;
    bool penDown_ = false; // false after a gap
};

} // namespace eq
