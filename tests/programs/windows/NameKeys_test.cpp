// The name-box rule: the Windows key code of each key as Qt reports it, and
// the typed names it stops at the offending key.
#include "UsKeyboard.h"
#include "programs/windows/NameKeys.h"

#include <gtest/gtest.h>

using namespace testing_support;
using programs::IsNameKey;
using programs::VirtualKeyCode;

namespace {

// Short names keep each row of the table on one line, and Keypad separates keypad presses from the
// main-block presses that share a Qt key.
constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Keypad = Qt::KeypadModifier;

} // namespace

// Each row is checked twice: VirtualKeyCode must give the expected Windows code, and IsNameKey
// must accept the row exactly when that code is below 128. So "-" gets 0xBD (189) and is refused,
// while "!" under Shift gets 0x31 (49) and passes.
TEST(NameKeys, EachKeyHasItsWindowsCodeAndOnlyCodesBelow128Pass)
{
    // Each row is one key press: key value, modifiers, the text it produced (empty for presses
    // that type nothing) and the code expected for it.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        // The last row expects code 0 for Key_unknown with no text. Since 0 is below 128, that row
        // also expects IsNameKey to pass.
        int code;
    } cases[] = {
        // Letters, digits (also under Shift) and the blank.
        {Qt::Key_A, None, "a", 0x41},
        {Qt::Key_Z, Shift, "Z", 0x5A},
        {Qt::Key_1, None, "1", 0x31},
        {Qt::Key_Exclam, Shift, "!", 0x31},
        {Qt::Key_ParenRight, Shift, ")", 0x30},
        {Qt::Key_Asterisk, Shift, "*", 0x38},
        {Qt::Key_Space, None, " ", 0x20},
        // The punctuation keys of the main block, plain and shifted.
        {Qt::Key_Minus, None, "-", 0xBD},
        {Qt::Key_Underscore, Shift, "_", 0xBD},
        {Qt::Key_Equal, None, "=", 0xBB},
        {Qt::Key_Plus, Shift, "+", 0xBB},
        {Qt::Key_BracketLeft, None, "[", 0xDB},
        {Qt::Key_BraceRight, Shift, "}", 0xDD},
        {Qt::Key_Semicolon, None, ";", 0xBA},
        {Qt::Key_Colon, Shift, ":", 0xBA},
        {Qt::Key_Apostrophe, None, "'", 0xDE},
        {Qt::Key_QuoteDbl, Shift, "\"", 0xDE},
        {Qt::Key_Backslash, None, "\\", 0xDC},
        {Qt::Key_Bar, Shift, "|", 0xDC},
        {Qt::Key_Comma, None, ",", 0xBC},
        {Qt::Key_Less, Shift, "<", 0xBC},
        {Qt::Key_Period, None, ".", 0xBE},
        {Qt::Key_Slash, None, "/", 0xBF},
        {Qt::Key_Question, Shift, "?", 0xBF},
        {Qt::Key_QuoteLeft, None, "`", 0xC0},
        {Qt::Key_AsciiTilde, Shift, "~", 0xC0},
        // The keypad has codes of its own.
        {Qt::Key_Minus, Keypad, "-", 0x6D},
        {Qt::Key_Plus, Keypad, "+", 0x6B},
        {Qt::Key_Period, Keypad, ".", 0x6E},
        {Qt::Key_Slash, Keypad, "/", 0x6F},
        {Qt::Key_Asterisk, Keypad, "*", 0x6A},
        {Qt::Key_7, Keypad, "7", 0x67},
        {Qt::Key_Enter, Keypad, "\r", 0x0D},
        {Qt::Key_Home, Keypad, "", 0x24}, // NumLock off
        // National letter keys, dead keys, and letters beyond Latin-1.
        {Qt::Key_Ediaeresis, None, "\u00EB", 0xDF},
        {Qt::Key_Adiaeresis, Shift, "\u00C4", 0xDF},
        {Qt::Key_ssharp, None, "\u00DF", 0xDF},
        {0x0424, None, "\u0444", 0xDF},
        {Qt::Key_Dead_Diaeresis, None, "", 0xDF},
        {Qt::Key_unknown, None, "\u00EB", 0xDF},
        {Qt::Key_unknown, None, "\u20AC", 0xDF},
        {Qt::Key_E, Qt::GroupSwitchModifier, "\u20AC", 0xDF},
        // Keys that type nothing.
        {Qt::Key_Backspace, None, "\b", 0x08},
        {Qt::Key_Delete, None, "", 0x2E},
        {Qt::Key_Left, None, "", 0x25},
        {Qt::Key_Shift, Shift, "", 0x10},
        {Qt::Key_V, Qt::ControlModifier, "\x16", 0x56},
        {Qt::Key_F1, None, "", 0x70},
        {Qt::Key_F17, None, "", 0x80},
        {Qt::Key_NumLock, None, "", 0x90},
        {Qt::Key_unknown, None, "", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The text and key value label a failing row, because several rows share a key, such as
        // Key_Minus plain and on the keypad.
        EXPECT_EQ(VirtualKeyCode(c.key, c.modifiers, text), c.code) << c.text << " key " << c.key;
        // The rule under test is the comparison with 128 alone: Backspace (0x08) and Delete (0x2E)
        // must pass, and F17 (0x80) and NumLock (0x90) must fail.
        EXPECT_EQ(IsNameKey(c.key, c.modifiers, text), c.code < 128) << c.text << " key " << c.key;
    }
}

// Each name is turned into key presses, and the index of the first refused character is recorded.
// "Kb-2" stops at 2 on the minus (0xBD), "Hall_2" stops at 4 on the underscore, and "Mic 1!"
// passes whole because Shift+1 gives 0x31.
TEST(NameKeys, TypedNamesStopAtTheFirstRefusedKey)
{
    const struct {
        const char* name;
        int refusedAt; // -1: every key passes
    } cases[] = {{"Kb-2", 2},    {"Vox.1", 3},    {"a+b", 1},        {"Zo\u00EB", 2}, {"L/R", 1},
                 {"Mic 1!", -1}, {"(Main)*", -1}, {"#4 @Stage", -1}, {"Hall_2", 4},   {"C:", 1}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        int refusedAt = -1;
        // The loop condition ends the scan at the first refusal, so refusedAt keeps the earliest
        // index, not the last.
        for (int i = 0; i < name.size() && refusedAt < 0; ++i) {
            // UsKey supplies the key, modifiers and text that IsNameKey receives for this
            // character.
            const KeyStroke k = UsKey(name[i]);
            if (!IsNameKey(k.key, k.modifiers, k.text))
                refusedAt = i;
        }
        EXPECT_EQ(refusedAt, c.refusedAt) << c.name;
    }
}
