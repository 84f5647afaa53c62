// The real message boxes and file dialogs behind the seams. The windows
// library registers them when the program starts; a test's stand-in still
// comes first.
#include "seams/Seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace ui {
namespace {

struct ButtonSet {
    QMessageBox::StandardButton buttons[3];
    MsgAnswer answers[3];
    int count;
};

ButtonSet buttonsOf(MsgButtons set)
{
    using B = QMessageBox;
    switch (set) {
    case MsgButtons::OkCancel:
        return {{B::Ok, B::Cancel, B::NoButton}, {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Ok}, 2};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, B::Retry, B::Ignore}, {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore}, 3};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, B::No, B::Cancel}, {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}, 3};
    case MsgButtons::YesNo:
        return {{B::Yes, B::No, B::NoButton}, {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Ok}, 2};
    case MsgButtons::RetryCancel:
        return {{B::Retry, B::Cancel, B::NoButton}, {MsgAnswer::Retry, MsgAnswer::Cancel, MsgAnswer::Ok}, 2};
    case MsgButtons::Ok:
        break;
    }
    return {{B::Ok, B::NoButton, B::NoButton}, {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok}, 1};
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// "desc|pattern|desc|pattern" becomes Qt's "desc (pattern);;desc (pattern)".
// The description already names its pattern in the system's filters, so only
// the description is kept when it does.
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& desc = parts[i];
        const QString& pattern = parts[i + 1];
        out << (desc.contains(pattern) ? desc : desc + " (" + pattern + ")");
    }
    return out.join(";;");
}

std::optional<QString> windowDialog(const FileDialogRequest& request)
{
    const QString filter = qtFilter(request.filter);
    const QStringList filters = filter.split(";;");
    QString selected = filters.value(request.filterIndex > 0 ? request.filterIndex - 1 : 0);
    QWidget* parent = QApplication::activeWindow();
    const QString path =
        request.save
            ? QFileDialog::getSaveFileName(parent, request.title, request.initialFolder, filter, &selected)
            : QFileDialog::getOpenFileName(parent, request.title, request.initialFolder, filter, &selected);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

MsgAnswer windowBox(const Message& message)
{
    const ButtonSet set = buttonsOf(message.buttons);
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (int i = 0; i < set.count; ++i)
        box.addButton(set.buttons[i]);
    const int def =
        (message.defaultButton >= 0 && message.defaultButton < set.count) ? message.defaultButton : 0;
    box.setDefaultButton(set.buttons[def]);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (int i = 0; i < set.count; ++i)
        if (set.buttons[i] == clicked)
            return set.answers[i];
    // Closed with Escape or the window's close box: the last button's answer
    // for boxes with a Cancel or No, otherwise Ok.
    return set.answers[set.count - 1];
}

const bool registered = (SetWindowSeams(windowBox, windowDialog), true);

} // namespace

} // namespace ui
