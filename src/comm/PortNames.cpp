// The one rule from "COMn" to a device path.
#include "comm/PortNames.h"

#include "comm/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace comm {

QString ComPortName(int n)
{
    return QStringLiteral("COM%1").arg(n);
}

std::optional<int> ComPortNumber(const QString& name, int highest)
{
    // Only the digits after "COM" ever reach a path, so a name cannot point
    // anywhere but at the fixed candidates below.
    static const QRegularExpression pattern(QStringLiteral("^COM([1-9][0-9]?)$"));
    const auto match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const int n = match.captured(1).toInt();
    if (n < 1 || n > highest)
        return std::nullopt;
    return n;
}

std::optional<QString> ResolvePortName(const QString& name, int highest)
{
    const auto n = ComPortNumber(name, highest);
    if (!n)
        return std::nullopt;
    const Settings& settings = CommSettings();
    const QString dataFolder = settings.dataFolder.isEmpty() ? QDir::currentPath() : settings.dataFolder;
    const QString mapped = QDir(dataFolder).filePath(QStringLiteral("ports/COM%1").arg(*n));
    // A link there wins even when it dangles: opening it then fails, rather
    // than quietly reaching another device.
    const QFileInfo mappedInfo(mapped);
    if (mappedInfo.exists() || mappedInfo.isSymLink())
        return mapped;
    for (const char* stem : {"ttyUSB", "ttyACM", "ttyS"}) {
        const QString path =
            QDir(settings.deviceFolder).filePath(QStringLiteral("%1%2").arg(stem).arg(*n - 1));
        if (QFileInfo::exists(path))
            return path;
    }
    return std::nullopt;
}

} // namespace comm
