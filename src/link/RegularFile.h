// Opening a file to read it only when it is a regular file. A named pipe (or a
// device) named like a data or project file would block a plain open until a
// writer appears, freezing the program; such a file is refused instead.
#pragma once

class QFile;

namespace devlink {

// Opens `file` (its name set) for reading; false, and the file closed, when it
// cannot be opened or is not a regular file. Never blocks.
bool OpenRegularFile(QFile& file);

} // namespace devlink
