// The slider and up-down families: stored value against position, silent
// writes by code, and one report per user step.
#include "SystemFixture.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace ui;
using testing_support::SystemFixture;

class ControlsTest : public SystemFixture {};

TEST_F(ControlsTest, VerticalSlidersStoreTheirMaximumMinusThePosition)
{
    Slider fader(Qt::Vertical, 1390);
    QSignalSpy changed(&fader, &Slider::changed);
    fader.setPosition(219);
    EXPECT_EQ(fader.position(), 219);
    EXPECT_EQ(fader.stored(), 1171);
    fader.setPosition(5000); // bounded to the fader
    EXPECT_EQ(fader.position(), 1390);
    EXPECT_EQ(changed.count(), 0);
    fader.setPosition(120);
    QTest::keyClick(&fader, Qt::Key_Up); // up means more
    EXPECT_EQ(fader.position(), 119);
    QTest::keyClick(&fader, Qt::Key_PageDown);
    EXPECT_EQ(fader.position(), 124);
    EXPECT_EQ(changed.count(), 2);

    Slider master(Qt::Horizontal, 1270);
    master.setPosition(1069);
    EXPECT_EQ(master.stored(), 1069);
}

TEST_F(ControlsTest, UpDownsStepWithinTheirRangeAndWritesAreSilent)
{
    UpDown step(0, 9);
    QSignalSpy changed(&step, &UpDown::changed);
    step.setValue(12);
    EXPECT_EQ(step.value(), 9);
    step.upButton()->click();
    EXPECT_EQ(changed.count(), 0); // at the top already
    step.downButton()->click();
    EXPECT_EQ(step.value(), 8);
    EXPECT_EQ(changed.count(), 1);
}
