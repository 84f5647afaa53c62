// The 128-byte device record: exact bytes, round trip, and malformed records.
#include "link/DeviceTableFile.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

using devlink::DecodeDeviceRecord;
using devlink::EncodeDeviceRecord;
using model::DeviceEntry;

namespace {

// Returns the two bytes of v, least significant first, which is how the record stores its 16-bit
// fields and text lengths.
QByteArray Le16(uint16_t v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Returns the float's four bytes in little-endian order, matching the record's window-edge fields
// bit for bit.
QByteArray Le32f(float v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Zero-fills data up to DeviceRecordSize, which the checks below show is 128, or cuts it down to
// that size if it is longer.
QByteArray Padded(QByteArray data)
{
    data.resize(devlink::DeviceRecordSize, '\0');
    return data;
}

// A used entry with every field away from its cleared value.
DeviceEntry SampleEntry()
{
    DeviceEntry e;
    e.IP = {127, 0, 0, 7};
    e.IPText = "127.0.0.7";
    e.ID = 255;
    e.ConnType = model::ConnTcp;
    e.Used = true;
    e.WinLeft = 1234.5f;
    e.WinTop = -60.25f;
    e.Name = QString::fromLatin1("B\xfchne links");
    return e;
}

} // namespace

TEST(DeviceRecord, ClearedEntryHasTheDocumentedBytes)
{
    const QByteArray expected = Padded(QByteArray(4, '\0') + Le16(7) + "0.0.0.0" + Le16(255) + Le16(0) +
                                       Le16(2) + Le16(0) + Le32f(0) + Le32f(0) + Le16(7) + "no-name");
    EXPECT_EQ(EncodeDeviceRecord(DeviceEntry{}).toHex(), expected.toHex());
}

TEST(DeviceRecord, UsedEntryIsWrittenFieldByFieldAndReadBack)
{
    DeviceEntry e = SampleEntry();
    e.State = 1; // saved as it stands ...
    const QByteArray record = EncodeDeviceRecord(e);
    ASSERT_EQ(record.size(), devlink::DeviceRecordSize);
    // 4 address bytes + 2 length bytes + 9 text bytes = 15, where the fixed fields begin.
    EXPECT_EQ(record.mid(0, 15).toHex(), (QByteArray("\x7f\x00\x00\x07", 4) + Le16(9) + "127.0.0.7").toHex());
    // Bytes 15 to 22 hold ID, State, ConnType and Used, and a true Used is written as 0xFFFF.
    EXPECT_EQ(record.mid(15, 8).toHex(), (Le16(255) + Le16(1) + Le16(2) + Le16(0xFFFF)).toHex());
    EXPECT_EQ(record.mid(23, 8).toHex(), (Le32f(1234.5f) + Le32f(-60.25f)).toHex());
    // A length of 11, then 11 name bytes, filling offsets 31 to 43.
    EXPECT_EQ(record.mid(31, 13), QByteArray("\x0b\x00"
                                             "B\xfchne links",
                                             13));
    EXPECT_EQ(record.mid(44), QByteArray(128 - 44, '\0'));

    const auto back = DecodeDeviceRecord(record);
    ASSERT_TRUE(back.has_value());
    e.State = 0; // ... and every entry read starts not connected
    EXPECT_EQ(*back, e);
}

TEST(DeviceRecord, AnyNonZeroUsedFlagReadsAsTrue)
{
    QByteArray record = EncodeDeviceRecord(DeviceEntry{});
    record[6 + 7 + 6] = 1; // low byte of Used
    const auto back = DecodeDeviceRecord(record);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->Used);
}

TEST(DeviceRecord, TextsTooLongForTheRecordAreCutOnWriting)
{
    DeviceEntry e = SampleEntry();
    e.Name = QString(200, 'x');
    const auto back = DecodeDeviceRecord(EncodeDeviceRecord(e));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->IPText, "127.0.0.7");
    // The fixed fields take 24 bytes, which leaves 104 for both texts; after the 9-character
    // address, 104 - 9 = 95 name characters fit.
    EXPECT_EQ(back->Name, QString(104 - 9, 'x'));
}

