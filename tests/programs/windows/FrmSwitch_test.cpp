// The switch window and the switch-name dialog on a real editor against
// velmora-sim: the exact frames of presets, switches, the link and the store,
// the processor's system bytes, a preset byte out of range, a failed frame,
// switch preset files and NameSwitch.ini.
#include "../../editor/EditorFixture.h"
#include "../ProgramsFixture.h"
#include "ModalDriver.h"
#include "UsKeyboard.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "programs/SwitchNames.h"
#include "programs/windows/FrmSwitch.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

using namespace testing_support;
using programs::FrmEditNameSwitch;
using programs::FrmSwitch;

namespace {

const QString NotConnected = QStringLiteral("The device is not connected: nothing was changed");

class FrmSwitchTest : public EditorFixture {
protected:
    // A processor whose switch preset byte is `preset`, preset 10 holding
    // S2 and S4, connected in slot 0 with its editor open.
    editor::FrmCtrl* openWith(int preset)
    {
        connectProcessor(0, "127.0.0.2", [preset](sim::Processor& p) {
            p.at(16) = uint8_t(preset);
            p.at(53) = 0;
            p.at(63) = 0x0A;
        });
        return open(0);
    }
    std::vector<int> ticked(const FrmSwitch& win)
    {
        std::vector<int> on;
        for (int i = 0; i < 4; ++i)
            if (win.Check5[i]->isChecked())
                on.push_back(i);
        return on;
    }
    // What a screen reader reads for each switch box.
    static QStringList ReadNames(FrmSwitch& win)
    {
        QStringList names;
        for (QCheckBox* box : win.Check5)
            names << QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        return names;
    }
    int selected(const FrmSwitch& win)
    {
        for (int p = 0; p < 10; ++p)
            if (win.Option1[p]->isChecked())
                return p;
        return -1;
    }
};

} // namespace

