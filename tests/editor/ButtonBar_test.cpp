// The button bar's openers and the overview's page jumps through the real
// window: each button calls its registered opener for the window's device
// with the poll held off, and a block-diagram label shows its page.
#include "EditorFixture.h"
#include "ModalDriver.h"
#include "editor/ButtonBar.h"
#include "model/Flags.h"
#include "model/Globals.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace testing_support;

namespace {

// Openers set with SetButtonBarOpener outlast a single test, so TearDown restores them before the
// base teardown.
class ButtonBarTest : public EditorFixture {
protected:
    void TearDown() override
    {
        // The program family's openers come back.
        editor::RestoreButtonBarOpeners();
        EditorFixture::TearDown();
    }
};

} // namespace

TEST_F(ButtonBarTest, ButtonsCallTheirOpenersForTheWindowsDevice)
{
    // Two offline windows, devices 0 and 1, show which window's device an opener sees.
    editor::FrmCtrl* first = openOffline(0);
    editor::FrmCtrl* second = openOffline(1);
    ASSERT_TRUE(first && second);
    std::vector<std::string> calls;
    // Each opener records, at the moment it runs, CurDev, whether it was handed the first window,
    // and one flag.
    editor::SetButtonBarOpener("FrmStore", [&](editor::FrmCtrl& w) {
        calls.push_back("store " + std::to_string(model::CurDev) + (&w == first ? "" : " elsewhere") +
                        (model::CtrlBusy ? " busy" : ""));
    });
    editor::SetButtonBarOpener("LoadProgramFromPC", [&](editor::FrmCtrl& w) {
        calls.push_back("load " + std::to_string(model::CurDev) + (&w == first ? "" : " elsewhere") +
                        (model::CommIdle ? "" : " held"));
    });
    // An empty opener leaves its button doing nothing.
    editor::SetButtonBarOpener("FrmRead", {});
    // CurDev points at the other device first. The expected "store 0" shows that a click sets
    // CurDev to its own window's device.
    model::CurDev = 1;
    first->Command2[2]->click();
    first->Command2[0]->click();
    second->Command2[3]->click(); // "Read" without an opener: nothing happens
    // Store runs with CtrlBusy set and Load with CommIdle false. Both flags are restored
    // afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"store 0 busy", "load 0 held"}));
    EXPECT_FALSE(model::CtrlBusy);
    EXPECT_TRUE(model::CommIdle);
    // Bar slot 9 has a name, and slot 5 has none.
    EXPECT_EQ(editor::ButtonBarName(9), "FrmCopyOut");
    EXPECT_TRUE(editor::ButtonBarName(5).isEmpty());
}

TEST_F(ButtonBarTest, ConfigureOpensTheConfigurationWindow)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    QString opened;
    OnNextModal([&](QWidget* dialog) {
        opened = dialog->objectName();
        dialog->close();
    });
    // Button 12 opens its window modally, and CtrlBusy is clear once the window has closed.
    w->Command2[12]->click();
    EXPECT_EQ(opened, "FrmConfigure");
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(ButtonBarTest, SwitchOpensTheSwitchWindowOverItsOwnEditor)
{
    editor::FrmCtrl* first = openOffline(0);
    editor::FrmCtrl* second = openOffline(1);
    ASSERT_TRUE(first && second);
    model::CurDev = 0;
    QString opened;
    QWidget* over = nullptr;
    OnNextModal([&](QWidget* dialog) {
        opened = dialog->objectName();
        over = dialog->parentWidget();
        dialog->close();
    });
    // The switch window's parent is the clicked editor. CurDev becomes that editor's device, 1,
    // although it was 0 before.
    second->Command9->click();
    EXPECT_EQ(opened, "FrmSwitch");
    EXPECT_EQ(over, second);
    EXPECT_EQ(model::CurDev, 1);
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(ButtonBarTest, OverviewLabelsJumpToTheirPages)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    struct Case {
        QLabel* label;
        int page;
    };
    // The cases run in order and the page is not reset between them. So the label that goes
    // nowhere expects page 3, left by the case before it.
    const Case cases[] = {
        {w->Label100[222], 3}, // "Delay" of output 3
        {w->Label100[20], 3},  // "NG" goes nowhere: the page stays
        {w->Label100[13], 0},  // an input's "Feedback"
        {w->Label200[4], 5},   {w->Label300[18], 3}, {w->Label100[267], 8}, {w->Label300[26], 0},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.label, Qt::LeftButton);
        EXPECT_EQ(w->SSTab1->currentIndex(), c.page) << c.label->objectName().toStdString();
    }
    EXPECT_FALSE(model::CtrlBusy);

    // The keyboard: Tab reaches a label that jumps, and Space or Enter jumps.
    w->SetTab(10);
    // Page 10 is none of the cases' pages, so each jump shows as a change. The window must be
    // active for focus and key events to arrive.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        const bool jumps = c.label != w->Label100[20];
        // Only the labels that jump take Tab focus.
        EXPECT_EQ(c.label->focusPolicy() == Qt::TabFocus, jumps);
        if (!jumps)
            continue;
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            // The page is reset before each key, so Space and Return must each jump on their own.
            w->SetTab(10);
            c.label->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c.label, key);
            EXPECT_EQ(w->SSTab1->currentIndex(), c.page);
        }
    }
    EXPECT_FALSE(model::CtrlBusy);
}
