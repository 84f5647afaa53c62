// The 128-byte record of one device-table entry as project files and start.ini
// keep it, and the 65-record table of such a file: little-endian fields at
// explicit offsets, texts as a 16-bit length and single-byte characters.
#pragma once

#include "model/DeviceTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace devlink {

inline constexpr int DeviceRecordSize = 128;
inline constexpr int DeviceTableFileSize = DeviceRecordSize * model::SlotCount; // 8320

// The record of one entry, padded with zeros to 128 bytes. A nick name (or, in
// an entry no dialog could make, an address text) too long for the record is cut.
QByteArray EncodeDeviceRecord(const model::DeviceEntry& entry);

// One record read back, or nothing when it is malformed: a text running past
// the record, a connection type outside 0..2, a used RS-485 entry whose ID is
// outside 1..64, or a window position that is not a finite number. Every entry
// read starts not connected (State 0), whatever the record says.
std::optional<model::DeviceEntry> DecodeDeviceRecord(QByteArrayView record);

// The 65 records of a table, slot k at byte 128 k.
QByteArray EncodeDeviceTable(const model::DeviceList& table);

struct DecodedTable {
    model::DeviceList entries; // malformed or missing records read as cleared entries
    int badRecords = 0;        // how many records were malformed or missing
};

// Reads up to 65 records; bytes past the 65th record are not looked at.
DecodedTable DecodeDeviceTable(QByteArrayView data);

} // namespace devlink
