// "Edit Names" on a real editor window: the frames of a new name, the names
// of linked stereo pairs, the typing limit, the keys a name refuses and the
// text it takes without keys.
#include "../../editor/FailureFixture.h"
#include "UsKeyboard.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "programs/windows/FrmEditLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

using namespace testing_support;

namespace {

// Adds helpers to EditorFixture for typing a name, confirming the dialog and reading a stored name
// back from the image.
class FrmEditLabelTest : public EditorFixture {
protected:
    // Clears the box with a key and types each character as a key press, so the dialog's key
    // filter and length limit both apply.
    void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Answers Yes to the question that Command1[0] raises, so the names are applied.
    void confirm(programs::FrmEditLabel& dialog)
    {
        messages->expect("               Are you sure ? ", "Edit Names", ui::MsgAnswer::Yes);
        dialog.Command1[0]->click();
    }
    // Reads the first six bytes of channel ch's name slot. Slots start at 736 and are eight bytes
    // apart, so channel 9 covers 808 to 813. The bytes come back as uppercase two-digit hex joined
    // by spaces.
    QString nameBytes(int ch)
    {
        QString hex;
        for (int j = 0; j < 6; ++j)
            hex += QString::asprintf("%02X ", model::DevMem[0].Mem[736 + 8 * ch + j]);
        return hex.trimmed();
    }
};

} // namespace

TEST_F(FrmEditLabelTest, ANewOutputNameGoesOutInThreeFramesAndShowsEverywhere)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    programs::FrmEditLabel dialog(*w);
    auto* box = dialog.findChild<QLineEdit*>("Text1_9");
    // The object name Text1_9 must match array index 9, the box for output 2.
    ASSERT_EQ(box, dialog.Text1[9]);
    EXPECT_EQ(box->text(), "Out2");
    retype(box, "Sub");
    // Marked after typing, so only the frames that OK sends are counted.
    const std::size_t mark = frameLog().size();
    confirm(dialog);
    const auto frames = framesSince(mark);
    // Sixteen channels at three frames each make 48 frames.
    ASSERT_EQ(frames.size(), 48u);
    // Channel 9's frames sit at 9 × 3 = 27 through 29.
    EXPECT_EQ(Hex(frames[27]), "F0 46 00 18 03 68 53 75 62 20 00 00 F7");
    EXPECT_EQ(Hex(frames[28]), "F0 46 00 11 03 6C 00 00 20 00 00 00 F7");
    EXPECT_EQ(Hex(frames[29]), "F0 46 00 11 03 6D 00 00 20 00 00 00 F7");
    // The three letters are stored with the pad byte 20 filling the remaining three of the six
    // bytes.
    EXPECT_EQ(nameBytes(9), "53 75 62 20 20 20");
    EXPECT_EQ(w->Option2[1]->text(), "Sub");
    EXPECT_EQ(w->SSTab1->tabText(2), "Sub");
    EXPECT_EQ(w->Check13[9]->text(), "Sub");
    // Renaming keeps the link box's green background, the same colour as Line input 1.
    EXPECT_EQ(w->Check13[9]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(w->Check13[0]->palette().color(QPalette::Window), QColor(0, 255, 0)); // a Line input
    expectMemoryEqualsImage();
}

