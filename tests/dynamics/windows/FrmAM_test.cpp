// The automixer window on a real editor window against the simulated
// processor: what it shows on opening, the N.O.M table's ordering, "Set
// default" and "Store", the mode and level frames, and the mirror of "Active"
// onto an editor that is open, never onto one a failure closed.
#include "../../editor/DynamicsFixture.h"
#include "dynamics/windows/FrmAM.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "params/gui/AutoMixerDuckerGui.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

const QString AreYouSure = QStringLiteral("                Are you sure?");

class FrmAMTest : public DynamicsFixture {
protected:
    // Chooses entry j of box k as a person does in its list.
    void choose(dynamics::FrmAM& am, int k, int j)
    {
        am.Combo1[k]->setCurrentIndex(j);
        emit am.Combo1[k]->activated(j);
    }
    std::vector<int> entries(const dynamics::FrmAM& am)
    {
        std::vector<int> shown;
        for (QComboBox* box : am.Combo1)
            shown.push_back(box->currentIndex());
        return shown;
    }
};

} // namespace

TEST_F(FrmAMTest, OpensOnTheStoredSettingsAndSendsNothing)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    dynamics::FrmAM am(*w);
    EXPECT_EQ(am.windowTitle(), "Automixer");
    EXPECT_EQ(entries(am), (std::vector<int>{0, 30, 48, 60, 70, 78, 85, 90}));
    EXPECT_EQ(am.Combo1[2]->currentText(), "-4.8");
    EXPECT_EQ(am.Combo1[0]->count(), 201);
    EXPECT_EQ(am.Combo1[0]->itemText(200), "-20");
    EXPECT_TRUE(am.Option1[0]->isChecked());
    EXPECT_TRUE(am.Frame6->isEnabled());
    EXPECT_FALSE(am.Frame3->isEnabled());
    EXPECT_FALSE(am.Command2->isEnabled());
    // The factory level byte 49 lies beyond the slider: shown at the top, kept.
    EXPECT_EQ(am.Slider2->position(), 0);
    EXPECT_EQ(am.Text2->text(), "0");
    EXPECT_EQ(model::DevMem[0].Mem[895], 49);
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(am.findChild<QComboBox*>("Combo1_7"), am.Combo1[7]);
    EXPECT_EQ(am.Combo1[7]->accessibleDescription(), "Combo1_7");
}

TEST_F(FrmAMTest, TheTableStaysIncreasingAndIsSentOnlyByStore)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    dynamics::FrmAM am(*w);
    struct Case {
        int k, chosen, kept;
    };
    const Case cases[] = {{2, 95, 59}, {2, 0, 31}, {0, 40, 29}, {7, 10, 86}, {1, 0, 30}, {1, 100, 30}};
    for (const Case& c : cases) {
        choose(am, c.k, c.chosen);
        EXPECT_EQ(am.Combo1[c.k]->currentIndex(), c.kept) << c.k << " " << c.chosen;
        EXPECT_EQ(am.NomWork[size_t(c.k)], c.kept);
    }
    EXPECT_EQ(entries(am), (std::vector<int>{29, 30, 31, 60, 70, 78, 85, 86}));
    EXPECT_TRUE(am.Command2->isEnabled());
    EXPECT_TRUE(params::ShowsRed(am.Command2));

    const std::size_t mark = frameLog().size();
    messages->expect(AreYouSure, "Store N.O.M Attenuation", ui::MsgAnswer::No);
    am.Command2->click();
    EXPECT_TRUE(framesSince(mark).empty());
    messages->expect(AreYouSure, "Store N.O.M Attenuation", ui::MsgAnswer::Yes);
    am.Command2->click();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 6A 1D 1E 1F 3C 46 4E 55 56 F7"});
    EXPECT_EQ(model::NomAtt[0][7], 86);
    EXPECT_FALSE(am.Command2->isEnabled());
    EXPECT_FALSE(params::ShowsRed(am.Command2));
    EXPECT_EQ(sim().with([](sim::Processor& p) { return int(p.at(984)); }), 29);

    // "Set default" only loads the table; "Store" sends the default bytes.
    messages->expect(AreYouSure, "Set default Value", ui::MsgAnswer::Yes);
    am.Command1->click();
    EXPECT_EQ(entries(am), (std::vector<int>{0, 30, 48, 60, 70, 78, 85, 90}));
    EXPECT_TRUE(am.Command2->isEnabled());
    EXPECT_EQ(framesSince(mark).size(), 1u);
    messages->expect(AreYouSure, "Store N.O.M Attenuation", ui::MsgAnswer::Yes);
    am.Command2->click();
    EXPECT_EQ(hexSince(mark).back(), "F0 46 00 6A 00 1E 30 3C 46 4E 55 5A F7");
    messages->expect(AreYouSure, "Set default Value", ui::MsgAnswer::Yes);
    am.Command1->click();
    EXPECT_FALSE(am.Command2->isEnabled());
}

