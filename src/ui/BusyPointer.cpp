// Setting and restoring a window's pointer.
#include "ui/BusyPointer.h"

namespace ui {

BusyPointer::BusyPointer(QWidget* window) : window_(window)
{
    if (!window_)
        return;
    // Records whether the window had a cursor of its own; if it only inherited one, the destructor
    // unsets it rather than pinning the inherited shape.
    hadCursor_ = window_->testAttribute(Qt::WA_SetCursor);
    before_ = window_->cursor();
    window_->setCursor(Qt::BusyCursor);
}

BusyPointer::~BusyPointer()
{
    if (!window_)
        return;
    if (hadCursor_)
        window_->setCursor(before_);
    else
        window_->unsetCursor();
}

} // namespace ui
