// The two ways the program touches a file a user or the data folder names:
// reading only a regular file, and replacing a file whole. A named pipe (or a
// device) named like a data or project file would block a plain open until a
// writer appears, freezing the program; such a file is refused instead. A
// write that fails part-way, on a full disk or past a file-size limit, leaves
// the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace devlink {

// Opens `file` (its name set) for reading; false, and the file closed, when it
// cannot be opened or is not a regular file. Never blocks.
bool OpenRegularFile(QFile& file);

// Writes `bytes` as the whole new content of `path` through a temporary file
// renamed over it once every byte has reached the disk. False when any step
// failed; the old file (or its absence) then stands unchanged and no
// temporary file is left behind. Reports nothing: the caller says what was
// not saved.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes);

} // namespace devlink
