// The nick-name dialog: the padded name reaches the processor's bytes 32..47,
// the table and the panel; the key filter keeps the name single-byte.
#include "../DialogFixture.h"
#include "link/ConnectView.h"
#include "link/windows/FrmNickName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using devlink::FrmNickName;

namespace {

using testing_support::DropAt;

// Types the text into the widget key by key, as a keyboard would.
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // A character below 128 is sent with its upper-case code, which equals the Qt key code for
        // letters and digits; any other character is sent as Key_unknown, with the character only
        // in the event's text.
        const int key = c.unicode() < 128 ? int(QChar(c).toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // sendEvent delivers each press and release at once, so the line edit has handled the key
        // before the next one.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The panel's side of the name: records what it was told to show.
class PanelStandIn : public devlink::ConnectView {
public:
    void StartProgress(int) override {}
    void AdvanceProgress() override {}
    void HideProgress() override {}
    void ShowConnectionState(bool, const QString&) override {}
    void ShowNickName(const QString& name) override { shown = name; }
    void RestorePointer() override {}
    QPointF PositionTwips() const override { return {}; }
    // The word "untouched" stays unless ShowNickName is called, so a test can tell that the panel
    // was never told a name.
    QString shown = "untouched";
};

class NickNameTest : public testing_support::DialogFixture {
protected:
    static constexpr int Slot = 6;
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The dialog edits the slot named by NickDev, so it is set before any dialog is built.
        model::NickDev = Slot;
        // The stored name has blanks on both sides, so the opening test can see them trimmed.
        model::DeviceTable[Slot].Name = "  Old name ";
        devlink::SetConnectView(Slot, &panel);
    }
    void TearDown() override
    {
        // The view is taken away before the fixture is torn down, so nothing keeps a pointer to
        // the member panel after it is gone.
        devlink::SetConnectView(Slot, nullptr);
        DialogFixture::TearDown();
    }
    std::string nameInProcessor()
    {
        // The name is the 16 bytes from address 32, read from the simulated processor's memory.
        const auto bytes = station().memory(32, 16);
        return {bytes.begin(), bytes.end()};
    }
    PanelStandIn panel;
};

TEST_F(NickNameTest, OpensWithTheTrimmedName)
{
    FrmNickName dialog;
    EXPECT_EQ(dialog.Text1->text(), "Old name");
    EXPECT_EQ(dialog.Text1->maxLength(), 16);
    EXPECT_EQ(dialog.Label10->text(), "Nick name [max 16 character]");
}

TEST_F(NickNameTest, TheNameIsPaddedToSixteenBytesInTheProcessorAndTheTable)
{
    connectProcessor(Slot, "127.0.0.22");
    struct Case {
        QString typed;
        std::string sent;
    };
    // Each name reaches the processor padded with blanks to 16 bytes; "Café" becomes a single byte
    // E9 for the é.
    const Case cases[] = {
        {"Stage", "Stage           "},
        {"", "                "},
        {"Exactly16chars!!", "Exactly16chars!!"},
        {"Café", "Caf\xE9            "},
    };
    for (const Case& c : cases) {
        FrmNickName dialog;
        dialog.Text1->setText(c.typed);
        dialog.Command1[0]->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(nameInProcessor(), c.sent) << c.typed.toStdString();
        // On a connected device the table keeps the padded 16-character name, while the panel
        // shows the name as typed.
        EXPECT_EQ(model::DeviceTable[Slot].Name.size(), 16);
        EXPECT_EQ(panel.shown, c.typed);
    }
    // Four names of four frames each make 16 frames: each frame carries four name bytes after a 0
    // and an offset, so frames[0] writes "Stag" at 32 and frames[3] writes blanks at 44, which is
    // 32 + 12.
    const auto frames = framesSinceConnect();
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_EQ(frames[0], sim::makeFrame(Slot, 0x18, {0, 32, 'S', 't', 'a', 'g', 0, 0}));
    EXPECT_EQ(frames[3], sim::makeFrame(Slot, 0x18, {0, 44, ' ', ' ', ' ', ' ', 0, 0}));
}

TEST_F(NickNameTest, ADisconnectedDeviceChangesOnlyTheTableAndThePanel)
{
    FrmNickName dialog;
    dialog.Text1->setText("Foyer");
    dialog.Command1[0]->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(model::DeviceTable[Slot].Name, "Foyer"); // as typed, not padded
    EXPECT_EQ(panel.shown, "Foyer");
}

TEST_F(NickNameTest, AFailedSecondFrameLeavesTheFirstGroupNewAndTheDialogOpen)
{
    connectProcessor(Slot, "127.0.0.22");
    // The processor is given a known name first, so the bytes the failed write never reached can
    // be told from new ones.
    station().with([](sim::Processor& p) {
        p.setNickName("ABCDEFGHIJKLMNOP");
        return 0;
    });
    // The second frame from now is dropped: the first group of four bytes lands and everything
    // after it does not.
    station().addFault(DropAt(station().framesReceived() + 2));
    FrmNickName dialog;
    dialog.Text1->setText("wxyz1234");
    messages->expect("Device @ IP:127.0.0.22 will be disconnected", "Communication problem");
    dialog.Command1[0]->click();
    // A result of 0 means the dialog was neither accepted nor rejected, so it is still open.
    EXPECT_EQ(dialog.result(), 0);
    // Bytes 0 to 3 hold the new text, bytes 8 to 15 still the old name; bytes 4 to 7 are not
    // checked.
    EXPECT_EQ(nameInProcessor().substr(0, 4), "wxyz");
    EXPECT_EQ(nameInProcessor().substr(8), "IJKLMNOP");
}

TEST_F(NickNameTest, CancelChangesNothing)
{
    FrmNickName dialog;
    dialog.Text1->setText("Other");
    dialog.Command1[1]->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(model::DeviceTable[Slot].Name, "  Old name ");
    EXPECT_EQ(panel.shown, "untouched");
}

TEST_F(NickNameTest, KeysOutsideAsciiAreRefusedAndPastedTextIsMadeSingleByte)
{
    FrmNickName dialog;
    dialog.Text1->clear();
    Type(dialog.Text1, "Hall");
    EXPECT_EQ(dialog.Text1->text(), "Hall");

    messages->expect("Symbol not admited", "Warning");
    // A key outside ASCII shows the warning with the information icon and takes away the last
    // character instead of adding one.
    Type(dialog.Text1, QString::fromUtf8("¾"));
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Information);
    EXPECT_EQ(dialog.Text1->text(), "Hal"); // the refused key takes the last character

