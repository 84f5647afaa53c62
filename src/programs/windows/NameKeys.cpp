// The name-box key rule and the filter that holds a line edit's keys to it.
#include "programs/windows/NameKeys.h"

#include "seams/Seams.h"

#include <QKeyEvent>
#include <QLineEdit>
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

// Refuses a name box's keys outside the rule. Only keys: text that arrives
// without one (pasted, dropped, composed) goes in as it is.
class NameKeyFilter : public QObject {
public:
    explicit NameKeyFilter(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != parent())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsNameKey(key->key(), key->modifiers(), key->text()))
            return false;
        // The key is dropped; the name typed so far stays as it is.
        ui::ShowMessage(QStringLiteral("Symbol not admited"), QStringLiteral("Warning"),
                        ui::MsgIcon::Information);
        return true;
    }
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

void GuardNameBox(QLineEdit* box)
{
    new NameKeyFilter(box);
}

} // namespace programs
