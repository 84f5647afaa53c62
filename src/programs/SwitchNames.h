// The names of the four switches, the same for every device, kept in
// NameSwitch.ini of the data folder: one 128-byte record of five strings, each
// a 16-bit little-endian count followed by that many single-byte characters.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

namespace programs {

inline constexpr int SwitchNameRecordSize = 128;
// Names 0..3 belong to S1..S4; name 4 is kept and written back as read.
using SwitchNames = std::array<QString, 5>;

// The names as last read or confirmed (empty at start).
extern SwitchNames NameSwitchRec;

// The 128-byte record: the five strings from offset 0, zeros after them. A
// string that does not fit in what is left of the record is cut to fit.
QByteArray EncodeSwitchNames(const SwitchNames& names);

// The names in the first 128 bytes (fewer when the file is shorter). A count
// that runs past those bytes leaves that name and the later ones empty.
SwitchNames DecodeSwitchNames(QByteArrayView bytes);

QString SwitchNamesPath();

// Reads NameSwitch.ini into NameSwitchRec, read-only: a missing or unreadable
// file, or anything but a regular file (never waited on), gives five empty
// names and is never created.
void ReadSwitchNames();

// Writes the names as the whole of NameSwitch.ini, atomically; only then do
// they become NameSwitchRec. A failed write is reported and gives false.
bool SaveSwitchNames(const SwitchNames& names);

} // namespace programs
