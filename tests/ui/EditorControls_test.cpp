// What a person sees of the editor and of the windows it opens, and what
// assistive technology reads from it: every control read by the text it
// shows (or by words when it shows none), no text cut off, and a style
// sheet rule for one button changing that button alone.
#include "../editor/EditorFixture.h"
#include "dynamics/windows/FrmAM.h"
#include "dynamics/windows/FrmDucker.h"
#include "dynamics/windows/FrmLimiter.h"
#include "dynamics/windows/FrmNG.h"
#include "eq/windows/FrmEqIn.h"
#include "eq/windows/FrmSelFilter.h"
#include "link/windows/FrmVersion.h"
#include "programs/windows/FrmConfigure.h"
#include "programs/windows/FrmCopyChannel.h"
#include "programs/windows/FrmEditLabel.h"
#include "programs/windows/FrmRead.h"
#include "programs/windows/FrmStore.h"
#include "programs/windows/FrmSwitch.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/UpDown.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace testing_support;

namespace {

class EditorControlsTest : public EditorFixture {
protected:
    // The editor with a simulated processor behind it, its meters and LEDs
    // polled, showing its first output.
    editor::FrmCtrl* openPolled()
    {
        editor::FrmCtrl* w = openTcp();
        if (!w)
            return w;
        for (int n = 0; n < 30; ++n)
            w->Timer1_Timer(0);
        w->SetTab(1); // the meters of the page shown get their values
        for (int n = 0; n < 3; ++n)
            w->Timer1_Timer(0);
        return w;
    }

    // Each window the editor opens, built over it.
    std::vector<std::unique_ptr<QWidget>> openWindows(editor::FrmCtrl* w)
    {
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.emplace_back(new dynamics::FrmAM(*w));
        windows.emplace_back(new dynamics::FrmDucker(*w));
        windows.emplace_back(new dynamics::FrmNG(2, *w));
        auto* limiter = new dynamics::FrmLimiter(*w);
        limiter->Form_Load(1);
        windows.emplace_back(limiter);
        windows.emplace_back(new eq::FrmEqIn(0, *w));
        windows.emplace_back(new eq::FrmSelFilter({}, w));
        windows.emplace_back(new devlink::FrmVersion(w));
        windows.emplace_back(new programs::FrmConfigure(w));
        windows.emplace_back(new programs::FrmHelpPriority(w));
        windows.emplace_back(new programs::FrmCopyInput(*w));
        windows.emplace_back(new programs::FrmCopyOut(*w));
        windows.emplace_back(new programs::FrmEditLabel(*w));
        windows.emplace_back(new programs::FrmRead(programs::SlotKind::Program, *w, {}));
        windows.emplace_back(new programs::FrmStore(programs::SlotKind::Extra, *w));
        windows.emplace_back(new programs::FrmSwitch(w));
        windows.emplace_back(new programs::FrmEditNameSwitch(w));
        // Shown, as a user meets them: the controls inside a window's frames
        // get their places from the frames' layouts only once it is shown.
        for (auto& window : windows)
            window->show();
        return windows;
    }
};

// The text Qt reads from a caption: "&" marks a shortcut, "&&" is one "&".
QString WithoutShortcut(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(QChar(1), u'&');
}

QString Read(QWidget* w, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(what) : QStringLiteral("<no interface>");
}

template <class T> bool Is(QWidget* w)
{
    return qobject_cast<T*>(w) != nullptr;
}

// Parts of Qt's own composite controls, read through the control.
bool PartOfAControl(QWidget* w, QWidget* root)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (Is<QComboBox>(p) || Is<QAbstractSpinBox>(p) || Is<QAbstractItemView>(p) || Is<QTabBar>(p) ||
            Is<ui::UpDown>(p))
            return true;
    return false;
}

// How each kind of control is read, the first that applies.
struct Reading {
    const char* kind;
    std::function<bool(QWidget*)> applies;
    std::function<QString(QWidget*)> name; // empty: words, any but none
};

