// The editor window a dynamics window writes into: handed over by its opener,
// watched through its widget, and given out only while that editor is open.
#pragma once

#include "editor/face/Editor.h"

#include <QPointer>
#include <QWidget>

namespace dynamics {

class OpenEditor {
public:
    explicit OpenEditor(editor::Editor* editor)
        : editor_(editor), widget_(editor ? editor->widget() : nullptr)
    {
    }

    // The editor, or null when there is none or it has closed.
    editor::Editor* get() const { return widget_ && editor_->isOpen() ? editor_ : nullptr; }

private:
    editor::Editor* editor_;
    QPointer<QWidget> widget_;
};

} // namespace dynamics
