// Slider family.
#include "ui/controls/Slider.h"

#include <QSignalBlocker>
#include <algorithm>

namespace ui {

Slider::Slider(Qt::Orientation orientation, int maximum, QWidget* parent) : QSlider(orientation, parent)
{
    setRange(0, maximum);
    setSingleStep(1);
    setPageStep(5);
    // A drag reports once, when the thumb is let go, and only when it moved.
    connect(this, &QSlider::sliderPressed, this, [this] { pressedValue_ = value(); });
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (value() != pressedValue_)
            emit changed();
    });
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!isSliderDown())
            emit changed();
    });
}

int Slider::position() const
{
    // Qt keeps the maximum of a vertical slider at the top already.
    return orientation() == Qt::Vertical ? maximum() - value() : value();
}

void Slider::setPosition(int position)
{
    position = std::clamp(position, 0, maximum());
    setStored(orientation() == Qt::Vertical ? maximum() - position : position);
}

void Slider::setStored(int stored)
{
    const QSignalBlocker blocker(this);
    setValue(std::clamp(stored, 0, maximum()));
}

} // namespace ui
