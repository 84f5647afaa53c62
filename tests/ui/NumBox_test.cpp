// The numeric box families: every family's key table, the error path with its
// message and replacement, Enter, and the lost-focus restore.
#include "SystemFixture.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "ui/controls/NumBoxSpecs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

using namespace ui;
using testing_support::SystemFixture;

namespace {

// What a key does in a family: I insert, S separator, E error path (message),
// B blank without a message.
struct FamilyRow {
    // Control name the row is reported under when an expectation fails; Text5 and Text50 share the
    // EqQ spec, so both must give the same results.
    const char* name;
    const NumBoxSpec* spec;
    const char* keys; // outcome of '-', '+', Ctrl+V, '.', ',', 'a'
    // Expected warning text; an empty string means no message is expected, as for the delay
    // family, so the letter test scripts nothing for that row.
    const char* message;
    const char* afterLetter; // the box's text after typing 'a' into an empty box
};

// One row per family; the keys string is compared character by character with what Code gives, so
// "IEISSE" reads: '-' inserts, '+' takes the error path, Ctrl+V inserts, '.' and ',' become the
// separator, and 'a' takes the error path.
const FamilyRow Families[] = {
    {"Text14", &boxes::InFilterFreq, "IIIEEE", "  Incorrect value", "?"},
    {"Text6", &boxes::FbkDeviation, "IIISSE", "  Incorrect value", "?"},
    {"Text100_0", &boxes::MasterPercent, "IEIEEE", "  Incorrect value", "?"},
    {"Text100_1", &boxes::MasterDb, "IEISSE", "  Incorrect value", "?"},
    {"Text1", &boxes::ChannelGain, "IEISSE", "  Incorrect value", "?"},
    {"Text12", &boxes::EqGain, "IIISSE", "  Incorrect value", "?"},
    {"Text4", &boxes::EqFreq, "EEEEEE", "  Incorrect frequency value", "?"},
    {"Text5", &boxes::EqQ, "EEESSE", "  Incorrect Q value", " "},
    {"Text50", &boxes::EqQ, "EEESSE", "  Incorrect Q value", " "},
    {"Text8", &boxes::XoFreq, "EEEEEE", "  Incorrect f value", "?"},
    {"Text2", &boxes::Delay, "BBBSSB", "", " "},
    {"Text400", &boxes::Dynamics, "IIISSE", "  Incorrect value", "?"},
    {"Text402", &boxes::Knee, "IIIEEE", "  Incorrect value", "?"},
    {"Text401", &boxes::Ratio, "IIEEEE", "  Incorrect value", "a"},
    {"Text3", &boxes::MixLevel, "IIEEEE", "  Incorrect value", "a"},
};

// Maps a filter outcome to the one-letter code of the key table; Replace splits into B when the
// replacement is a space and S otherwise, and N marks Enter, which only the fixed checks below
// expect.
char Code(const KeyOutcome& o)
{
    switch (o.kind) {
    case KeyOutcome::Insert:
        return 'I';
    case KeyOutcome::Enter:
        return 'N';
    case KeyOutcome::Error:
        return 'E';
    case KeyOutcome::Replace:
        return o.replacement == QChar(' ') ? 'B' : 'S';
    }
    // Reached only if kind holds a value outside the listed cases; '?' then matches no entry of
    // any table.
    return '?';
}

} // namespace

class NumBoxTest : public SystemFixture {};

TEST_F(NumBoxTest, EveryFamilyFiltersKeysByItsTable)
{
    // Same order as the keys column, so position i of the built string is the outcome of keys[i].
    const int keys[] = {'-', '+', KeyCtrlV, '.', ',', 'a'};
    for (const FamilyRow& row : Families) {
        std::string got;
        for (int key : keys)
            got += Code(FilterKey(*row.spec, key));
        EXPECT_EQ(got, row.keys) << row.name;
        // Digits, Backspace and Enter behave alike in every family, so they are checked once per
        // row outside the table.
        EXPECT_EQ(Code(FilterKey(*row.spec, '7')), 'I') << row.name;
        EXPECT_EQ(Code(FilterKey(*row.spec, KeyBackspace)), 'I') << row.name;
        EXPECT_EQ(Code(FilterKey(*row.spec, KeyEnter)), 'N') << row.name;
    }
}

TEST_F(NumBoxTest, ALetterShowsTheFamilyMessageThenItsReplacement)
{
    for (const FamilyRow& row : Families) {
        NumBox box(*row.spec);
        // Only families with a message script one; allConsumed then confirms that each scripted
        // message was actually shown, and that the delay family showed none.
        if (*row.message)
            messages->expect(row.message, "Warning");
        QTest::keyClick(&box, Qt::Key_A);
        EXPECT_EQ(box.text(), row.afterLetter) << row.name;
        EXPECT_TRUE(messages->allConsumed()) << row.name;
    }
}

TEST_F(NumBoxTest, SeparatorKeysTypeTheUsersSeparator)
{
    NumBox box(boxes::FbkDeviation);
    // Separator keys type whichever separator the flag selects at the moment of typing: with
    // DecimalComma set, '.' goes in as ','; with it cleared, ',' goes in as '.', so "2.5" then
    // "1,5" give "2,51.5".
    model::DecimalComma = 1;
    QTest::keyClicks(&box, "2.5");
    model::DecimalComma = 0;
    QTest::keyClicks(&box, "1,5");
    EXPECT_EQ(box.text(), "2,51.5");
}

TEST_F(NumBoxTest, EnterIsReportedAndAFailedEnterLeavesAQuestionMark)
{
    NumBox box(boxes::ChannelGain);
    QSignalSpy entered(&box, &NumBox::enterPressed);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    messages->expect("  Incorrect value", "Warning");
    // Fail shows the family's warning and, for this family, replaces the text with '?'.
    box.Fail();
    EXPECT_EQ(box.text(), "?");
    // The delay box's failed Enter replaces nothing.
    NumBox delay(boxes::Delay);
    delay.setText("x");
    messages->expect("  Incorrect value", "Warning");
    delay.Fail();
    EXPECT_EQ(delay.text(), "x");
}

TEST_F(NumBoxTest, WhileCodeWritesControlsKeysGoInUnfiltered)
{
    NumBox box(boxes::EqFreq);
    // While the Updating flag is set, even '-' and '.', which EqFreq otherwise sends down the
    // error path, go in as typed.
    const model::FlagGuard updating(model::Updating, true);
    QTest::keyClicks(&box, "-1.5");
    EXPECT_EQ(box.text(), "-1.5");
}

TEST_F(NumBoxTest, LostFocusRestoresOnlyWhenTheUserMovesTheFocus)
{
    NumBox box(boxes::ChannelGain);
    // The callback supplies the text put back when the user moves the focus away.
    box.setRestore([] { return QStringLiteral("-12.4"); });
    box.setText("7");
    // Focus lost through window activation or to a popup does not count as the user moving on, so
    // the typed 7 stays.
    QFocusEvent byBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&box, &byBox);
    QFocusEvent byPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&box, &byPopup);
    EXPECT_EQ(box.text(), "7");
    // A Tab move restores the callback's text; a mouse move does the same, as the check after
    // typing 8 shows.
    QFocusEvent byTab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &byTab);
    EXPECT_EQ(box.text(), "-12.4");
    box.setText("8");
    QFocusEvent byMouse(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&box, &byMouse);
    EXPECT_EQ(box.text(), "-12.4");
}