const std::vector<Reading>& Readings()
{
    static const std::vector<Reading> readings = {
        {"window", [](QWidget* w) { return w->isWindow() || Is<editor::FrmCtrl>(w); },
         [](QWidget* w) { return w->windowTitle(); }},
        // A label without a text (a bar, a row of other labels) reads as its
        // words, or as what Qt finds around it.
        {"label",
         [](QWidget* w) {
             const QString text = Is<QLabel>(w) ? static_cast<QLabel*>(w)->text() : QString();
             return !text.isEmpty() && !Qt::mightBeRichText(text);
         },
         [](QWidget* w) { return WithoutShortcut(static_cast<QLabel*>(w)->text()); }},
        {"empty or rich label", Is<QLabel>, [](QWidget* w) { return Read(w); }},
        {"captioned button",
         [](QWidget* w) {
             return Is<QAbstractButton>(w) && !static_cast<QAbstractButton*>(w)->text().isEmpty();
         },
         [](QWidget* w) { return WithoutShortcut(static_cast<QAbstractButton*>(w)->text()); }},
        {"titled group box",
         [](QWidget* w) { return Is<QGroupBox>(w) && !static_cast<QGroupBox*>(w)->title().isEmpty(); },
         [](QWidget* w) { return WithoutShortcut(static_cast<QGroupBox*>(w)->title()); }},
        {"control without text",
         [](QWidget* w) {
             // A group box without a title or a name only frames others.
             return Is<QAbstractButton>(w) || (Is<QGroupBox>(w) && !w->objectName().isEmpty()) ||
                    Is<QAbstractSlider>(w) || Is<QLineEdit>(w) || Is<QComboBox>(w) ||
                    Is<QAbstractSpinBox>(w) || Is<QProgressBar>(w) || Is<QAbstractItemView>(w) ||
                    Is<QTabWidget>(w) || Is<QTabBar>(w) || Is<ui::UpDown>(w) || Is<ui::MeterBar>(w) ||
                    Is<ui::Led>(w);
         },
         {}},
    };
    return readings;
}

// Walks every control of `root` and checks how it is read; returns how many
// controls of each kind it saw.
std::map<std::string, int> CheckReadings(QWidget* root)
{
    std::map<std::string, int> seen;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (PartOfAControl(w, root))
            continue;
        for (const Reading& r : Readings()) {
            if (!r.applies(w))
                continue;
            ++seen[r.kind];
            const std::string who =
                (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName())
                    .toStdString() +
                " (" + r.kind + ")";
            if (!w->objectName().isEmpty() && !w->isWindow()) {
                EXPECT_EQ(w->accessibleDescription(), w->objectName()) << who;
            }
            const QString name = Read(w);
            if (r.name) {
                EXPECT_EQ(name.toStdString(), r.name(w).toStdString()) << who;
            } else {
                EXPECT_FALSE(name.isEmpty()) << who;
            }
            break;
        }
        QTabBar* bar = Is<QTabWidget>(w) ? static_cast<QTabWidget*>(w)->tabBar() : qobject_cast<QTabBar*>(w);
        if (bar) {
            QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
            // The tabs first, then the bar's scroll buttons.
            EXPECT_GE(tabs->childCount(), bar->count());
            for (int t = 0; t < std::min(bar->count(), tabs->childCount()); ++t)
                EXPECT_EQ(tabs->child(t)->text(QAccessible::Name), WithoutShortcut(bar->tabText(t)));
        }
        if (auto* meter = qobject_cast<ui::MeterBar*>(w)) {
            QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(w)->valueInterface();
            EXPECT_EQ(value ? value->currentValue().toFloat() : -1.0f, meter->value());
        }
        if (auto* led = qobject_cast<ui::Led*>(w)) {
            EXPECT_EQ(Read(w, QAccessible::Value), led->colour() == ui::LedGrey ? "Off" : "On");
        }
    }
    return seen;
}

} // namespace

TEST_F(EditorControlsTest, EveryControlIsReadByWhatItShowsOrByWords)
{
    editor::FrmCtrl* w = openPolled();
    ASSERT_TRUE(w);
    const std::map<std::string, int> seen = CheckReadings(w);
    EXPECT_GT(seen.at("label"), 300);
    EXPECT_GT(seen.at("captioned button"), 200);
    EXPECT_GT(seen.at("control without text"), 400);
    // The examples a person meets first.
    const auto named = [w](const char* name) { return w->findChild<QWidget*>(name); };
    EXPECT_EQ(Read(named("Check5_0")), "Enable");
    EXPECT_EQ(Read(named("Frame17_2")), w->Frame17[2]->title());
    EXPECT_EQ(Read(named("Command7_0")), "Bypass");
    EXPECT_EQ(Read(named("Text1_2")), "Input 3 gain");
    EXPECT_EQ(Read(named("Slider400_5")), "Output 6 compressor threshold slider");
    EXPECT_EQ(Read(named("UpDown2_0")), "Output 1 delay adjust");
    EXPECT_EQ(Read(named("Shape7_0")), "Input 1 limit LED");
    EXPECT_EQ(Read(named("ProgressBar3_0")), "Input 1 meter");
    // Labels that show a value read as the value, and follow it.
    int metersShown = 0;
    for (QLabel* value : w->Label14) {
        if (value->text().isEmpty())
            continue; // below the meter's range: no value shown
        ++metersShown;
        EXPECT_EQ(Read(value), value->text());
    }
    EXPECT_GT(metersShown, 0);
    for (QLabel* value : {w->Label19, w->Label8}) {
        EXPECT_FALSE(value->text().isEmpty());
        EXPECT_EQ(Read(value), value->text());
    }
    EXPECT_EQ(Read(w->Text2[0], QAccessible::Value), w->Text2[0]->text());
    w->Label8->setText("Program 7");
    EXPECT_EQ(Read(w->Label8), "Program 7");
    // The editor reads as its title.
    EXPECT_FALSE(w->windowTitle().isEmpty());
}

