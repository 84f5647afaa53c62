// A label that draws its plain one-line text from a kept layout. A plain label
// lays its text out again on every paint, and the editor repaints hundreds of
// captions whenever a window is shown again and each meter's value text on
// every poll. The layouts are shared by text and face, within one budget.
#pragma once

#include "ui/controls/Backdrop.h"

#include <QFont>
#include <QLabel>
#include <QString>
#include <memory>

class QPainter;

namespace ui {

// keepBackdrop() is for a value text that changes on every poll.
class TextLabel : public WithBackdrop<QLabel> {
public:
    using WithBackdrop::WithBackdrop;

    // How many laid-out texts are kept at the most, for all labels together.
    static constexpr int KeptLayouts = 1024;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // True for text a plain label draws as one line of plain text in its
    // contents rectangle: the only case drawn here; any other goes to the
    // plain label.
    bool plainOneLine() const;
    void drawBox(QPainter& p);

    // The face the text was last drawn in, and its key (slow to make).
    QFont keyFont_;
    QString fontKey_;
};

} // namespace ui
