// The seams between the system and a person: message boxes, file dialogs and
// pauses. Every message box, file dialog and wait of the system goes through
// these functions, so that tests can answer and record them. This side needs
// no widgets: the windows library registers the real boxes and dialogs
// (ui/WindowSeams.cpp), so protocol code can ask a person without a widget header.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace ui {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0; // 0 first button, 1 second, 2 third
};

// The answer of a box closed at once with its default button.
MsgAnswer DefaultAnswer(const Message& message);

// Shows a modal message box and returns the button the user chose.
MsgAnswer ShowMessage(const QString& text, const QString& title, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok, int defaultButton = 0);

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter; // "file project (*.vpj)|*.vpj" style: description|pattern pairs
    QString initialFolder;
    int filterIndex = 0;
};

// The chosen path, or nothing when the user cancelled.
std::optional<QString> OpenFileDialog(const QString& title, const QString& filter,
                                      const QString& initialFolder, int filterIndex = 0);
std::optional<QString> SaveFileDialog(const QString& title, const QString& filter,
                                      const QString& initialFolder, int filterIndex = 0);

// The system's short waits between frames and before exit.
void Pause(int ms);

// Test hooks: a handler replaces the real box, dialog or wait; an empty
// function restores the real one.
using MessageHandler = std::function<MsgAnswer(const Message&)>;
using FileDialogHandler = std::function<std::optional<QString>(const FileDialogRequest&)>;
using PauseHandler = std::function<void(int ms)>;
void SetMessageHandler(MessageHandler handler);
void SetFileDialogHandler(FileDialogHandler handler);
void SetPauseHandler(PauseHandler handler);

// The real boxes and dialogs, registered once by the windows library. A
// program without windows (the simulator) has none: a message then answers
// its default button and a file dialog reads as cancelled.
void SetWindowSeams(MessageHandler box, FileDialogHandler dialog);

// Test equipment for tests that start the real program: with the environment
// variable VELMORA_TEST_ANSWER_MESSAGES set, every message answers its default
// button at once and is logged to stderr as "message: <title>|<text>".
// Without the variable it does nothing.
void AnswerMessagesFromEnvironment();

} // namespace ui