TEST_F(EditorControlsTest, EveryControlOfTheWindowsItOpensIsReadByWhatItShowsOrByWords)
{
    editor::FrmCtrl* w = openPolled();
    ASSERT_TRUE(w);
    for (const auto& window : openWindows(w)) {
        SCOPED_TRACE(window->metaObject()->className());
        CheckReadings(window.get());
    }
}

TEST_F(EditorControlsTest, AStyleSheetRuleForOneButtonChangesThatButtonOnly)
{
    editor::FrmCtrl* w = openPolled();
    ASSERT_TRUE(w);
    w->SetTab(1);
    const QList<QPushButton*> buttons = w->SSTab1->widget(1)->findChildren<QPushButton*>();
    QPushButton* bypass = w->Command7[0];
    ASSERT_GT(buttons.size(), 10);
    std::vector<QImage> before;
    for (QPushButton* b : buttons)
        before.push_back(b->grab().toImage());
    w->setStyleSheet("QPushButton#Command7_0 { border: 2px solid rgb(0, 0, 255); }");
    for (int n = 0; n < buttons.size(); ++n) {
        SCOPED_TRACE(buttons[n]->objectName().toStdString());
        const QImage after = buttons[n]->grab().toImage();
        if (buttons[n] == bypass) {
            EXPECT_NE(after, before[n]);
            // Its blue border, all round.
            const int dpr = int(after.devicePixelRatio());
            EXPECT_EQ(QColor(after.pixel(0, after.height() / 2)), QColor(0, 0, 255));
            EXPECT_EQ(QColor(after.pixel(after.width() / 2, after.height() - dpr)), QColor(0, 0, 255));
        } else {
            EXPECT_EQ(after, before[n]);
        }
    }
    w->setStyleSheet({});
}

namespace {

// The room a control gives its text, and the text, where it shows one.
struct TextRoom {
    QString text;
    int room = 0;
};

std::optional<TextRoom> RoomOf(QWidget* w)
{
    QStyle* style = w->style();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
            return {};
        int room = label->contentsRect().width() - 2 * label->margin();
        if (label->indent() > 0)
            room -= label->indent();
        else if (label->indent() < 0 && label->frameWidth() > 0)
            room -= label->fontMetrics().horizontalAdvance(u'x') / 2;
        return TextRoom{WithoutShortcut(label->text()), room};
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(box);
        o.text = box->text();
        return TextRoom{box->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &o, box).width()};
    }
    if (auto* option = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(option);
        o.text = option->text();
        return TextRoom{option->text(),
                        style->subElementRect(QStyle::SE_RadioButtonContents, &o, option).width()};
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(button);
        return TextRoom{WithoutShortcut(button->text()),
                        style->subElementRect(QStyle::SE_PushButtonContents, &o, button).width()};
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return {};
        // The title runs from its indent to the box's right edge.
        QStyleOptionGroupBox o;
        o.initFrom(box);
        o.text = box->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, box);
        return TextRoom{box->title(), box->width() - label.left()};
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(list);
        return TextRoom{
            list->currentText(),
            style->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, list).width()};
    }
    return {};
}

// Every text shown in `root` fits the room its control gives it.
void CheckTextsFit(QWidget* root)
{
    int checked = 0;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || PartOfAControl(w, root) || Is<QLineEdit>(w))
            continue;
        const std::optional<TextRoom> r = RoomOf(w);
        if (!r || r->text.trimmed().isEmpty())
            continue;
        ++checked;
        const int width = w->fontMetrics().horizontalAdvance(r->text.trimmed());
        EXPECT_LE(width, r->room) << (w->objectName().isEmpty() ? "" : w->objectName().toStdString() + " ")
                                  << '"' << r->text.toStdString() << "\" in " << w->metaObject()->className();
    }
    EXPECT_GT(checked, 0);
    for (QTabBar* bar : root->findChildren<QTabBar*>())
        for (int t = 0; t < bar->count() && bar->isVisibleTo(root); ++t)
            EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(t)), bar->tabRect(t).width())
                << bar->tabText(t).toStdString();
}

} // namespace

// Run once as it stands and once per scale factor (QT_SCALE_FACTOR is set
// for the whole test program; the ctest entries TextsFitAtScale* do it).
TEST_F(EditorControlsTest, TextsFitTheirControlsOnEveryPageAndWindow)
{
    editor::FrmCtrl* w = openPolled();
    ASSERT_TRUE(w);
    SCOPED_TRACE("scale " + std::to_string(w->devicePixelRatio()));
    for (int p = 0; p < w->SSTab1->count(); ++p) {
        SCOPED_TRACE(w->SSTab1->tabText(p).toStdString());
        w->SetTab(p);
        CheckTextsFit(w);
    }
    for (const auto& window : openWindows(w)) {
        SCOPED_TRACE(window->metaObject()->className());
        CheckTextsFit(window.get());
    }
}
