// The click label: Tab reaches it, Space and Enter and the press action of
// assistive technology run what a click runs, the mouse works as before, and
// the focus shows.
#include "SystemFixture.h"
#include "ui/controls/ClickLabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace ui;
using testing_support::SystemFixture;

namespace {

// Puts a line edit before the label in one row, so that Tab from the line edit reaches the label
// and Shift+Tab goes back. Keyboard focus needs an active window, so the test stops here if the
// window never becomes active.
class ClickLabelTest : public SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        auto* row = new QHBoxLayout(&window);
        before = new QLineEdit(&window);
        label = new ClickLabel("Connect", &window);
        row->addWidget(before);
        row->addWidget(label);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window owns both children through Qt parenting, so the raw pointers are never deleted by
    // hand.
    QWidget window;
    QLineEdit* before = nullptr;
    ClickLabel* label = nullptr;
};

void SendRepeatedSpace(QWidget* w)
{
    // The final true marks the press as an autorepeat, as a held key sends it. sendEvent delivers
    // that press straight to the widget.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(w, &repeat);
}

} // namespace

TEST_F(ClickLabelTest, TabReachesItAndSpaceOrEnterClicksIt)
{
    QSignalSpy clicked(label, &ClickLabel::clicked);
    QSignalSpy doubleClicked(label, &ClickLabel::doubleClicked);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), label);

    // Space, Return and keypad Enter each add one click, so the count goes 1, 2, 3. The checks
    // that follow must leave it at 3.
    QTest::keyClick(label, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 2);
    QTest::keyClick(label, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicked.count(), 3);
    // Other keys, a held key's repeats and a key with a modifier click nothing.
    QTest::keyClick(label, Qt::Key_A);
    QTest::keyClick(label, Qt::Key_Return, Qt::ControlModifier);
    SendRepeatedSpace(label);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(doubleClicked.count(), 0);

    // Shift+Tab goes back.
    QTest::keyClick(label, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(ClickLabelTest, TheMouseClicksAsBeforeAndLeavesTheFocusWhereItWas)
{
    QSignalSpy clicked(label, &ClickLabel::clicked);
    QSignalSpy doubleClicked(label, &ClickLabel::doubleClicked);
    before->setFocus();
    // A left click emits clicked and a right click emits nothing. A double click emits
    // doubleClicked once, and the focus stays on the line edit throughout.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(ClickLabelTest, AssistiveTechnologyReadsAButtonWithAPressAction)
{
    QSignalSpy clicked(label, &ClickLabel::clicked);
    // The label must read as a focusable button named by its current text, with the name following
    // setText. Running the press action emits clicked once.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
    ASSERT_TRUE(access);
    EXPECT_EQ(access->role(), QAccessible::Button);
    EXPECT_EQ(access->text(QAccessible::Name), "Connect");
    label->setText("Disconnect");
    EXPECT_EQ(access->text(QAccessible::Name), "Disconnect");
    EXPECT_TRUE(access->state().focusable);

    QAccessibleActionInterface* actions = access->actionInterface();
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ClickLabelTest, ALabelWhoseCommandIsADoubleClickIsPressedAsOne)
{
    // With Press::DoubleClick, both Space and the press action emit doubleClicked, which gives 2
    // and no clicks.
    label->setPress(ClickLabel::Press::DoubleClick);
    QSignalSpy clicked(label, &ClickLabel::clicked);
    QSignalSpy doubleClicked(label, &ClickLabel::doubleClicked);
    label->setFocus(Qt::TabFocusReason);
    QTest::keyClick(label, Qt::Key_Space);
    QAccessible::queryAccessibleInterface(label)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(doubleClicked.count(), 2);
    EXPECT_EQ(clicked.count(), 0);
    // A single mouse click still runs nothing but the click.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(doubleClicked.count(), 2);
}

TEST_F(ClickLabelTest, TheFocusShowsOnTheLabel)
{
    before->setFocus();
    // Grabs the label unfocused and then focused by Tab. Only rows 0, 1, h-2 and h-1 are compared,
    // and more than half the width's worth of pixels must differ: at width 60 that is over 30 of
    // the 240 checked.
    const QImage unfocused = label->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(label->hasFocus());
    const QImage focused = label->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    EXPECT_NE(focused, unfocused);
    // The frame runs round the label: its edges change, not only the text.
    int changedOnEdges = 0;
    for (int x = 0; x < focused.width(); ++x)
        for (int y : {0, 1, focused.height() - 2, focused.height() - 1})
            changedOnEdges += focused.pixel(x, y) != unfocused.pixel(x, y);
    EXPECT_GT(changedOnEdges, focused.width() / 2);
}
