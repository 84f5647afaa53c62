// One channel editor window as the setters' wrappers and the windows it
// opens see it: its controls, its slot and the little they ask of it. The
// handlers resolve their window once and pass it down; nothing below the
// editor looks a window up on its own.
#pragma once

#include "editor/face/Controls.h"

class QWidget;

namespace editor {

class Editor : public Controls {
public:
    // The window itself, as the parent of what it opens.
    virtual QWidget* widget() = 0;
    virtual int slot() const = 0;
    // The window is open: loaded and not closed since.
    virtual bool isOpen() const = 0;
    // Makes this window's slot current (CurDev) for the link layer.
    virtual void LoadCorrectWindow() = 0;
    // False while a handler's exchange runs: CommIdle.
    virtual void EnableOtherWindow(bool a) = 0;

protected:
    ~Editor() = default;
};

} // namespace editor