TEST(DeviceRecord, MalformedRecordsAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Bytes of a record with one field replaced; the base is a used RS-485 entry with ID 5.
    const auto record = [](uint16_t ipLen, int16_t id, int16_t type, uint16_t used, float left, float top,
                           uint16_t nameLen) {
        QByteArray r = QByteArray(4, '\0') + Le16(ipLen) + "0.0.0.0" + Le16(uint16_t(id)) + Le16(0) +
                       Le16(uint16_t(type)) + Le16(used) + Le32f(left) + Le32f(top) + Le16(nameLen) +
                       "no-name";
        return Padded(r);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        bool ok;
    };
    // Worked bounds: address length 123 would end at 6 + 123 = 129, past the 128 bytes; name
    // length 97 ends exactly at 31 + 97 = 128, and 98 runs one byte past. Types outside 0 to 2 are
    // refused; a used RS-485 slot needs an ID from 1 to 64, while a free slot or a TCP/IP slot is
    // not held to that range.
    const Case cases[] = {
        {"well-formed", record(7, 5, 1, 0xFFFF, 0, 0, 7), true},
        {"address text longer than the record", record(123, 5, 1, 0xFFFF, 0, 0, 7), false},
        {"address text length 0xFFFF", record(0xFFFF, 5, 1, 0xFFFF, 0, 0, 7), false},
        {"name running past the record", record(7, 5, 1, 0xFFFF, 0, 0, 98), false},
        {"name ending exactly at the record end", record(7, 5, 1, 0xFFFF, 0, 0, 97), true},
        {"connection type 3", record(7, 5, 3, 0xFFFF, 0, 0, 7), false},
        {"connection type -1", record(7, 5, -1, 0xFFFF, 0, 0, 7), false},
        {"RS-485 ID 0 on a used slot", record(7, 0, 1, 0xFFFF, 0, 0, 7), false},
        {"RS-485 ID 65 on a used slot", record(7, 65, 1, 0xFFFF, 0, 0, 7), false},
        {"RS-485 ID 64 on a used slot", record(7, 64, 1, 0xFFFF, 0, 0, 7), true},
        {"RS-485 ID 255 on a free slot", record(7, 255, 1, 0, 0, 0, 7), true},
        {"ID 255 on a used TCP/IP slot", record(7, 255, 2, 0xFFFF, 0, 0, 7), true},
        {"infinite left edge", record(7, 5, 1, 0xFFFF, inf, 0, 7), false},
        {"NaN top edge", record(7, 5, 1, 0xFFFF, 0, nan, 7), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeDeviceRecord(c.bytes).has_value(), c.ok) << c.what;
}

TEST(DeviceRecord, TableReadsMissingAndMalformedRecordsAsClearedEntries)
{
    model::DeviceList table;
    table[0] = SampleEntry();
    table[64] = SampleEntry();
    QByteArray data = devlink::EncodeDeviceTable(table);
    // 8320 = 65 × 128, so the table is 65 records back to back with nothing before or after them.
    ASSERT_EQ(data.size(), 8320);
    // Record 3 was never set, so it holds cleared-entry bytes; offset 4 in it is the low byte of
    // its address-text length, and at 0x70 the fields after the text no longer fit.
    data[128 * 3 + 4] = char(0x70); // record 3: address text runs past the record
    data.chop(10);                  // record 64 is cut short

    const devlink::DecodedTable back = devlink::DecodeDeviceTable(data);
    // Each bad record is counted and read back as a cleared entry, while the good records around
    // them are kept.
    EXPECT_EQ(back.badRecords, 2);
    EXPECT_EQ(back.entries[0], SampleEntry());
    EXPECT_EQ(back.entries[3], DeviceEntry{});
    EXPECT_EQ(back.entries[64], DeviceEntry{});
}
