// The drawn controls that keep what they drew: a frame box looks like a
// plain group box on every paint, also after what it is drawn from changes,
// and an LED shows the colour it was last given.
#include "SystemFixture.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/TabWidget.h"
#include "ui/controls/TextLabel.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <functional>

using namespace ui;
using testing_support::SystemFixture;

namespace {

// The largest difference of one colour channel between two images of one
// size; compositing a kept copy may round an antialiased edge by one step.
int Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

// A window holding one group box with a label inside, as the editor's pages do.
struct Holder {
    QWidget window;
    QGroupBox* box;
    QLabel* label;
    explicit Holder(QGroupBox* b) : box(b)
    {
        window.resize(220, 160);
        box->setParent(&window);
        box->setGeometry(10, 10, 200, 140);
        label = new QLabel("-12.5", box);
        label->setGeometry(20, 40, 60, 16);
    }
};

// Two controls side by side in a shown window: the one under test and the
// one it must look like.
template <class A, class B> struct SideBySide {
    QWidget window;
    A* a = new A(&window);
    B* b = new B(&window);
    explicit SideBySide(const QSize& size)
    {
        window.resize(2 * size.width() + 10, size.height());
        a->setGeometry(QRect(QPoint(0, 0), size));
        b->setGeometry(QRect(QPoint(size.width() + 10, 0), size));
        window.show();
    }
};

} // namespace

class FiguresTest : public SystemFixture {};

