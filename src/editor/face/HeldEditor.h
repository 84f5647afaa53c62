// The editor window a window opened from it writes into: handed over by its
// opener, watched through its widget, and given out only while that editor
// is open.
#pragma once

#include "editor/face/Editor.h"

#include <QPointer>
#include <QWidget>

namespace editor {

class HeldEditor {
public:
    explicit HeldEditor(Editor* editor) : editor_(editor), widget_(editor ? editor->widget() : nullptr) {}

    // The editor, or null when there is none or it has closed.
    Editor* get() const { return widget_ && editor_->isOpen() ? editor_ : nullptr; }

private:
    Editor* editor_;
    QPointer<QWidget> widget_;
};

} // namespace editor