TEST_F(FrmSwitchTest, PresetFourWithS1AndS3IsSentStoredAndShown)
{
    editor::FrmCtrl* w = openWith(0);
    ASSERT_TRUE(w);
    FrmSwitch win(w);
    EXPECT_EQ(win.findChild<QCheckBox*>("Check5_2"), win.Check5[2]);
    EXPECT_EQ(win.Check5[2]->text(), "");
    EXPECT_EQ(selected(win), 0);
    EXPECT_EQ(win.Frame2->title(), "Switch Preset 1");
    EXPECT_EQ(framesSinceConnect().size(), 0u); // opening sends nothing

    win.Option1[3]->click();
    win.Check5[0]->click();
    win.Check5[2]->click();
    messages->expect("Preset Switch 4 Stored", "Store");
    win.Command3[0]->click();
    const auto sent = framesSinceConnect();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(Hex(sent[0]), "F0 46 00 3D 00 00 00 00 00 00 00 03 F7");
    EXPECT_EQ(Hex(sent[1]), "F0 46 00 1A 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(Hex(sent[2]), "F0 46 00 1A 00 00 00 00 00 00 00 05 F7");
    EXPECT_EQ(Hex(sent[3]), "F0 46 00 11 00 39 00 00 05 00 00 00 F7");
    EXPECT_EQ(win.Frame2->title(), "Switch Preset 4");
    EXPECT_EQ(station().memory(57, 1), std::vector<uint8_t>{5});
    EXPECT_EQ(station().memory(16, 1), std::vector<uint8_t>{3});
    EXPECT_EQ(model::DevMem[0].SysMem[16], 3);
    EXPECT_EQ(model::DevRec[0].SwitchMask[3], 5);

    // Preset 10: its stored switches show, the number is 10.
    win.Option1[9]->click();
    EXPECT_EQ(Hex(framesSinceConnect().back()), "F0 46 00 3D 00 00 00 00 00 00 00 09 F7");
    EXPECT_EQ(win.Frame2->title(), "Switch Preset 10");
    EXPECT_EQ(ticked(win), (std::vector<int>{1, 3}));

    // The link box.
    win.Check1->click();
    EXPECT_EQ(Hex(framesSinceConnect().back()), "F0 46 00 3E 00 00 00 00 00 00 00 01 F7");
    EXPECT_EQ(station().memory(53, 1), std::vector<uint8_t>{1});
    EXPECT_EQ(model::DevRec[0].SwitchLink, 1);
}

TEST_F(FrmSwitchTest, APresetByteAboveNineSelectsNoPresetUntilOneIsChosen)
{
    editor::FrmCtrl* w = openWith(12);
    ASSERT_TRUE(w);
    FrmSwitch win(w);
    EXPECT_EQ(selected(win), -1);
    EXPECT_EQ(win.Frame2->title(), "Switch Preset ");
    for (QCheckBox* box : win.Check5)
        EXPECT_FALSE(box->isEnabled());
    messages->expect("Choose a switch preset first", "Switch");
    win.Command3[0]->click();
    EXPECT_TRUE(framesSinceConnect().empty());

    win.Option1[9]->click();
    EXPECT_EQ(selected(win), 9);
    for (QCheckBox* box : win.Check5)
        EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(ticked(win), (std::vector<int>{1, 3}));
}

TEST_F(FrmSwitchTest, AFailedPresetFrameKeepsThePresetShownAndTheStoreIsThenRefused)
{
    editor::FrmCtrl* w = openWith(2);
    ASSERT_TRUE(w);
    FrmSwitch win(w);
    station().addFault(DropAt(station().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    win.Option1[9]->click();
    EXPECT_EQ(selected(win), 2);
    EXPECT_EQ(win.Frame2->title(), "Switch Preset 3");
    EXPECT_EQ(model::DevRec[0].SwitchPreset, 2);
    EXPECT_EQ(model::DevMem[0].SysMem[16], 2);
    QTest::qWait(0); // the editor closes once the handler is over
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isOpen());
    EXPECT_TRUE(model::CommIdle);

    // Offline now: nothing is stored, and nothing says it was.
    messages->expect(NotConnected, "Store");
    win.Command3[0]->click();
    EXPECT_EQ(messages->messages().back().text, NotConnected);
}

TEST_F(FrmSwitchTest, SwitchPresetFilesLoadTheirFirstByteAndSaveExactlyOne)
{
    editor::FrmCtrl* w = openWith(3);
    ASSERT_TRUE(w);
    FrmSwitch win(w);
    QDir(dataDir()).mkpath("preset");
    const QString longer = dataPath("preset/long.swc");
    WriteBytes(longer, QByteArray::fromHex("F30102"));
    dialogs->choose(longer);
    win.Command3[2]->click();
    EXPECT_EQ(Hex(framesSinceConnect().back()), "F0 46 00 1A 00 00 00 00 00 00 00 F3 F7");
    EXPECT_EQ(ticked(win), (std::vector<int>{0, 1})); // the lowest four bits of F3
    EXPECT_EQ(model::DevRec[0].SwitchMask[3], 0xF3);
    EXPECT_EQ(ReadBytes(longer), QByteArray::fromHex("F30102")); // read, never changed

    // An empty file is reported and kept; nothing changes, nothing is sent.
    const QString empty = dataPath("preset/empty.swc");
    WriteBytes(empty, {});
    const std::size_t sent = framesSinceConnect().size();
    dialogs->choose(empty);
    messages->expect(
        QStringLiteral(" %1 holds 0 bytes, too few for a switch preset. Nothing has been changed.")
            .arg(empty),
        " Error");
    win.Command3[2]->click();
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(framesSinceConnect().size(), sent);
    EXPECT_EQ(ticked(win), (std::vector<int>{0, 1}));

    // A switch click makes the mask of the four boxes again; saved over a
    // longer file, it is the one byte 05.
    win.Check5[1]->click();
    win.Check5[2]->click();
    dialogs->choose(longer);
    win.Command3[1]->click();
    EXPECT_EQ(ReadBytes(longer), QByteArray::fromHex("05"));
    EXPECT_EQ(dialogs->requests().back().filter, "file preset (*.swc)|*.swc");
    EXPECT_EQ(dialogs->requests().back().initialFolder, dataPath("preset"));
}

TEST_F(FrmSwitchTest, NamesComeFromNameSwitchIniAndTheDialogRewritesIt)
{
    editor::FrmCtrl* w = openWith(0);
    ASSERT_TRUE(w);
    const QString ini = dataPath("NameSwitch.ini");
    {
        // No file: empty captions, each box read by its words, and no file is created.
        FrmSwitch win(w);
        EXPECT_EQ(ReadNames(win), QStringList({"Switch S1", "Switch S2", "Switch S3", "Switch S4"}));
        for (QCheckBox* box : win.Check5)
            EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(QFile::exists(ini));
    }
    WriteBytes(ini, programs::EncodeSwitchNames({"Door", "Mic", "", "Zone4", "Spare"}) + "tail");
    FrmSwitch win(w);
    EXPECT_EQ(win.Check5[0]->text(), "Door");
    EXPECT_EQ(win.Check5[3]->text(), "Zone4");
    // A box with a name is read by it; one without, by its words.
    EXPECT_EQ(ReadNames(win), QStringList({"Door", "Mic", "Switch S3", "Zone4"}));

    OnNextModal([&](QWidget* dialog) {
        auto* names = qobject_cast<FrmEditNameSwitch*>(dialog);
        ASSERT_TRUE(names);
        EXPECT_EQ(names->windowTitle(), "Edit Switch Name ");
        QLineEdit* box = names->findChild<QLineEdit*>("Text1_2");
        ASSERT_EQ(box, names->Text1[2]);
        QTest::keyClicks(box, "Stage lights left side");
        EXPECT_EQ(box->text(), "Stage lights lef"); // sixteen at the most
        // A refused key leaves the name as it was; the keys after it go on.
        messages->expect("Symbol not admited", "Warning");
        QTest::sendKeyEvent(QTest::Click, names->Text1[0], Qt::Key_unknown, QStringLiteral("\u20AC"),
                            Qt::NoModifier);
        EXPECT_EQ(names->Text1[0]->text(), "Door");
        messages->expect("Symbol not admited", "Warning").expect("Symbol not admited", "Warning");
        TypeUs(names->Text1[1], QString::fromUtf8(" Zo\u00EB.1"));
        EXPECT_EQ(names->Text1[1]->text(), "Mic Zo1");
        // Pasted text goes in as it is; a character without a single byte becomes "?".
        names->Text1[3]->end(false);
        PasteWithKeys(names->Text1[3], QString::fromUtf8(".\u00EB\u20AC"));
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(names->Text1[3]->text(), QString::fromUtf8("Zone4.\u00EB?"));
        names->Command1[0]->click();
    });
    win.Command1->click();
    EXPECT_EQ(win.Check5[2]->text(), "Stage lights lef");
    EXPECT_EQ(ReadNames(win),
              QStringList({"Door", "Mic Zo1", "Stage lights lef", QString::fromUtf8("Zone4.\u00EB?")}));
    // The fifth name goes back as it was read; the tail after the record does not.
    EXPECT_EQ(ReadBytes(ini), programs::EncodeSwitchNames({"Door", "Mic Zo1", "Stage lights lef",
                                                           QString::fromUtf8("Zone4.\u00EB?"), "Spare"}));
    EXPECT_TRUE(framesSinceConnect().empty());
}

TEST_F(FrmSwitchTest, ANameFileThatCannotBeWrittenKeepsTheDialogAndTheOldNames)
{
    editor::FrmCtrl* w = openWith(0);
    ASSERT_TRUE(w);
    FrmSwitch win(w);
    programs::NameSwitchRec = {"A", "B", "C", "D", ""};
    model::AppDir = dataPath("gone");
    FrmEditNameSwitch names(&win);
    EXPECT_EQ(names.Text1[1]->text(), "B");
    names.Text1[1]->setText("Bar");
    messages->expect(QStringLiteral(" The switch names were not saved: %1 could not be written.")
                         .arg(dataPath("gone/NameSwitch.ini")),
                     " Error");
    names.Command1[0]->click();
    EXPECT_EQ(names.result(), 0);
    EXPECT_EQ(names.Text1[1]->text(), "Bar");
    EXPECT_EQ(programs::NameSwitchRec[1], "B");
}

TEST_F(FrmSwitchTest, ANamedPipeForNameSwitchIniOpensTheWindowWithEmptyNames)
{
    editor::FrmCtrl* w = openWith(0);
    ASSERT_TRUE(w);
    const QString ini = dataPath("NameSwitch.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    programs::NameSwitchRec = {"A", "B", "C", "D", ""};
    FrmSwitch win(w); // opens: the pipe is never waited on
    for (QCheckBox* box : win.Check5)
        EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(QFileInfo(ini).exists() && !QFileInfo(ini).isFile()); // the pipe, untouched
}

TEST_F(FrmSwitchTest, TheOpenerShowsItOverTheEditorWithThePollHeldOff)
{
    editor::FrmCtrl* w = openWith(0);
    ASSERT_TRUE(w);
    model::CurDev = 5;
    bool busy = false;
    int dev = -1;
    OnNextModal([&](QWidget* dialog) {
        busy = model::CtrlBusy;
        dev = model::CurDev;
        w->Timer1_Timer(0); // the poll's tick skips
        EXPECT_TRUE(framesSinceConnect().empty());
        EXPECT_EQ(dialog->parentWidget(), w);
        EXPECT_EQ(dialog->windowTitle(), "Switch");
        model::CommIdle = false;
        messages->expect("Please wait the last requested operation to be accomplished", "Close window");
        dialog->close();
        EXPECT_TRUE(dialog->isVisible());
        model::CommIdle = true;
        qobject_cast<FrmSwitch*>(dialog)->Command2->click();
    });
    programs::ShowSwitchWindow(*w);
    EXPECT_TRUE(busy);
    EXPECT_EQ(dev, 0);
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(framesSinceConnect().empty());
}

// Pictures of the two windows for a person to look at, when VELMORA_SHOTS names a folder.
TEST_F(FrmSwitchTest, Picture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    editor::FrmCtrl* w = openWith(3);
    ASSERT_TRUE(w);
    programs::NameSwitchRec = {"Door", "Mic", "Stage", "Zone4", ""};
    programs::SaveSwitchNames(programs::NameSwitchRec);
    FrmSwitch win(w);
    win.Check5[0]->click();
    win.Check5[2]->click();
    QDir().mkpath(folder);
    EXPECT_TRUE(win.grab().save(folder + "/FrmSwitch.png"));
    FrmEditNameSwitch names(&win);
    EXPECT_TRUE(names.grab().save(folder + "/FrmEditNameSwitch.png"));
}
