// Dispatch of the seams: a test's stand-in first, then the windows' real box
// or dialog, then the answer a program without windows gives.
#include "seams/Seams.h"

#include <chrono>
#include <span>
#include <thread>

namespace ui {
namespace {

MessageHandler& messageHandler()
{
    // Function-local statics are built on first use, so setters called during start-up find them
    // ready; each starts empty.
    static MessageHandler handler;
    return handler;
}
FileDialogHandler& fileDialogHandler()
{
    static FileDialogHandler handler;
    return handler;
}
PauseHandler& pauseHandler()
{
    static PauseHandler handler;
    return handler;
}
// Kept apart from messageHandler, so a test handler overrides the window box and clearing it falls
// back to the window box again.
MessageHandler& windowBox()
{
    static MessageHandler handler;
    return handler;
}
FileDialogHandler& windowDialog()
{
    static FileDialogHandler handler;
    return handler;
}

// Order: the test handler, then the window dialog, then an empty result that callers read as
// cancelled.
std::optional<QString> runFileDialog(const FileDialogRequest& request)
{
    if (fileDialogHandler())
        return fileDialogHandler()(request);
    if (windowDialog())
        return windowDialog()(request);
    return std::nullopt;
}

} // namespace

MsgAnswer DefaultAnswer(const Message& message)
{
    using A = MsgAnswer;
    static constexpr A ok[] = {A::Ok};
    static constexpr A okCancel[] = {A::Ok, A::Cancel};
    static constexpr A abortRetryIgnore[] = {A::Abort, A::Retry, A::Ignore};
    static constexpr A yesNoCancel[] = {A::Yes, A::No, A::Cancel};
    static constexpr A yesNo[] = {A::Yes, A::No};
    static constexpr A retryCancel[] = {A::Retry, A::Cancel};
    // Starts at the single Ok answer, which the Ok case keeps.
    std::span<const A> answers = ok;
    switch (message.buttons) {
    case MsgButtons::OkCancel:
        answers = okCancel;
        break;
    case MsgButtons::AbortRetryIgnore:
        answers = abortRetryIgnore;
        break;
    case MsgButtons::YesNoCancel:
        answers = yesNoCancel;
        break;
    case MsgButtons::YesNo:
        answers = yesNo;
        break;
    case MsgButtons::RetryCancel:
        answers = retryCancel;
        break;
    case MsgButtons::Ok:
        break;
    }
    const int index = message.defaultButton;
    // An index outside the button set falls back to the first: YesNo with defaultButton 2 has size
    // 2, so index 0 gives Yes.
    return answers[index >= 0 && index < int(answers.size()) ? index : 0];
}

MsgAnswer ShowMessage(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                      int defaultButton)
{
    const Message message{text, title, icon, buttons, defaultButton};
    if (messageHandler())
        return messageHandler()(message);
    if (windowBox())
        return windowBox()(message);
    // Without a test handler or window box the message answers its default button at once.
    return DefaultAnswer(message);
}

std::optional<QString> OpenFileDialog(const QString& title, const QString& filter,
                                      const QString& initialFolder, int filterIndex)
{
    // save is false for the open dialog and true in SaveFileDialog; the other fields pass through
    // unchanged.
    return runFileDialog({false, title, filter, initialFolder, filterIndex});
}

std::optional<QString> SaveFileDialog(const QString& title, const QString& filter,
                                      const QString& initialFolder, int filterIndex)
{
    return runFileDialog({true, title, filter, initialFolder, filterIndex});
}

void Pause(int ms)
{
    // A pause handler replaces the wait entirely and receives ms unchecked.
    if (pauseHandler()) {
        pauseHandler()(ms);
        return;
    }
    // Zero or a negative ms returns without sleeping.
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetMessageHandler(MessageHandler handler)
{
    // An empty function here puts the window box, then the default answer, back in charge.
    messageHandler() = std::move(handler);
}
void SetFileDialogHandler(FileDialogHandler handler)
{
    fileDialogHandler() = std::move(handler);
}
void SetPauseHandler(PauseHandler handler)
{
    pauseHandler() = std::move(handler);
}

void SetWindowSeams(MessageHandler box, FileDialogHandler dialog)
{
    // Both are replaced together; an empty one leaves that kind to the windowless answer.
    windowBox() = std::move(box);
    windowDialog() = std::move(dialog);
}

} // namespace ui