TEST_F(FrmAMTest, ModeAndLevelGoOutAtOnce)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    dynamics::FrmAM am(*w);
    const std::size_t mark = frameLog().size();
    const std::size_t pausesBefore = pauses->pauses().size();
    am.Option1[1]->click();
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 62 00 00 00 00 00 00 00 01 F7"});
    ASSERT_EQ(pauses->pauses().size(), pausesBefore + 1);
    EXPECT_EQ(pauses->pauses().back(), 50);
    EXPECT_TRUE(am.Frame3->isEnabled());
    EXPECT_FALSE(am.Frame6->isEnabled());
    struct Case {
        Qt::Key key;
        int byte;
        const char* text;
    };
    const Case cases[] = {{Qt::Key_Down, 23, "-0.5"}, {Qt::Key_Home, 0, "-12"}, {Qt::Key_End, 24, "0"}};
    for (const Case& c : cases) {
        QTest::keyClick(am.Slider2, c.key);
        EXPECT_EQ(model::DevMem[0].Mem[895], c.byte);
        EXPECT_EQ(am.Text2->text(), c.text);
    }
    EXPECT_EQ(hexSince(mark)[1], "F0 46 00 64 00 00 00 00 00 17 0A 02 F7");
    // Back to N.O.M: the "Store" state is worked out again.
    choose(am, 3, 61);
    am.Option1[0]->click();
    EXPECT_TRUE(am.Command2->isEnabled());
    EXPECT_TRUE(model::CommIdle);
    expectMemoryEqualsImage();
}

TEST_F(FrmAMTest, BytesBeyondTheirControlsShowBounded)
{
    connectProcessor(0, "127.0.0.2", [](sim::Processor& p) {
        p.at(64 + 890) = 7;  // a mode byte beyond gain sharing
        p.at(64 + 895) = 10; // level -7 dBu
        p.at(984 + 7) = 250; // an attenuation beyond the list
    });
    editor::FrmCtrl* w = open(0);
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    dynamics::FrmAM am(*w);
    EXPECT_TRUE(am.Option1[1]->isChecked());
    EXPECT_TRUE(am.Frame3->isEnabled());
    EXPECT_EQ(am.Combo1[7]->currentIndex(), 200);
    EXPECT_EQ(am.Text2->text(), "-7");
    EXPECT_EQ(am.Slider2->position(), 14);
    // The slider had to move to show the level: the level goes out once more.
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 64 00 00 00 00 00 0A 0A 02 F7"});
    EXPECT_EQ(model::DevMem[0].Mem[890], 7);
    EXPECT_EQ(model::NomAtt[0][7], 250);
}

TEST_F(FrmAMTest, ActiveIsMirroredOnlyOntoAnOpenEditor)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    dynamics::FrmAM am(*w);
    EXPECT_FALSE(am.Check7->isChecked());
    const std::size_t mark = frameLog().size();
    am.Check7->click();
    EXPECT_TRUE(w->Check7->isChecked());
    EXPECT_EQ(hexSince(mark), std::vector<std::string>{"F0 46 00 61 00 00 00 00 00 00 00 01 F7"});

    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    am.Check7->click();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->isOpen());
    EXPECT_FALSE(w->Check7->isChecked()); // written while the editor was still open
    am.Check7->click();
    EXPECT_FALSE(w->Check7->isChecked()); // the closed editor is left alone
    EXPECT_EQ(model::DevMem[0].Mem[889], 1);
    EXPECT_TRUE(model::CommIdle);
}

// Pictures of the window in both modes for a person to look at, when
// VELMORA_SHOTS names a folder.
TEST_F(FrmAMTest, Picture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    dynamics::FrmAM am(*w);
    choose(am, 3, 65);
    QDir().mkpath(folder);
    EXPECT_TRUE(am.grab().save(folder + "/FrmAM-nom.png"));
    am.Option1[1]->click();
    QTest::keyClick(am.Slider2, Qt::Key_PageDown);
    EXPECT_TRUE(am.grab().save(folder + "/FrmAM-gain-sharing.png"));
}
