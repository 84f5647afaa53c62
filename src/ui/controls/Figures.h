// Small drawn controls of the editor, for what Qt has no control for: status
// LEDs, level meter bars, the lines of the block diagram and the mute box
// with its loudspeaker picture. Each paints itself plainly on every paint.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

namespace ui {

inline const QColor LedGrey(192, 192, 192);
inline const QColor LedRed(255, 0, 0);
inline const QColor LedYellow(255, 255, 0);
inline const QColor LedBlue(0, 0, 255);
inline const QColor LedOrange(255, 128, 0);

// A round lamp: grey while off, a colour while on. Assistive technology
// reads its state as its value ("On", "Off").
class Led : public QWidget {
    Q_OBJECT
public:
    explicit Led(QWidget* parent = nullptr);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    bool isOn() const { return colour_ != LedGrey; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = LedGrey;
};

// A vertical bar of 0..50. Assistive technology reads its level through the
// accessible value interface.
class MeterBar : public QWidget {
    Q_OBJECT
public:
    static constexpr float Maximum = 50;
    explicit MeterBar(QWidget* parent = nullptr);
    void setValue(float value);
    float value() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The bar's height in pixels.
    int filled() const;

    float value_ = 0;
};

// A straight line across its rectangle, from one corner to the other
// (falling: top left to bottom right; else bottom left to top right), or
// along its middle when the rectangle is one pixel thin.
class LineFigure : public QWidget {
public:
    explicit LineFigure(bool falling, QWidget* parent = nullptr);
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool falling_;
    QColor colour_ = Qt::black;
};

// The mute box: a loudspeaker, crossed out in red while ticked.
class MuteBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit MuteBox(QWidget* parent = nullptr);
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value); // silent

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace ui
