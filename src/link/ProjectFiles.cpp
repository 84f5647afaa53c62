// Saving and loading project files.
#include "link/ProjectFiles.h"
#include "link/RegularFile.h"

#include "link/ConnectView.h"
#include "link/DeviceTableFile.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"
#include "seams/Seams.h"

#include <QDir>
#include <QFile>

namespace devlink {

namespace {

// Every failure message below goes out under this caption with an exclamation icon; the leading
// space in the title is kept as written.
const QString ErrorTitle = QStringLiteral(" Error");

void ReportError(const QString& text)
{
    ui::ShowMessage(text, ErrorTitle, ui::MsgIcon::Exclamation);
}

// Panel places and, for serial devices, the port number in the address bytes,
// in the table itself as well as in the file.
void PrepareTableForSaving()
{
    // Works on the live DeviceTable, not a copy, so the panel places and port bytes stay in the
    // table after SaveProject whether or not the write then succeeds.
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        model::DeviceEntry& entry = model::DeviceTable[slot];
        if (!entry.Used)
            continue;
        // A device of another connection type has no panel: it keeps its saved place.
        if (const ConnectView* panel = ConnectViewOf(slot)) {
            const QPointF place = panel->PositionTwips();
            entry.WinLeft = float(place.x());
            entry.WinTop = float(place.y());
        }
        // Each byte of IP becomes the low 8 bits of ComPort: with port 3 every address byte reads
        // 3, and only TCP slots keep a real address.
        if (entry.ConnType != model::ConnTcp)
            entry.IP.fill(uint8_t(model::InitCfg.ComPort));
    }
}

} // namespace

QString SaveFailedText(const QString& path)
{
    return QStringLiteral(" The project was not saved: %1 could not be written.")
        .arg(QDir::toNativeSeparators(path));
}

QString OpenFailedText(const QString& path)
{
    return QStringLiteral(" %1 could not be opened. Try again.").arg(QDir::toNativeSeparators(path));
}

QString NotAProjectText(const QString& path)
{
    return QStringLiteral(
               " %1 is not a project file of 65 device records. The open project has not been changed.")
        .arg(QDir::toNativeSeparators(path));
}

QString ProjectFolder()
{
    // An empty AppDir falls back to the working directory, so the dialogs still open in a Project
    // folder under wherever the program was started.
    const QString dataFolder = model::AppDir.isEmpty() ? QDir::currentPath() : model::AppDir;
    return QDir(dataFolder).filePath(QStringLiteral("Project"));
}

bool SaveProject()
{
    const auto path = ui::SaveFileDialog(QString(), ProjectFilter, ProjectFolder());
    // A cancelled dialog returns before PrepareTableForSaving, so cancelling leaves the table
    // untouched.
    if (!path)
        return false;
    PrepareTableForSaving();
    if (ReplaceFileWhole(*path, EncodeDeviceTable(model::DeviceTable)))
        return true;
    ReportError(SaveFailedText(*path));
    return false;
}

bool LoadProject()
{
    const auto path = ui::OpenFileDialog(QString(), ProjectFilter, ProjectFolder());
    if (!path)
        return false;

    QFile file(*path);
    // Checked apart from the open so that a missing file gets its own message rather than the
    // "could not be opened" one.
    if (!file.exists()) {
        ReportError(QStringLiteral(" File not found. Try again."));
        return false;
    }
    if (!OpenRegularFile(file)) {
        ReportError(OpenFailedText(*path));
        return false;
    }
    // Reads at most one file's worth: a longer file is accepted with its tail ignored, a shorter
    // one fails the size test below.
    const QByteArray data = file.read(DeviceTableFileSize);
    const DecodedTable table = DecodeDeviceTable(data);
    if (data.size() < DeviceTableFileSize || table.badRecords > 0) {
        ReportError(NotAProjectText(*path));
        return false;
    }
    // ProjectTable is replaced only after the whole file decoded with no bad record, so every
    // earlier return leaves the previous project in place.
    model::ProjectTable = table.entries;
    return true;
}

} // namespace devlink
