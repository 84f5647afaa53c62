// Accessible interfaces of the meter bar, the LED, the group box and the
// click label.
#include "ui/controls/Access.h"

#include "model/Numbers.h"
#include "ui/controls/ClickLabel.h"
#include "ui/controls/Figures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>

namespace ui {

namespace {

class MeterAccess : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MeterAccess(MeterBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    // Hands out the value interface so assistive technology can read the current, minimum and
    // maximum level; every other interface type goes to the plain widget's answer.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        // The value text is the level formatted by model::NumberText, so it speaks the same number
        // the value interface reports.
        if (t == QAccessible::Value)
            return model::NumberText(bar()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant&) override {} // a meter only shows
    QVariant maximumValue() const override { return MeterBar::Maximum; }
    // Zero matches the floor that MeterBar::setValue clamps to, so the reported range is always 0
    // to Maximum.
    QVariant minimumValue() const override { return 0.0f; }
    QVariant minimumStepSize() const override { return 0.0f; }

private:
    // The cast holds because Factory builds this interface only for objects whose class name is
    // MeterBar's.
    const MeterBar* bar() const { return static_cast<const MeterBar*>(widget()); }
};

class LedAccess : public QAccessibleWidget {
public:
    explicit LedAccess(Led* led) : QAccessibleWidget(led, QAccessible::Indicator) {}

    QString text(QAccessible::Text t) const override
    {
        // The same text that Led::setColour sends in its value change event, so a read and a
        // change notice agree.
        if (t == QAccessible::Value)
            return LedStateText(static_cast<const Led*>(widget())->isOn());
        return QAccessibleWidget::text(t);
    }
};

// A group box reads as its title; without one, as its words.
class GroupAccess : public QAccessibleWidget {
public:
    explicit GroupAccess(QGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        // Used only when no accessible name was set; every ampersand marking a mnemonic is
        // removed, so "&Input" reads as "Input".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QGroupBox*>(widget())->title().remove(u'&');
        return QAccessibleWidget::text(t);
    }
};

// A click label reads as a button with the text it shows, and offers the
// press action, which runs its command as a click does.
class ClickLabelAccess : public QAccessibleWidget {
public:
    explicit ClickLabelAccess(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        // The press action is listed first, ahead of the widget's own actions.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override
    {
        // press() emits clicked or doubleClicked according to the label's Press setting.
        if (actionName == pressAction())
            label()->press();
        else
            QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        // These are keys that ClickLabel::keyPressEvent also presses on, with Enter besides.
        if (actionName == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }
};

// Matching is by exact class name, so a subclass of these controls gets no interface here;
// returning nullptr lets Qt try its other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(MeterBar::staticMetaObject.className()))
        return new MeterAccess(static_cast<MeterBar*>(object));
    if (className == QLatin1String(Led::staticMetaObject.className()))
        return new LedAccess(static_cast<Led*>(object));
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()))
        return new ClickLabelAccess(static_cast<ClickLabel*>(object));
    if (className == QLatin1String("QGroupBox"))
        return new GroupAccess(static_cast<QGroupBox*>(object));
    return nullptr;
}

} // namespace

void InstallAccess()
{
    // A function-local static runs the lambda once, so the factory is installed a single time
    // however many controls call this.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QString LedStateText(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

void FigureValueChanged(QWidget* figure, const QVariant& value)
{
    // Returns before building the event when no assistive technology is active, since values may
    // change often.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(figure, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace ui
