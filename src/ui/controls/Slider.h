// The slider family: vertical faders store their maximum minus the position,
// so that up means more; horizontal sliders store the position itself.
// Writes by code are silent; `changed` reports a change the user made, once
// per keyboard step and once at the end of a drag.
#pragma once

#include <QSlider>

namespace ui {

class Slider : public QSlider {
    Q_OBJECT
public:
    Slider(Qt::Orientation orientation, int maximum, QWidget* parent = nullptr);

    // Position 0 is the top of a vertical slider and the left of a horizontal one.
    int position() const;
    // The stored value: maximum - position (vertical) or the position (horizontal).
    int stored() const { return value(); }
    // Writes by code: bounded to 0..maximum, no signal.
    void setPosition(int position);
    void setStored(int stored);

signals:
    void changed();

private:
    int pressedValue_ = 0;
};

} // namespace ui