TEST_F(FiguresTest, FrameBoxesPaintAsPlainGroupBoxesWhateverChanges)
{
    Holder plain(new QGroupBox("INPUT 1"));
    Holder kept(new FrameBox("INPUT 1"));
    plain.window.show();
    kept.window.show();
    const std::vector<std::pair<const char*, std::function<void(Holder&)>>> changes = {
        {"first paint", [](Holder&) {}},
        {"second paint (the kept copy)", [](Holder&) {}},
        {"the value text", [](Holder& h) { h.label->setText("+3.0"); }},
        {"the title", [](Holder& h) { h.box->setTitle("Lev [dB]"); }},
        {"disabled", [](Holder& h) { h.box->setEnabled(false); }},
        {"enabled again", [](Holder& h) { h.box->setEnabled(true); }},
        {"resized", [](Holder& h) { h.box->resize(180, 120); }},
        {"hidden and shown",
         [](Holder& h) {
             h.box->hide();
             h.box->show();
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change(plain);
        change(kept);
        EXPECT_LE(Difference(plain.window.grab().toImage(), kept.window.grab().toImage()), 1);
        // A part of the box alone, as a small control inside it repaints.
        const QRect part(25, 45, 70, 30);
        EXPECT_LE(Difference(plain.window.grab(part).toImage(), kept.window.grab(part).toImage()), 1);
    }
}

TEST_F(FiguresTest, KeptFramesStayWithinTheirBudgetAndDroppedOnesStillPaint)
{
    // More large boxes than the budget holds, each painted twice.
    QWidget window;
    window.resize(600, 500);
    std::vector<FrameBox*> boxes;
    for (int k = 0; k < 40; ++k) {
        boxes.push_back(new FrameBox(QStringLiteral("Box %1").arg(k), &window));
        boxes.back()->setGeometry(0, 0, 560, 460);
    }
    window.show();
    QGroupBox plain("Box 0");
    plain.resize(560, 460);
    const QImage reference = plain.grab().toImage();
    for (int round = 0; round < 2; ++round)
        for (FrameBox* box : boxes)
            box->grab();
    EXPECT_GT(FrameBox::KeptBytes(), 0);
    EXPECT_LE(FrameBox::KeptBytes(), FrameBox::KeptBudget);
    // The first box lost its copy to the later ones; it paints as before.
    EXPECT_LE(Difference(boxes.front()->grab().toImage(), reference), 1);
    EXPECT_LE(Difference(boxes.front()->grab().toImage(), reference), 1);
    const qsizetype before = FrameBox::KeptBytes();
    delete boxes.back();
    EXPECT_LT(FrameBox::KeptBytes(), before);
}

TEST_F(FiguresTest, LedsShowTheirLastColourAndLookAlikeForOneColour)
{
    SideBySide<Led, Led> leds(QSize(12, 12));
    Led *a = leds.a, *b = leds.b;
    for (const QColor& colour : {LedRed, LedGrey, LedBlue, LedRed}) {
        a->setColour(colour);
        b->setColour(colour);
        const QImage ia = a->grab().toImage(), ib = b->grab().toImage();
        EXPECT_EQ(ia, ib);
        EXPECT_EQ(QColor(ia.pixel(6, 6)), colour);
    }
}

TEST_F(FiguresTest, MuteBoxesShowTheirStateAndLookAlikeForOneState)
{
    SideBySide<MuteBox, MuteBox> boxes(QSize(24, 22));
    MuteBox *a = boxes.a, *b = boxes.b;
    for (int v : {1, 0, 1, 0}) {
        a->setValue(v);
        b->setValue(v);
        const QImage ia = a->grab().toImage(), ib = b->grab().toImage();
        EXPECT_EQ(ia, ib);
        // The red cross runs through the box's corner while it is ticked.
        EXPECT_EQ(QColor(ia.pixel(4, 4)) == QColor(255, 0, 0), v == 1) << v;
    }
}

TEST_F(FiguresTest, MeterBarsOnScreenFollowEveryValue)
{
    // What the window shows, painted only where the bars asked: one bar
    // stepped through values, the other set to each value from empty.
    SideBySide<MeterBar, MeterBar> bars(QSize(14, 120));
    const auto shown = [&bars](MeterBar* bar) {
        QCoreApplication::processEvents();
        const QPoint at = bar->mapTo(&bars.window, QPoint(0, 0));
        return bars.window.screen()->grabWindow(bars.window.winId()).toImage().copy(QRect(at, bar->size()));
    };
    for (float v : {10.0f, 10.01f, 31.5f, 49.0f, 50.0f, 2.2f, 0.0f, 25.0f}) {
        SCOPED_TRACE(v);
        bars.a->setValue(v);
        bars.b->setValue(0);
        QCoreApplication::processEvents();
        bars.b->setValue(v);
        EXPECT_EQ(shown(bars.a), shown(bars.b));
    }
}

TEST_F(FiguresTest, TextLabelsPaintAsPlainLabels)
{
    // Texts and placements of the editor's captions and value texts; the
    // last ones are drawn by the plain label itself.
    const QStringList texts = {"-12.5",
                               "<-30",
                               "+14.2",
                               " Lev [dBu ]",
                               "INPUT 1  ",
                               "Hz",
                               "a long caption that does not fit",
                               "R&L",
                               "two\nlines",
                               "<b>rich</b>"};
    const Qt::Alignment placements[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                        Qt::AlignRight | Qt::AlignBottom, Qt::AlignLeft | Qt::AlignTop};
    SideBySide<QLabel, TextLabel> labels(QSize(90, 20));
    QLabel* plain = labels.a;
    TextLabel* kept = labels.b;
    for (const QString& text : texts)
        for (Qt::Alignment placement : placements)
            for (int look = 0; look < 4; ++look) {
                // Plain; disabled; boxed as the block diagram's captions; a margin and an indent.
                SCOPED_TRACE(text.toStdString() + " " + std::to_string(int(placement)) + " look " +
                             std::to_string(look));
                for (QLabel* label : {plain, static_cast<QLabel*>(kept)}) {
                    label->setText(text);
                    label->setAlignment(placement);
                    label->setEnabled(look != 1);
                    label->setFrameShape(look == 2 ? QFrame::Box : QFrame::NoFrame);
                    label->setMargin(look == 3 ? 2 : 0);
                    label->setIndent(look == 3 ? 5 : -1);
                }
                // Twice: the second paint draws from the kept layout.
                kept->grab();
                EXPECT_EQ(plain->grab().toImage(), kept->grab().toImage());
            }
}

TEST_F(FiguresTest, TabPanesPaintAsPlainTabControls)
{
    // As tall as the editor's pages, so that the pane spans many bands; the
    // parts start and end inside bands.
    SideBySide<QTabWidget, TabWidget> tabs(QSize(300, 450));
    for (QTabWidget* t : {tabs.a, static_cast<QTabWidget*>(tabs.b)}) {
        t->addTab(new QWidget, "Inputs");
        t->addTab(new QWidget, "Output1");
    }
    const QRect parts[] = {QRect(), QRect(0, 0, 300, 450), QRect(7, 45, 120, 77), QRect(250, 401, 50, 49)};
    for (QTabWidget::TabPosition side : {QTabWidget::North, QTabWidget::South, QTabWidget::West})
        for (int page : {0, 1})
            for (const QRect& part : parts) {
                SCOPED_TRACE(std::to_string(int(side)) + " page " + std::to_string(page));
                for (QTabWidget* t : {tabs.a, static_cast<QTabWidget*>(tabs.b)}) {
                    t->setTabPosition(side);
                    t->setCurrentIndex(page);
                }
                const QRect r = part.isNull() ? tabs.a->rect() : part;
                EXPECT_EQ(tabs.a->grab(r).toImage(), tabs.b->grab(r).toImage());
            }
}

TEST_F(FiguresTest, ControlsOverAKeptBackdropShowWhatPlainOnesShow)
{
    // The same box, value text and LED twice; one pair keeps what lies
    // beneath. Each change is followed by what the window shows and by a
    // grab of it.
    struct Panel {
        QWidget window;
        FrameBox* box = new FrameBox("INPUT 1", &window);
        TextLabel* value = new TextLabel("<-30", box);
        Led* led = new Led(box);
        explicit Panel(bool keep)
        {
            window.resize(220, 160);
            box->setGeometry(10, 10, 200, 140);
            value->setGeometry(20, 40, 60, 16);
            led->setGeometry(100, 40, 12, 12);
            if (keep) {
                value->keepBackdrop();
                led->keepBackdrop();
            }
            window.show();
        }
        QImage shown()
        {
            QCoreApplication::processEvents();
            return window.screen()->grabWindow(window.winId()).toImage();
        }
    };
    Panel plain(false), kept(true);
    const auto colour = [](QLabel* label, QColor c) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, c);
        label->setPalette(p);
    };
    const std::vector<std::pair<const char*, std::function<void(Panel&)>>> changes = {
        {"shown", [](Panel&) {}},
        {"a value", [](Panel& p) { p.value->setText("-12.5"); }},
        {"another value and a colour",
         [](Panel& p) {
             p.value->setText("+3.0");
             p.led->setColour(LedRed);
         }},
        {"a text colour", [&](Panel& p) { colour(p.value, QColor(255, 0, 0)); }},
        {"the box disabled", [](Panel& p) { p.box->setEnabled(false); }},
        {"a value while disabled", [](Panel& p) { p.value->setText("-1.0"); }},
        {"enabled again", [](Panel& p) { p.box->setEnabled(true); }},
        {"the LED moved", [](Panel& p) { p.led->move(140, 80); }},
        {"new values after",
         [](Panel& p) {
             p.value->setText("+14.2");
             p.led->setColour(LedBlue);
         }},
        {"the box's palette",
         [](Panel& p) {
             QPalette pal = p.box->palette();
             pal.setColor(QPalette::Window, QColor(200, 220, 240));
             p.box->setPalette(pal);
             p.box->setAutoFillBackground(true);
         }},
        {"a value on it", [](Panel& p) { p.value->setText("-7.7"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change(plain);
        change(kept);
        EXPECT_LE(Difference(plain.shown(), kept.shown()), 1);
        EXPECT_LE(Difference(plain.window.grab().toImage(), kept.window.grab().toImage()), 1);
    }
    // The kept pair paints alone: nothing beneath it is painted again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept.value->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(kept.led->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(plain.value->testAttribute(Qt::WA_OpaquePaintEvent));
}

// The buttons that keep their looks paint as the plain ones do, in each
// state, and two alike share one look.
template <class Plain, class Kept> void ButtonsLookPlain(const QString& caption)
{
    SideBySide<Plain, Kept> pair(QSize(110, 26));
    SideBySide<Plain, Kept> twin(QSize(110, 26));
    const std::vector<std::pair<const char*, std::function<void(QAbstractButton*)>>> changes = {
        {"caption", [&](QAbstractButton*) {}},
        {"another caption", [](QAbstractButton* b) { b->setText("Byp"); }},
        {"checked",
         [](QAbstractButton* b) {
             b->setAutoExclusive(false); // radio buttons side by side
             b->setCheckable(true);
             b->setChecked(true);
         }},
        {"held down", [](QAbstractButton* b) { b->setDown(true); }},
        {"let go", [](QAbstractButton* b) { b->setDown(false); }},
        {"disabled", [](QAbstractButton* b) { b->setEnabled(false); }},
        {"enabled, unchecked",
         [](QAbstractButton* b) {
             b->setEnabled(true);
             b->setChecked(false);
         }},
        {"red face",
         [](QAbstractButton* b) {
             QPalette p = b->palette();
             p.setColor(QPalette::Button, QColor(255, 0, 0));
             b->setPalette(p);
         }},
        {"bold",
         [](QAbstractButton* b) {
             QFont f = b->font();
             f.setBold(true);
             b->setFont(f);
         }},
        {"narrower", [](QAbstractButton* b) { b->resize(70, 26); }},
    };
    for (auto* b : {static_cast<QAbstractButton*>(pair.a), static_cast<QAbstractButton*>(pair.b),
                    static_cast<QAbstractButton*>(twin.a), static_cast<QAbstractButton*>(twin.b)})
        b->setText(caption);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change(pair.a);
        change(pair.b);
        change(twin.a);
        change(twin.b);
        const QImage plain = pair.a->grab().toImage();
        EXPECT_LE(Difference(plain, pair.b->grab().toImage()), 1);
        EXPECT_LE(Difference(plain, twin.b->grab().toImage()), 1);
    }
}

TEST_F(FiguresTest, ButtonsThatKeepTheirLooksPaintAsPlainOnes)
{
    {
        SCOPED_TRACE("push button");
        ButtonsLookPlain<QPushButton, PushButton>("0 dB");
    }
    {
        SCOPED_TRACE("check box");
        ButtonsLookPlain<QCheckBox, CheckBox>("Enable");
    }
    {
        SCOPED_TRACE("radio button");
        ButtonsLookPlain<QRadioButton, RadioButton>("Mag");
    }
    // The bypass button keeps its looks too: red while bypassed.
    QWidget window;
    auto* plain = new QPushButton("Byp", &window);
    auto* bypass = new BypassButton("Byp", &window);
    plain->setGeometry(0, 0, 60, 24);
    bypass->setGeometry(70, 0, 60, 24);
    window.show();
    bypass->ShowBypassed(true);
    QPalette red = plain->palette();
    red.setColor(QPalette::Button, QColor(255, 0, 0));
    plain->setPalette(red);
    EXPECT_LE(Difference(plain->grab().toImage(), bypass->grab().toImage()), 1);
    bypass->ShowBypassed(false);
    plain->setPalette(QPalette());
    EXPECT_LE(Difference(plain->grab().toImage(), bypass->grab().toImage()), 1);
}
