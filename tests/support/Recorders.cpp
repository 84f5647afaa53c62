// Scripted answers for the message, file-dialog and pause seams.
#include "Recorders.h"

#include <gtest/gtest.h>
#include <numeric>

namespace testing_support {

MessageRecorder::MessageRecorder()
{
    // The handler captures this; copying is deleted, so the captured pointer stays valid until the
    // destructor clears the handler.
    ui::SetMessageHandler([this](const ui::Message& m) { return onMessage(m); });
}

MessageRecorder::~MessageRecorder()
{
    // The handler is cleared before reporting, so no later message reaches a recorder being
    // destroyed; each unmet expectation then fails on its own.
    ui::SetMessageHandler({});
    for (const auto& e : expected_)
        ADD_FAILURE() << "expected message never shown: \"" << e.text.toStdString() << "\"";
}

MessageRecorder& MessageRecorder::expect(const QString& text, const QString& title, ui::MsgAnswer answer)
{
    expected_.push_back({text, title, answer});
    return *this;
}

ui::MsgAnswer MessageRecorder::onMessage(const ui::Message& message)
{
    seen_.push_back(message);
    // An unannounced message is still logged and fails the test; it gets No for a yes/no box and
    // Cancel otherwise.
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message: \"" << message.text.toStdString() << "\" (title \""
                      << message.title.toStdString() << "\")";
        return message.buttons == ui::MsgButtons::YesNo ? ui::MsgAnswer::No : ui::MsgAnswer::Cancel;
    }
    // Expectations are matched first in, first out, so they must be announced in the order the
    // messages come.
    const Expected e = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(message.text.toStdString(), e.text.toStdString());
    if (!e.title.isEmpty()) {
        EXPECT_EQ(message.title.toStdString(), e.title.toStdString());
    }
    return e.answer;
}

FileDialogRecorder::FileDialogRecorder()
{
    ui::SetFileDialogHandler([this](const ui::FileDialogRequest& r) -> std::optional<QString> {
        seen_.push_back(r);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected file dialog: \"" << r.title.toStdString() << "\"";
            return std::nullopt;
        }
        // Taken apart so that no disengaged optional is copied: GCC 12 warns
        // falsely about its string in optimised builds.
        const bool cancelled = !answers_.front();
        // value_or yields an empty string for a cancelled answer, and that string is never
        // returned.
        const QString path = answers_.front().value_or(QString());
        answers_.pop_front();
        if (cancelled)
            return std::nullopt;
        return path;
    });
}

FileDialogRecorder::~FileDialogRecorder()
{
    ui::SetFileDialogHandler({});
    if (!answers_.empty())
        ADD_FAILURE() << answers_.size() << " scripted file dialog answer(s) never used";
}

FileDialogRecorder& FileDialogRecorder::choose(const QString& path)
{
    answers_.push_back(path);
    return *this;
}

FileDialogRecorder& FileDialogRecorder::cancel()
{
    answers_.push_back(std::nullopt);
    return *this;
}

PauseRecorder::PauseRecorder()
{
    ui::SetPauseHandler([this](int ms) { pauses_.push_back(ms); });
}

PauseRecorder::~PauseRecorder()
{
    ui::SetPauseHandler({});
}

long PauseRecorder::total() const
{
    // The sum is kept as a long from 0L, so many int pauses cannot overflow an int; with no pauses
    // it is 0.
    return std::accumulate(pauses_.begin(), pauses_.end(), 0L);
}

} // namespace testing_support
