// Up-down family.
#include "ui/controls/UpDown.h"

#include <QToolButton>
#include <algorithm>

namespace ui {

// The value starts at the minimum. Both buttons are created as children of this widget.
UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), value_(minimum), up_(new QToolButton(this)),
      down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Holding an arrow repeats its clicked signal, one step each. NoFocus keeps the keyboard focus
    // where it was.
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void UpDown::setValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_);
}

void UpDown::StepBy(int steps)
{
    // At a bound nothing changes and nothing is signalled: with range 0..10 and value 10,
    // StepBy(1) returns quietly.
    const int next = std::clamp(value_ + steps, minimum_, maximum_);
    if (next == value_)
        return;
    value_ = next;
    emit changed();
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // An odd height goes to the lower button: at 21, up gets 10 and down gets 11, starting at y =
    // 10.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace ui
