// Pictures of the program dialogs and of the editor's bar during a file load,
// with velmora-sim behind the editor, for a person to look at. Runs only when
// VELMORA_SHOT_DIR names a folder (outside the repository).
#include "ProgramWindowsFixture.h"
#include "UsKeyboard.h"
#include "editor/ProgramApply.h"
#include "model/DevRecord.h"
#include "programs/windows/FrmEditLabel.h"
#include "programs/windows/FrmRead.h"
#include "programs/windows/FrmStore.h"
#include "programs/windows/ProgramButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>

using namespace testing_support;

namespace {

class ProgramShotsTest : public ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        // Without VELMORA_SHOT_DIR, SetUp skips the test, so no body runs and no picture is
        // written.
        folder = qEnvironmentVariable("VELMORA_SHOT_DIR");
        if (folder.isEmpty())
            GTEST_SKIP() << "VELMORA_SHOT_DIR not set";
        QDir().mkpath(folder);
    }
    // A failed save is reported but does not stop the test, so the remaining pictures are still
    // taken.
    void save(QWidget* w, const QString& name) { EXPECT_TRUE(w->grab().save(folder + "/" + name + ".png")); }
    QString folder;
};

TEST_F(ProgramShotsTest, Windows)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // Slot 1 and extra slot 0 get names padded to 16 characters, so the store and read lists have
    // entries to show.
    model::DevRec[0].ProgName[1] = "Speech          ";
    model::DevRec[0].SlotStored[1] = 85;
    model::DevRec[0].ExtraName[0] = "Foyer           ";
    bool grabbed = false;
    OnNextModal([&](QWidget* d) {
        auto* store = qobject_cast<programs::FrmStore*>(d);
        store->List1->setCurrentRow(1);
        store->Combo1->setCurrentIndex(1);
        store->Text1->setText("Speech and music");
        save(d, "FrmStore");
        // The store dialog is saved once more during storing, the first time its bar reaches 120.
        // The grabbed flag keeps later values of 120 from overwriting that picture.
        QObject::connect(store->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
            if (v == 120 && !grabbed) {
                grabbed = true;
                save(d, "FrmStore-storing");
            }
        });
        // The confirmation is answered Yes in advance, so the click runs the store without a real
        // message box.
        messages->expect("               Are you sure ? ", "Store Program", ui::MsgAnswer::Yes);
        store->Command1[1]->click();
    });
    programs::ShowStoreWindow(*w);
    OnNextModal([&](QWidget* d) {
        save(d, "FrmStoreExtra");
        d->close();
    });
    programs::ShowStoreExtraWindow(*w);

    bool readGrabbed = false;
    // During the read the editor's bar is watched. At 200 the read dialog, if it is still a
    // top-level window, and the editor are each saved once.
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        if (v == 200 && !readGrabbed) {
            readGrabbed = true;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* read = qobject_cast<programs::FrmRead*>(top))
                    save(read, "FrmRead-reading");
            save(w, "Editor-progress");
        }
    });
    OnNextModal([&](QWidget* d) {
        auto* read = qobject_cast<programs::FrmRead*>(d);
        read->List1->setCurrentRow(1);
        save(d, "FrmRead");
        messages->expect("Overwrite current editing, are you sure ? ", "Read program", ui::MsgAnswer::Yes);
        read->Command1[1]->click();
    });
    programs::ShowReadWindow(*w, editor::ApplyTo(*w));
    OnNextModal([&](QWidget* d) {
        save(d, "FrmReadExtra");
        d->close();
    });
    programs::ShowReadExtraWindow(*w, editor::ApplyTo(*w));
    // The final picture shows the editor after both read windows have closed.
    save(w, "Editor-after-read");
}

// "Edit Names", opened from the inputs page's tabs, just after it refused
// the full stop of "Vox.1" and took two pasted names as they are; what the
// message recorder saw goes beside it.
TEST_F(ProgramShotsTest, ChannelNamesRefusingAKey)
{
    // Edit Names is opened from the inputs tab. "Vox." is typed into box 2, expecting one refusal
    // warning. Two names are pasted into boxes 3 and 4, and the box text and every recorded
    // message are then written beside the picture.
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    OnNextModal([&](QWidget* d) {
        auto* names = qobject_cast<programs::FrmEditLabel*>(d);
        ASSERT_TRUE(names);
        QLineEdit* box = names->Text1[2];
        box->setFocus();
        box->clear();
        // The warning is expected before typing, because the full stop is refused during TypeUs.
        messages->expect("Symbol not admited", "Warning");
        TypeUs(box, "Vox.");
        const std::pair<int, const char*> pasted[] = {{3, "a.b\u00EB"}, {4, "\u03A9-\u20AC"}};
        for (const auto& [k, text] : pasted) {
            names->Text1[k]->clear();
            PasteWithKeys(names->Text1[k], QString::fromUtf8(text));
        }
        // The clipboard is cleared after the pastes, so the pasted text does not remain on it.
        QGuiApplication::clipboard()->clear();
        box->setFocus();
        save(d, "FrmEditLabel-refused");
        QFile seen(folder + "/FrmEditLabel-refused.txt");
        ASSERT_TRUE(seen.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&seen);
        out << "box: \"" << box->text() << "\"\n";
        for (const ui::Message& m : messages->messages())
            out << "message: \"" << m.text << "\" title \"" << m.title << "\" icon " << int(m.icon)
                << " buttons " << int(m.buttons) << "\n";
        // Command1[1] closes the dialog from inside the handler.
        names->Command1[1]->click();
    });
    // The tab bar's signal is emitted directly instead of simulating a mouse double-click, and the
    // handler above runs when the dialog opens.
    emit w->SSTab1->tabBarDoubleClicked(0);
}

} // namespace
