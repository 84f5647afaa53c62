// Stand-ins for the person at the screen: message boxes, file dialogs and
// pauses are answered from a script and logged. A message or dialog that the
// test did not announce fails the test; so does an announced one that never came.
#pragma once

#include "seams/Seams.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace testing_support {

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Announces the next message (exact text; an empty title matches any) and its answer.
    MessageRecorder& expect(const QString& text, const QString& title = {},
                            ui::MsgAnswer answer = ui::MsgAnswer::Ok);
    // Every message seen, expected or not.
    const std::vector<ui::Message>& messages() const { return seen_; }
    bool allConsumed() const { return expected_.empty(); }

private:
    struct Expected {
        QString text;
        QString title;
        ui::MsgAnswer answer;
    };
    ui::MsgAnswer onMessage(const ui::Message& message);
    std::deque<Expected> expected_;
    std::vector<ui::Message> seen_;
};

class FileDialogRecorder {
public:
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    FileDialogRecorder& choose(const QString& path);
    FileDialogRecorder& cancel();
    const std::vector<ui::FileDialogRequest>& requests() const { return seen_; }

private:
    std::deque<std::optional<QString>> answers_;
    std::vector<ui::FileDialogRequest> seen_;
};

class PauseRecorder {
public:
    PauseRecorder();
    ~PauseRecorder();
    PauseRecorder(const PauseRecorder&) = delete;
    PauseRecorder& operator=(const PauseRecorder&) = delete;

    const std::vector<int>& pauses() const { return pauses_; }
    long total() const;

private:
    std::vector<int> pauses_;
};

} // namespace testing_support
