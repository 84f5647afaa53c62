// Numeric text box: key filter, error path and lost-focus restore.
#include "ui/controls/NumBox.h"

#include "model/Flags.h"
#include "model/Numbers.h"
#include "seams/Seams.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace ui {

// The checks run in a fixed order, so digits, Backspace and Enter pass in every family whatever
// the spec says. Only after the spec's own keys and its decimal keys does silentReplace turn any
// remaining key into a blank. With silentReplace set, a key never reaches Error.
KeyOutcome FilterKey(const NumBoxSpec& spec, int key)
{
    if ((key >= '0' && key <= '9') || key == KeyBackspace)
        return {KeyOutcome::Insert, {}};
    if (key == KeyEnter)
        return {KeyOutcome::Enter, {}};
    const bool accepted =
        (key == '-' && spec.minus) || (key == '+' && spec.plus) || (key == ' ' && spec.blank) ||
        ((key == KeyCtrlC || key == KeyCtrlV || key == KeyCtrlX || key == KeyCtrlZ) && spec.clipboard);
    if (accepted)
        return {KeyOutcome::Insert, {}};
    // Both '.' and ',' type the separator model::DecimalSeparator() gives, whichever of the two
    // was pressed.
    if ((key == '.' || key == ',') && spec.decimals)
        return {KeyOutcome::Replace, model::DecimalSeparator()};
    if (spec.silentReplace)
        return {KeyOutcome::Replace, QChar(' ')};
    return {KeyOutcome::Error, {}};
}

NumBox::NumBox(const NumBoxSpec& spec, QWidget* parent) : QLineEdit(parent), spec_(spec) {}

void NumBox::setTextSilently(const QString& text)
{
    // The blocker holds back every signal of the box until the end of the method, textChanged
    // included.
    const QSignalBlocker blocker(this);
    setText(text);
}

void NumBox::insertChar(QChar c)
{
    insert(QString(c));
}

void NumBox::Fail(int key)
{
    // The message comes first; the replacement is typed afterwards at the caret where the rejected
    // key would have gone.
    ui::ShowMessage(spec_.message, QStringLiteral("Warning"), ui::MsgIcon::None, ui::MsgButtons::Ok);
    switch (spec_.after) {
    case AfterMessage::Question:
        insertChar('?');
        break;
    case AfterMessage::Blank:
        insertChar(' ');
        break;
    case AfterMessage::KeyItself:
        // The default key is Enter (13), below the blank, so when the window calls Fail() after
        // Enter, this family types nothing.
        if (key >= ' ')
            insertChar(QChar(key));
        break;
    case AfterMessage::Nothing:
        break;
    }
}

void NumBox::TypeKey(int key)
{
    // While model::Updating is set, the filter is skipped: each printable key is typed as it is,
    // and Enter, Backspace and the Ctrl codes are dropped.
    if (model::Updating) {
        if (key >= ' ')
            insertChar(QChar(key));
        return;
    }
    const KeyOutcome outcome = FilterKey(spec_, key);
    switch (outcome.kind) {
    case KeyOutcome::Insert:
        // Insert covers both the editing codes and plain characters, so the codes are turned back
        // into the line edit's own actions here.
        if (key == KeyBackspace)
            backspace();
        else if (key == KeyCtrlC)
            copy();
        else if (key == KeyCtrlV)
            paste();
        else if (key == KeyCtrlX)
            cut();
        else if (key == KeyCtrlZ)
            undo();
        else
            insertChar(QChar(key));
        break;
    case KeyOutcome::Replace:
        insertChar(outcome.replacement);
        break;
    case KeyOutcome::Enter:
        // Only reported: the box neither checks nor stores the text on Enter.
        emit enterPressed();
        break;
    case KeyOutcome::Error:
        Fail(key);
        break;
    }
}

namespace {
// The key code of a key event, or -1 for a key that types nothing (arrows,
// Home, Delete ...), which the box handles as any line edit does.
int KeyCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyEnter;
    case Qt::Key_Backspace:
        return KeyBackspace;
    default:
        break;
    }
    // Any other Ctrl combination returns -1 and is left to the line edit.
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C:
            return KeyCtrlC;
        case Qt::Key_V:
            return KeyCtrlV;
        case Qt::Key_X:
            return KeyCtrlX;
        case Qt::Key_Z:
            return KeyCtrlZ;
        default:
            return -1;
        }
    }
    const QString text = event->text();
    // A key with exactly one printable character gives that character's code. DEL (127), an empty
    // text and a text of several characters go to the line edit.
    if (text.size() == 1 && text[0].unicode() >= ' ' && text[0].unicode() != 127)
        return text[0].unicode();
    return -1;
}
} // namespace

void NumBox::keyPressEvent(QKeyEvent* event)
{
    const int key = KeyCode(event);
    if (key < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Accepted here so that the event is not passed on to the parent once the box has handled the
    // key.
    event->accept();
    TypeKey(key);
}

void NumBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move of the focus the user made drops the unconfirmed text: focus
    // taken by a message box or a pop-up keeps it, so an error path's "?"
    // stays where it was typed.
    const Qt::FocusReason reason = event->reason();
    const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                        reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    // Without a restore function, the box keeps whatever text it shows.
    if (byUser && restore_)
        setTextSilently(restore_());
}

} // namespace ui
