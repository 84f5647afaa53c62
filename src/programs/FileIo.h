// Reading the head of a user's file without ever creating, changing or
// deleting it, and replacing a file whole through a temporary file, with the
// messages both give when they cannot.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace programs {

// The first `maxBytes` bytes of the file, opened read-only. A missing file
// gives " File not found. Try again." (title " Error"), one that cannot be
// opened or read says so; both give nothing. Anything but a regular file (a
// named pipe, a device) counts as one that cannot be opened; it is never
// waited on.
std::optional<QByteArray> ReadFileHead(const QString& path, qint64 maxBytes);

// Writes `bytes` as the whole new content of `path`: into a temporary file
// renamed over the target once every byte is on the disk, so a failure (a
// full disk, a file-size limit) leaves the old file as it was. A failure is
// reported in one message (`notSaved`, then ": <path> could not be
// written.") and gives false.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, const QString& notSaved);

// The message of a file that is too short for what it should hold; nothing
// has been changed.
void ReportTooShort(const QString& path, qint64 size, const QString& expected);

// A path in the data folder (AppDir, or the current directory before it is set).
QString DataFolderPath(const QString& relative);
// AppDir & "/preset", where program and switch preset files are offered.
QString PresetFolder();

// The save dialog on the preset folder for files of one type, known by its
// extension (".VMX"). The open dialog lists only names with that extension,
// so a typed name that does not end with it, in any case, gets it appended;
// one that does is kept as typed. The dialog asked before replacing the name
// as typed only, so an appended name that exists is asked about here, and No
// shows the dialog again. Nothing when the user cancels.
std::optional<QString> ChooseFileToSave(const QString& filter, const QString& extension);

} // namespace programs
