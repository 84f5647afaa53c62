// The name-box key rule and the guard that holds a line edit to it.
#include "programs/windows/NameKeys.h"

#include "seams/Seams.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace programs {

namespace {

// National letter and dead keys lie on the OEM codes, from 0xBA up, which
// differ from layout to layout; one of them stands for all.
constexpr int OemKey = 0xDF;

// The US main block: a printable ASCII key (Qt names letter keys by their
// capital) and the code of the key that types it, with or without Shift.
int MainBlockCode(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == ' ')
        return key;
    if (key >= 'a' && key <= 'z')
        return key - 'a' + 'A';
    static constexpr char ShiftedDigits[] = ")!@#$%^&*(";
    if (const char* at = std::find(ShiftedDigits, ShiftedDigits + 10, key); at != ShiftedDigits + 10)
        return '0' + int(at - ShiftedDigits);
    static constexpr struct {
        const char* symbols;
        int code;
    } Punctuation[] = {{";:", 0xBA}, {"=+", 0xBB}, {",<", 0xBC},  {"-_", 0xBD}, {".>", 0xBE}, {"/?", 0xBF},
                       {"`~", 0xC0}, {"[{", 0xDB}, {"\\|", 0xDC}, {"]}", 0xDD}, {"'\"", 0xDE}};
    for (const auto& p : Punctuation)
        if (key == p.symbols[0] || key == p.symbols[1])
            return p.code;
    return OemKey;
}

// Keys of the numeric keypad that type, or 0 for the others (with NumLock
// off they are the editing keys and keep those codes).
int KeypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 0x60 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 0x6A;
    case Qt::Key_Plus:
        return 0x6B;
    case Qt::Key_Comma: // the decimal key where the decimal sign is a comma
        return 0x6C;
    case Qt::Key_Minus:
        return 0x6D;
    case Qt::Key_Period:
        return 0x6E;
    case Qt::Key_Slash:
        return 0x6F;
    default:
        return 0;
    }
}

// Keys that type no character: editing, movement, modifiers, locks and
// function keys. A key not listed has code 0.
int SpecialCode(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay)
        return OemKey;
    static constexpr struct {
        int key;
        int code;
    } Codes[] = {{Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},       {Qt::Key_Backtab, 0x09},
                 {Qt::Key_Clear, 0x0C},     {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},
                 {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},
                 {Qt::Key_AltGr, 0x12},     {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14},
                 {Qt::Key_Escape, 0x1B},    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},
                 {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},
                 {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},
                 {Qt::Key_Print, 0x2C},     {Qt::Key_SysReq, 0x2C},    {Qt::Key_Insert, 0x2D},
                 {Qt::Key_Delete, 0x2E},    {Qt::Key_Help, 0x2F},      {Qt::Key_Meta, 0x5B},
                 {Qt::Key_Super_L, 0x5B},   {Qt::Key_Super_R, 0x5C},   {Qt::Key_Menu, 0x5D},
                 {Qt::Key_NumLock, 0x90},   {Qt::Key_ScrollLock, 0x91}};
    for (const auto& c : Codes)
        if (c.key == key)
            return c.code;
    return 0;
}

bool BeyondAscii(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
}

void RefuseSymbol()
{
    ui::ShowMessage(QStringLiteral("Symbol not admited"), QStringLiteral("Warning"),
                    ui::MsgIcon::Information);
}

// False, after the message, when `text` may not enter a name box.
bool AdmitText(const QString& text)
{
    if (IsNameText(text))
        return true;
    RefuseSymbol();
    return false;
}

// Watches one name box: every way text enters it passes the rule first.
class NameBoxGuard : public QObject {
public:
    explicit NameBoxGuard(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return !admitKey(*static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::MouseButtonRelease:
            return !admitSelectionPaste(*static_cast<QMouseEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return !admitDragged(*static_cast<QDropEvent*>(event));
        case QEvent::Drop:
            return !admitDrop(*static_cast<QDropEvent*>(event));
        case QEvent::InputMethod:
            admitComposed(*static_cast<QInputMethodEvent*>(event));
            return false;
        default:
            return false;
        }
    }

private:
    bool admitKey(const QKeyEvent& key)
    {
        if (!IsNameKey(key.key(), key.modifiers(), key.text())) {
            RefuseSymbol();
            return false;
        }
        return !key.matches(QKeySequence::Paste) || AdmitText(QGuiApplication::clipboard()->text());
    }

    // The box's own menu, whose Paste holds the clipboard to the rule. The
    // menu's actions carry no names; Paste is the one wired to paste() (by
    // its signature in Qt 6.4).
    void showMenu(const QPoint& at)
    {
        QMenu* menu = box_->createStandardContextMenu();
        for (QAction* action : menu->actions())
            if (QObject::disconnect(action, SIGNAL(triggered()), box_, SLOT(paste())) ||
                QObject::disconnect(action, &QAction::triggered, box_, &QLineEdit::paste))
                QObject::connect(action, &QAction::triggered, box_, [box = box_] {
                    if (AdmitText(QGuiApplication::clipboard()->text()))
                        box->paste();
                });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    // The middle button pastes the selection where the system has one.
    bool admitSelectionPaste(const QMouseEvent& mouse)
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection() || box_->isReadOnly())
            return true;
        return AdmitText(clipboard->text(QClipboard::Selection));
    }

    static bool IsNameDrop(const QDropEvent& drop)
    {
        return !drop.mimeData()->hasText() || IsNameText(drop.mimeData()->text());
    }

    // Text that may not enter is still taken over the box, without the
    // box's drop cursor, so that dropping it says why nothing happens.
    bool admitDragged(QDropEvent& drag)
    {
        if (IsNameDrop(drag))
            return true;
        drag.acceptProposedAction();
        return false;
    }

    // A refused drop is ignored, so a dragged text's source keeps it too.
    bool admitDrop(QDropEvent& drop)
    {
        if (IsNameDrop(drop))
            return true;
        drop.ignore();
        RefuseSymbol();
        return false;
    }

    // A character an input method composes (a dead key and a letter) arrives
    // without a key of its own.
    void admitComposed(QInputMethodEvent& composed)
    {
        if (!composed.commitString().isEmpty() && !AdmitText(composed.commitString()))
            composed.setCommitString(QString());
    }

    QLineEdit* box_;
};

} // namespace

int VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (modifiers & Qt::KeypadModifier)
        if (const int code = KeypadCode(key))
            return code;
    if (key == Qt::Key_unknown || key == 0) {
        if (text.isEmpty())
            return 0;
        key = text.front().toUpper().unicode();
    }
    if (key >= Qt::Key_Escape)
        return SpecialCode(key);
    if (key > 0x7E || BeyondAscii(text))
        return OemKey;
    return key < ' ' ? 0 : MainBlockCode(key);
}

bool IsNameKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const int code = VirtualKeyCode(key, modifiers, text);
    return code >= 0 && code <= 127;
}

bool IsNameText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= ' ' && IsNameKey(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    });
}

void GuardNameBox(QLineEdit* box)
{
    new NameBoxGuard(box);
}

} // namespace programs
