// What lies beneath a small control that repaints often, kept so that the
// control can paint opaquely. A control that does not fill its rectangle
// makes the window repaint every box, page and frame beneath it first, on
// each change; with a kept copy of what they painted there, the control
// repaints alone. The copy is taken from the window's own picture at the
// control's first full repaint, so it is exactly what was painted beneath.
//
// Only for controls placed where what lies beneath changes only with their
// own enabled state, their parent's palette, the style or their place: each
// of those drops the copy, and the next full repaint takes a new one.
#pragma once

#include <QImage>
#include <QPalette>

class QEvent;
class QPaintEvent;
class QPainter;
class QWidget;

namespace ui {

class Backdrop {
public:
    explicit Backdrop(QWidget* owner) : owner_(owner) {}

    // First thing in the owner's paint event: draws the kept copy; without
    // one, keeps what the window has just painted beneath a full repaint.
    void paint(QPainter& p, const QPaintEvent& event);

    // From the owner's changeEvent, moveEvent and resizeEvent.
    void ownerChanged(const QEvent& event);

    bool kept() const { return !image_.isNull(); }

private:
    void drop();
    void take(QPainter& p, const QPaintEvent& event);

    QWidget* owner_;
    QImage image_;
    QPalette parentPalette_;
};

} // namespace ui
