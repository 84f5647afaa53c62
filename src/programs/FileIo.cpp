// Read-only reads and atomic writes of the program and preset files.
#include "programs/FileIo.h"

#include "link/RegularFile.h"
#include "model/Globals.h"
#include "seams/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace programs {

namespace {

const QString ErrorTitle = QStringLiteral(" Error");

void ReportError(const QString& text)
{
    ui::ShowMessage(text, ErrorTitle, ui::MsgIcon::Exclamation);
}

// Only the end of the path is looked at, so a dot in a folder's name never
// counts. A name ending in a bare dot takes the extension's letters only.
QString WithExtension(const QString& typed, const QString& extension)
{
    if (typed.endsWith(extension, Qt::CaseInsensitive))
        return typed;
    return typed.endsWith(QLatin1Char('.')) ? typed + extension.mid(1) : typed + extension;
}

// The question the save dialog asks before it replaces a file.
bool MayReplace(const QString& path)
{
    const QString text =
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    return ui::ShowMessage(text, QStringLiteral("Confirm Save As"), ui::MsgIcon::Exclamation,
                           ui::MsgButtons::YesNo, 1) == ui::MsgAnswer::Yes;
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

std::optional<QString> ChooseFileToSave(const QString& filter, const QString& extension)
{
    for (;;) {
        const std::optional<QString> typed = ui::SaveFileDialog(QString(), filter, PresetFolder());
        if (!typed)
            return std::nullopt;
        const QString path = WithExtension(*typed, extension);
        if (path == *typed || !QFileInfo::exists(path) || MayReplace(path))
            return path;
    }
}

} // namespace programs
