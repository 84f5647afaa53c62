// Small drawn controls of the editor: status LEDs, level meter bars, the
// lines of the block diagram and the mute box with its loudspeaker picture.
#pragma once

#include "ui/controls/Backdrop.h"

#include <QAbstractButton>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <list>
#include <memory>

namespace ui {

inline const QColor LedGrey(192, 192, 192);
inline const QColor LedRed(255, 0, 0);
inline const QColor LedYellow(255, 255, 0);
inline const QColor LedBlue(0, 0, 255);
inline const QColor LedOrange(255, 128, 0);

class Led : public WithBackdrop<QWidget> {
public:
    explicit Led(QWidget* parent = nullptr);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = LedGrey;
};

// A group box that keeps a copy of its drawn frame and title. A control
// inside it that changes often (a meter, an LED, its value text) then
// repaints over the copy instead of the style drawing the whole frame again
// for each small change, and a window shown again paints its frames from the
// copies. The copy is made at the first paint of a box (a box never shown
// costs no memory; a window shown again finds its copies made) and drawn
// again whenever what the style draws from could differ. The copies of all
// boxes share one budget; the least recently painted are dropped first.
class FrameBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    ~FrameBox() override;

    // The budget, in bytes, of all the kept copies together.
    static constexpr qsizetype KeptBudget = 8 * 1024 * 1024;
    static qsizetype KeptBytes();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawnWith(const QStyleOptionGroupBox& option) const;
    void keep(QImage frame);
    void drop();

    QImage frame_;
    std::list<FrameBox*>::iterator age_; // its place among the kept copies
    QStyleOptionGroupBox drawn_;
    QFont font_;
    const QStyle* style_ = nullptr;
    // False after the budget dropped the copy: the next paint draws directly
    // and only the one after keeps a copy again, so that boxes beyond the
    // budget do not draw a copy on every paint.
    bool paintedOnce_ = true;
};

// A vertical bar of 0..50.
class MeterBar : public QWidget {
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
