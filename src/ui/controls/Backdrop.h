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
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <memory>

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

// A control of class `Base` that can keep a backdrop: it hands the events
// that drop the copy to it, and paints it first with paintBackdrop().
template <class Base> class WithBackdrop : public Base {
public:
    using Base::Base;

    // Paints over a kept copy of what lies beneath (see Backdrop).
    void keepBackdrop()
    {
        if (!backdrop_)
            backdrop_ = std::make_unique<Backdrop>(this);
    }

protected:
    // First thing in the paint event.
    void paintBackdrop(QPainter& p, const QPaintEvent& event)
    {
        if (backdrop_)
            backdrop_->paint(p, event);
    }
    bool keepsBackdrop() const { return backdrop_ != nullptr; }

    void changeEvent(QEvent* event) override
    {
        ownerChanged(*event);
        Base::changeEvent(event);
    }
    void moveEvent(QMoveEvent* event) override
    {
        ownerChanged(*event);
        Base::moveEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        ownerChanged(*event);
        Base::resizeEvent(event);
    }

private:
    void ownerChanged(const QEvent& event)
    {
        if (backdrop_)
            backdrop_->ownerChanged(event);
    }

    std::unique_ptr<Backdrop> backdrop_;
};

} // namespace ui
