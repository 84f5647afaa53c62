// Control names and accessible texts.
#include "ui/controls/Naming.h"

#include "ui/controls/Access.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace ui {

namespace {
// True for a control that Qt reads by what it shows. A label or a button
// without a text when it is named is taken to show none (a bar, a box of
// labels, a tick box); a label that shows values later is named with no
// words, so that it reads as its value.
bool ShowsText(const QWidget* control)
{
    if (control->isWindow())
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return !button->text().isEmpty();
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return !box->title().isEmpty();
    return false;
}
} // namespace

QString ControlName(const char* family, int index)
{
    return index < 0 ? QString::fromLatin1(family)
                     : QStringLiteral("%1_%2").arg(QLatin1String(family)).arg(index);
}

void NameControl(QWidget* control, const QString& objectName, const QString& words)
{
    InstallAccess();
    control->setObjectName(objectName);
    control->setAccessibleDescription(objectName);
    if (!words.isEmpty() && !ShowsText(control))
        control->setAccessibleName(words);
}

QString ChannelWords(int ch)
{
    return ch < 8 ? QStringLiteral("Input %1").arg(ch + 1) : QStringLiteral("Output %1").arg(ch - 7);
}

} // namespace ui
