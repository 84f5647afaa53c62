// Control names and accessible texts.
#include "ui/controls/Naming.h"

#include <QWidget>

namespace ui {

QString ControlName(const char* family, int index)
{
    return index < 0 ? QString::fromLatin1(family)
                     : QStringLiteral("%1_%2").arg(QLatin1String(family)).arg(index);
}

void NameControl(QWidget* control, const QString& objectName, const QString& words)
{
    control->setObjectName(objectName);
    control->setAccessibleDescription(objectName);
    control->setAccessibleName(words);
}

QString ChannelWords(int ch)
{
    return ch < 8 ? QStringLiteral("Input %1").arg(ch + 1) : QStringLiteral("Output %1").arg(ch - 7);
}

} // namespace ui
