// Drawn controls.
#include "ui/controls/Figures.h"

#include "ui/controls/Access.h"

#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {

Led::Led(QWidget* parent) : QWidget(parent)
{
    InstallAccess();
}

void Led::setColour(const QColor& colour)
{
    // An equal colour returns early, so it causes no repaint and no accessibility event.
    if (colour == colour_)
        return;
    const bool wasOn = isOn();
    colour_ = colour;
    update();
    // Only on/off changes are announced: switching between two lit colours, such as red to yellow,
    // sends nothing.
    if (isOn() != wasOn)
        FigureValueChanged(this, LedStateText(isOn()));
}

void Led::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(colour_);
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// The bar fills its whole rectangle, so nothing beneath it is painted again
// when it moves.
MeterBar::MeterBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallAccess();
}

void MeterBar::setValue(float value)
{
    // Clamped first, so 70 becomes 50 and -3 becomes 0; the equality check then compares clamped
    // values.
    value = std::clamp(value, 0.0f, Maximum);
    if (value == value_)
        return;
    const int before = filled();
    value_ = value;
    // Repaints only when the bar's pixel height changes, but the accessibility event goes out for
    // every value change.
    if (filled() != before)
        update();
    FigureValueChanged(this, value_);
}

int MeterBar::filled() const
{
    // Two pixels are left for the border: height 52 and value 25 give 50 * 25 / 50 = 25 rows,
    // truncated toward zero.
    return int(float(height() - 2) * value_ / Maximum);
}

void MeterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(40, 40, 40));
    const int top = filled();
    // The green grows up from the bottom, inside the one-pixel dark border left by the first fill.
    p.fillRect(QRect(1, height() - 1 - top, width() - 2, top), QColor(0, 192, 0));
}

LineFigure::LineFigure(bool falling, QWidget* parent) : QWidget(parent), falling_(falling)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineFigure::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void LineFigure::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(colour_, 2));
    const QRect r = rect().adjusted(1, 1, -1, -1);
    // A rectangle two pixels thin or less gets a line along its middle, because the one-pixel
    // inset would leave no room for a diagonal.
    if (height() <= 2)
        p.drawLine(0, height() / 2, width(), height() / 2);
    else if (width() <= 2)
        p.drawLine(width() / 2, 0, width() / 2, height());
    else if (falling_)
        p.drawLine(r.topLeft(), r.bottomRight());
    else
        p.drawLine(r.bottomLeft(), r.topRight());
}

MuteBox::MuteBox(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(24, 22);
}

void MuteBox::setValue(int value)
{
    // Signals are blocked so that setting the value does not emit toggled back to whoever
    // connected to it.
    const QSignalBlocker blocker(this);
    setChecked(value != 0);
}

void MuteBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 90, 90));
    // The loudspeaker: a box and its cone.
    p.drawRect(4, 8, 5, 6);
    const QPointF cone[] = {{9, 8}, {15, 3}, {15, 19}, {9, 14}};
    p.drawPolygon(cone, 4);
    if (isChecked()) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(3, 3, 21, 19);
        p.drawLine(3, 19, 21, 3);
    } else {
        p.setPen(QPen(Qt::black, 1));
        // Angles are in sixteenths of a degree, here from -60 to +60 degrees: a sound wave to the
        // right of the cone.
        p.drawArc(15, 6, 6, 10, -60 * 16, 120 * 16);
    }
}

} // namespace ui
