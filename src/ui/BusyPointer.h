// The busy pointer for a scope: a long operation shows it on a window and the
// window gets back the pointer it had on every way out, so no early return or
// refusal can leave it busy, and no other layer has to reset it.
#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace ui {

class BusyPointer {
public:
    // Arrow and hourglass on `window`; nothing when it is null.
    explicit BusyPointer(QWidget* window);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QPointer<QWidget> window_;
    bool hadCursor_ = false;
    QCursor before_;
};

} // namespace ui
