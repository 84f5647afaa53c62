// Control names and accessible texts.
#include "ui/controls/Naming.h"

#include "ui/controls/Access.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace ui {

namespace {
// The words a control is read by while it shows no text.
constexpr const char* WordsProperty = "velmoraWords";

// True for a control that Qt reads by what it shows: a window, a label or a
// button with a text, a group box with a title.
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

// Qt reads a control by its accessible name first; without one, by the
// text it shows.
void ReadByWhatItShows(QWidget* control)
{
    const QString words = control->property(WordsProperty).toString();
    if (words.isEmpty())
        return;
    if (!ShowsText(control))
        control->setAccessibleName(words);
    else if (control->accessibleName() == words)
        control->setAccessibleName({});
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
    if (words.isEmpty())
        return;
    control->setProperty(WordsProperty, words);
    ReadByWhatItShows(control);
}

void SetShownText(QAbstractButton* control, const QString& text)
{
    control->setText(text);
    ReadByWhatItShows(control);
}

QString ChannelWords(int ch)
{
    return ch < 8 ? QStringLiteral("Input %1").arg(ch + 1) : QStringLiteral("Output %1").arg(ch - 7);
}

} // namespace ui
