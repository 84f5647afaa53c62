// Read-only reads and atomic writes of the program and preset files.
#include "programs/FileIo.h"

#include "link/RegularFile.h"
#include "model/Globals.h"
#include "seams/Seams.h"

#include <QDir>
#include <QFile>

namespace programs {

namespace {

const QString ErrorTitle = QStringLiteral(" Error");

void ReportError(const QString& text)
{
    ui::ShowMessage(text, ErrorTitle, ui::MsgIcon::Exclamation);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

std::optional<QByteArray> ReadFileHead(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.exists()) {
        ReportError(QStringLiteral(" File not found. Try again."));
        return std::nullopt;
    }
    // A named pipe or a device is refused here: a plain open would wait for a
    // writer for ever.
    if (!devlink::OpenRegularFile(file)) {
        ReportError(QStringLiteral(" %1 could not be opened. Try again.").arg(Native(path)));
        return std::nullopt;
    }
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        ReportError(QStringLiteral(" %1 could not be read. Try again.").arg(Native(path)));
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, const QString& notSaved)
{
    if (devlink::ReplaceFileWhole(path, bytes))
        return true;
    ReportError(QStringLiteral(" %1: %2 could not be written.").arg(notSaved, Native(path)));
    return false;
}

void ReportTooShort(const QString& path, qint64 size, const QString& expected)
{
    ReportError(QStringLiteral(" %1 holds %2 bytes, too few for %3. Nothing has been changed.")
                    .arg(Native(path))
                    .arg(size)
                    .arg(expected));
}

QString DataFolderPath(const QString& relative)
{
    const QString dataFolder = model::AppDir.isEmpty() ? QDir::currentPath() : model::AppDir;
    return QDir(dataFolder).filePath(relative);
}

QString PresetFolder()
{
    return DataFolderPath(QStringLiteral("preset"));
}

} // namespace programs