    // Pasted: a character with a single byte stays, any other becomes "?".
    dialog.Text1->clear();
    // Pasted text is not filtered by key: "ë" has one byte and stays, each of the two CJK
    // characters becomes "?", and the emoji, two UTF-16 units, becomes a single "?".
    dialog.Text1->insert(QString::fromUtf8("Zoë 東京 😀"));
    EXPECT_EQ(dialog.Text1->text(), QString::fromUtf8("Zoë ?? ?"));
}

TEST_F(NickNameTest, PunctuationKeysAreRefusedByTheirKeyCodeAndTakeTheLastCharacter)
{
    FrmNickName dialog;
    // The punctuation keys have key codes from 186 up, whatever they type;
    // letters, digits and the blank keep theirs below 128.
    const struct {
        char key;
        bool refused;
    } cases[] = {{'.', true}, {'-', true}, {',', true},  {'/', true},  {';', true},  {'\'', true},
                 {'[', true}, {'=', true}, {'a', false}, {'Z', false}, {'7', false}, {' ', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The text is reset on each pass, so each case starts from "Hall".
        dialog.Text1->setText("Hall");
        const std::size_t seen = messages->messages().size();
        if (c.refused)
            messages->expect("Symbol not admited", "Warning");
        QTest::keyClick(dialog.Text1, c.key);
        // A refused key adds exactly one message, and a key let through adds none.
        EXPECT_EQ(messages->messages().size(), seen + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Information);
            EXPECT_EQ(dialog.Text1->text(), "Hal"); // the key dropped, the last character gone
        } else {
            EXPECT_EQ(dialog.Text1->text(), QStringLiteral("Hall") + QChar(c.key));
        }
    }
}

} // namespace