TEST_F(FrmEditLabelTest, StereoPairsAreNamedFromTheirLeftBox)
{
    // Offline, so confirming changes only the model and sends nothing.
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    // Pairs 0 to 2 are linked and pair 3 is not.
    model::StereoLinkIn[0] = {true, true, true, false};
    model::ChannelName[0][0] = "Drums ";
    model::ChannelName[0][2] = "Guitar";
    programs::FrmEditLabel dialog(*w);
    // Only the left box of a linked pair takes a name; the right box of pair 0 is disabled.
    EXPECT_FALSE(dialog.Text1[1]->isEnabled());
    EXPECT_TRUE(dialog.Text1[7]->isEnabled());
    // A loaded name longer than the typing limit stays; typing adds nothing to it.
    EXPECT_EQ(dialog.Text1[0]->text(), "Drums");
    // Puts the cursor at the end without selecting, so a typed X would be appended.
    dialog.Text1[0]->end(false);
    QTest::keyClick(dialog.Text1[0], Qt::Key_X);
    EXPECT_EQ(dialog.Text1[0]->text(), "Drums");
    retype(dialog.Text1[4], "A");
    retype(dialog.Text1[6], "Vocals"); // pair 3 is not linked: six characters
    EXPECT_EQ(dialog.Text1[6]->text(), "Vocals");
    retype(dialog.Text1[2], "Guitar"); // typing stops at four
    EXPECT_EQ(dialog.Text1[2]->text(), "Guit");
    // Set by code, which bypasses the four-character typing limit.
    dialog.Text1[2]->setText("Guitar");
    confirm(dialog);
    // Expected stored names: linked pairs get -L and -R suffixes padded to six characters, for
    // example "A" becomes "A-L   " and "A-R   ".
    const std::pair<const char*, const char*> pairs[] = {
        {"Dru-L ", "Dru-R "}, {"Guit-L", "Guit-R"}, {"A-L   ", "A-R   "}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(model::ChannelName[0][2 * k], pairs[k].first);
        EXPECT_EQ(model::ChannelName[0][2 * k + 1], pairs[k].second);
    }
    // The right channel's frame title shows its new name without the padding.
    EXPECT_EQ(w->Frame17[1]->title(), "Dru-R");
    EXPECT_EQ(model::ChannelName[0][6], "Vocals");
}

// Each refused key says "Symbol not admited" and leaves the box as it was.
TEST_F(FrmEditLabelTest, KeysOutsideTheRuleAreRefusedAndTheBoxKeepsItsText)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    programs::FrmEditLabel dialog(*w);
    // Each pair holds what is typed and what stays; only the refused character is dropped. For
    // example, "Kb-2" keeps "Kb2" because the main keyboard's minus is refused.
    const std::pair<const char*, const char*> typed[] = {
        {"Kb-2", "Kb2"}, {"Vox.1", "Vox1"}, {"a+b", "ab"}, {"Zo\u00EB", "Zo"}};
    for (int k = 0; k < 4; ++k) {
        QLineEdit* box = dialog.Text1[8 + k];
        box->clear();
        // One message per case, because each typed string holds exactly one refused character.
        messages->expect("Symbol not admited", "Warning");
        TypeUs(box, QString::fromUtf8(typed[k].first));
        EXPECT_EQ(box->text(), typed[k].second);
    }
    // The keypad's minus, and Shift on a digit, pass.
    QLineEdit* box = dialog.Text1[12];
    box->clear();
    QTest::keyClicks(box, "Kb");
    QTest::keyClick(box, Qt::Key_Minus, Qt::KeypadModifier);
    TypeUs(box, "2!");
    EXPECT_EQ(box->text(), "Kb-2!");

    // "Ω" has no single byte, so its first stored byte is 3F.
    dialog.Text1[5]->setText(QStringLiteral("\u03A9mega")); // set by code: no single byte for the first
    confirm(dialog);
    EXPECT_EQ(nameBytes(8), "4B 62 32 20 20 20");
    EXPECT_EQ(nameBytes(11), "5A 6F 20 20 20 20");
    // The keypad minus was kept, so box 12 stores 2D among its bytes.
    EXPECT_EQ(nameBytes(12), "4B 62 2D 32 21 20");
    EXPECT_EQ(nameBytes(5), "3F 6D 65 67 61 20");
}

