// Bypass button family.
#include "ui/controls/BypassButton.h"

namespace ui {

BypassButton::BypassButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void BypassButton::ShowBypassed(bool bypassed)
{
    // An unchanged state returns early, skipping the palette copy and repaint.
    if (bypassed == bypassed_)
        return;
    bypassed_ = bypassed;
    QPalette p = palette();
    // Off takes the button colour of a default QPalette, not whatever colour the button had before
    // it turned red.
    if (bypassed)
        p.setColor(QPalette::Button, QColor(255, 0, 0));
    else
        p.setColor(QPalette::Button, QPalette().color(QPalette::Button));
    setPalette(p);
    update();
}

} // namespace ui
