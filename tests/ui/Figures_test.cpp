// The drawn controls show what they are given, in the colours of the
// system, and tell assistive technology the same: an LED its colour and
// state, a meter bar its level, a mute box its cross, a bypass button its
// red face.
#include "SystemFixture.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QImage>

using namespace ui;
using testing_support::SystemFixture;

namespace {

QImage Look(QWidget& w)
{
    return w.grab().toImage();
}

// The colour in the middle of one of the widget's own (logical) pixels.
QColor At(const QImage& look, int x, int y)
{
    const qreal dpr = look.devicePixelRatio();
    return QColor(look.pixel(int((x + 0.5) * dpr), int((y + 0.5) * dpr)));
}

QAccessibleInterface* Access(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

} // namespace

class FiguresTest : public SystemFixture {};

TEST_F(FiguresTest, LedsShowTheirColourAndReadAsOnOrOff)
{
    Led led;
    led.resize(12, 12);
    led.setAccessibleName("Input 1 limit LED");
    for (const QColor& colour : {LedRed, LedYellow, LedBlue, LedOrange, LedGrey}) {
        led.setColour(colour);
        EXPECT_EQ(At(Look(led), 6, 6), colour);
        QAccessibleInterface* a = Access(&led);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(QAccessible::Name), "Input 1 limit LED");
        EXPECT_EQ(a->text(QAccessible::Value), colour == LedGrey ? "Off" : "On");
    }
}

TEST_F(FiguresTest, MeterBarsFillGreenToTheirLevelAndExposeIt)
{
    MeterBar bar;
    bar.resize(14, 102); // 100 rows inside the frame: two rows per step
    const QColor green(0, 192, 0), dark(40, 40, 40);
    for (float v : {0.0f, 10.0f, 25.0f, 49.5f, 50.0f, 80.0f}) {
        SCOPED_TRACE(v);
        bar.setValue(v);
        const float shown = std::min(v, MeterBar::Maximum);
        const QImage look = Look(bar);
        const int filled = int(100 * shown / MeterBar::Maximum);
        EXPECT_EQ(At(look, 7, 0), dark);
        EXPECT_EQ(At(look, 7, 100), filled > 0 ? green : dark);
        EXPECT_EQ(At(look, 7, 101 - filled), filled > 0 ? green : dark);
        EXPECT_EQ(At(look, 7, 100 - filled), dark);
        QAccessibleValueInterface* value = Access(&bar)->valueInterface();
        ASSERT_TRUE(value);
        EXPECT_EQ(value->currentValue().toFloat(), shown);
        EXPECT_EQ(value->minimumValue().toFloat(), 0.0f);
        EXPECT_EQ(value->maximumValue().toFloat(), MeterBar::Maximum);
    }
}

TEST_F(FiguresTest, MuteBoxesAreCrossedOutInRedWhileTicked)
{
    MuteBox box;
    for (int v : {1, 0, 1}) {
        box.setValue(v);
        // The red cross runs through the box's corner while it is ticked.
        EXPECT_EQ(At(Look(box), 4, 4) == QColor(255, 0, 0), v == 1) << v;
        EXPECT_EQ(bool(Access(&box)->state().checked), v == 1);
    }
}

TEST_F(FiguresTest, BypassButtonsAreRedWhileTheirStageIsBypassed)
{
    BypassButton bypass("Byp");
    bypass.resize(60, 24);
    const QColor face = bypass.palette().color(QPalette::Button);
    // Somewhere along its middle row, the face shows red (the style lightens
    // it towards the middle).
    const auto reddish = [&] {
        const QImage look = Look(bypass);
        for (int x = 0; x < look.width(); ++x) {
            const QColor c(look.pixel(x, look.height() / 2));
            if (c.red() > 200 && c.red() - c.green() > 100 && c.red() - c.blue() > 100)
                return true;
        }
        return false;
    };
    bypass.ShowBypassed(true);
    EXPECT_TRUE(bypass.showsBypassed());
    EXPECT_EQ(bypass.palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_TRUE(reddish());
    bypass.ShowBypassed(false);
    EXPECT_EQ(bypass.palette().color(QPalette::Button), face);
    EXPECT_FALSE(reddish());
    EXPECT_EQ(Access(&bypass)->text(QAccessible::Name), "Byp");
}