// Text that comes without keys is taken as it is, with no message; a
// character without a single byte shows and is stored as "?".
TEST_F(FrmEditLabelTest, PastedDroppedAndComposedTextIsTakenUnfilteredOneByteACharacter)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    programs::FrmEditLabel dialog(*w);
    const auto pasteWithKeys = [](QLineEdit* box, const QString& text) { PasteWithKeys(box, text); };
    // Opens the box's own context menu at a point inside it and triggers its Paste entry, so the
    // paste arrives through the menu and not through keys.
    const auto pasteFromMenu = [](QLineEdit* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](QAction* a) { return a->text().startsWith("&Paste"); });
        ASSERT_NE(paste, actions.end());
        (*paste)->trigger();
        // Closes the popup so it cannot catch the next box's events.
        menu->close();
    };
    const auto drop = [](QLineEdit* box, const QString& text) {
        QMimeData dropped;
        dropped.setText(text);
        // The enter event must come first, or the box never takes the drop.
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent dropEvent(QPointF(4, 4), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &dropEvent);
    };
    const auto compose = [](QLineEdit* box, const QString& text) {
        // Commits text through the input method with no key events at all.
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QCoreApplication::sendEvent(box, &composed);
    };
    // Each case gives how the text enters, the text, what the box must show and the six bytes
    // stored. Characters with a single byte, such as ë (EB), keep it; others show and store as
    // "?".
    const struct {
        std::function<void(QLineEdit*, const QString&)> enter;
        const char* text;
        const char* shown;
        const char* bytes;
    } cases[] = {
        {pasteWithKeys, "a+b", "a+b", "61 2B 62 20 20 20"},
        {pasteWithKeys, "\u03A9-\u20AC", "?-?", "3F 2D 3F 20 20 20"},
        {pasteFromMenu, "Vox.1", "Vox.1", "56 6F 78 2E 31 20"},
        {drop, "Zo\u00EB", "Zo\u00EB", "5A 6F EB 20 20 20"},
        {compose, "\u00EB", "\u00EB", "EB 20 20 20 20 20"},
        {compose, "\u0444", "?", "3F 20 20 20 20 20"},
    };
    for (int k = 0; k < 6; ++k) {
        QLineEdit* box = dialog.Text1[8 + k];
        box->clear();
        cases[k].enter(box, QString::fromUtf8(cases[k].text));
        EXPECT_EQ(box->text(), QString::fromUtf8(cases[k].shown)) << cases[k].text;
    }
    // Cleared so the clipboard holds nothing once the test is over.
    QGuiApplication::clipboard()->clear();
    confirm(dialog);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(nameBytes(8 + k), cases[k].bytes) << cases[k].text;
}

TEST_F(FrmEditLabelTest, CancelAndNoChangeNothing)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    // A copy of the image, compared after the dialog is gone.
    const model::DevImage before = model::DevMem[0];
    {
        programs::FrmEditLabel dialog(*w);
        retype(dialog.Text1[8], "Main");
        messages->expect("               Are you sure ? ", "Edit Names", ui::MsgAnswer::No);
        dialog.Command1[0]->click();
        // Answering No leaves the dialog open with no result yet.
        EXPECT_EQ(dialog.result(), 0);
        // Command1[1] closes without applying, and the dialog is destroyed at the closing brace.
        dialog.Command1[1]->click();
    }
    EXPECT_EQ(model::DevMem[0].Mem, before.Mem);
    EXPECT_EQ(w->Option2[0]->text(), "Out1");
}

namespace {

class FrmEditLabelFailureTest : public FailureFixture {};

} // namespace

// OK sends the sixteen new names in three frames each; each case fails one
// frame. The channels before it are sent and shown, the rest keep their captions.
TEST_P(FrmEditLabelFailureTest, TheNamesStopAtTheFailedFrame)
{
    // The wire comes from the test parameter, USB or TCP.
    editor::FrmCtrl* w = openLink();
    ASSERT_TRUE(w);
    // Each n is the one-based number of the frame that fails in this round.
    for (const unsigned n : positions({1, 2, 3, 4, 26, 48}, {1, 27})) {
        std::array<QString, 16> captions;
        for (int ch = 0; ch < 16; ++ch)
            captions[ch] = w->Check13[ch]->text();
        programs::FrmEditLabel dialog(*w);
        for (int ch = 0; ch < 16; ++ch)
            dialog.Text1[ch]->setText(QStringLiteral("%1n%2").arg(ch).arg(n));
        messages->expect("               Are you sure ? ", "Edit Names", ui::MsgAnswer::Yes);
        const std::size_t mark = failAt(n);
        dialog.Command1[0]->click();
        expectStoppedAt(mark, n, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted); // it closes anyway
        // Channel of the failed frame: n = 26 gives 25 / 3 = 8. Channels 0 to 7 were fully sent,
        // while channel 8's second frame failed.
        const int failed = int(n - 1) / 3;
        for (int ch = 0; ch < 16; ++ch) {
            const QString shown = ch < failed ? QStringLiteral("%1n%2").arg(ch).arg(n) : captions[ch];
            EXPECT_EQ(w->Check13[ch]->text(), shown) << n << " channel " << ch;
            EXPECT_EQ(w->Label13[ch]->text(), shown) << n << " channel " << ch;
        }
        // A fresh editor for the next n; the same pointer is then used for that round.
        w = reconnect();
        ASSERT_TRUE(w);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, FrmEditLabelFailureTest, testing::Values(Wire::Usb, Wire::Tcp), WireName);
