// Project files (*.vpj): the device table saved as 65 device records and read
// back into ProjectTable, through the file dialogs.
#pragma once

#include <QString>

namespace devlink {

inline const QString ProjectFilter = QStringLiteral("file project (*.vpj)|*.vpj");

// The messages of a failed save or load, for the file at path.
QString SaveFailedText(const QString& path);
QString OpenFailedText(const QString& path);
QString NotAProjectText(const QString& path);

// The folder the project dialogs open in: Project/ in the data folder.
QString ProjectFolder();

// Asks for a file and writes the device table to it, after taking the panels'
// positions and, on serial slots, the configured port number into the
// address bytes. The file is replaced whole or not at all; a failed write is
// reported in a message box. True when the file was written.
bool SaveProject();

// Asks for a project file and reads it into ProjectTable. False, with
// ProjectTable unchanged, when the user cancels or the file cannot be used
// (missing, unreadable, not 65 well-formed records); the last two cases are
// reported. The file is only read.
bool LoadProject();

} // namespace devlink
