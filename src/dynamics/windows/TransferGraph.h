// A transfer-curve box of the compressor and limiter window: a square with a
// 10 dB grid from -40 to +40 dB on both axes, and the curve in red, two
// pixels wide. The limiter draws two lines, the compressor a chain of points;
// both are given in the box's own units (twips, y growing downwards).
#pragma once

#include "eq/DynamicsCurves.h"

#include <QWidget>
#include <vector>

namespace dynamics {

class TransferGraph : public QWidget {
public:
    explicit TransferGraph(QWidget* parent = nullptr);

    // The box's size in its own units.
    eq::TransferBox box() const;

    // The limiter's two lines, in place of whatever was drawn.
    void setLines(const eq::LimiterLines& lines);
    // The compressor curve: a segment from each point to the next.
    void setCurve(const eq::CompressorCurve& curve);

    const std::vector<eq::TransferLine>& segments() const { return segments_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<eq::TransferLine> segments_;
};

} // namespace dynamics
