// Reading and writing the 128-byte device record, field by field.
#include "link/DeviceTableFile.h"

#include "model/Numbers.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace devlink {

namespace {

// Fixed part of a record besides its two texts.
constexpr int FixedBytes = 24;
// The fixed part is 4 IP bytes, two 2-byte text lengths, four 16-bit fields and two floats
// (4+4+8+8 = 24), which leaves 128 - 24 = 104 bytes for both texts.
constexpr int MaxTextBytes = DeviceRecordSize - FixedBytes; // 104 for both texts together

class RecordWriter {
public:
    // The buffer starts as 128 zero bytes, so whatever the fields leave unwritten is padding. The
    // writes have no bounds check, and EncodeDeviceRecord keeps them inside 128 bytes by cutting
    // the texts.
    RecordWriter() : bytes_(DeviceRecordSize, '\0') {}
    void bytes(const void* data, int size)
    {
        std::memcpy(bytes_.data() + pos_, data, size);
        pos_ += size;
    }
    void u16(uint16_t value)
    {
        qToLittleEndian(value, bytes_.data() + pos_);
        pos_ += 2;
    }
    void f32(float value)
    {
        qToLittleEndian(value, bytes_.data() + pos_);
        pos_ += 4;
    }
    // A text is a 16-bit length followed by its bytes, with no terminator.
    void text(const QByteArray& latin1)
    {
        u16(uint16_t(latin1.size()));
        bytes(latin1.constData(), int(latin1.size()));
    }
    QByteArray result() const { return bytes_; }

private:
    QByteArray bytes_;
    int pos_ = 0;
};

// Reads fields in order and notes a read past the end of the record.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView record) : record_(record) {}
    bool ok() const { return ok_; }
    const char* take(int size)
    {
        // Comparing against the remaining size avoids overflowing pos_ + size. Once one take
        // fails, ok_ stays false and every later take returns null, so the rest of the fields read
        // as 0 or empty.
        if (!ok_ || size > record_.size() - pos_) {
            ok_ = false;
            return nullptr;
        }
        const char* at = record_.data() + pos_;
        pos_ += size;
        return at;
    }
    uint16_t u16()
    {
        const char* at = take(2);
        return at ? qFromLittleEndian<uint16_t>(at) : 0;
    }
    float f32()
    {
        const char* at = take(4);
        return at ? qFromLittleEndian<float>(at) : 0.0f;
    }
    QString text()
    {
        // A stored length larger than what remains, such as 200 in a 128-byte record, makes take
        // fail and marks the whole record malformed.
        const int size = u16();
        const char* at = take(size);
        return at ? model::FromSingleByte(QByteArray(at, size)) : QString();
    }

private:
    QByteArrayView record_;
    int pos_ = 0;
    bool ok_ = true;
};

} // namespace

QByteArray EncodeDeviceRecord(const model::DeviceEntry& entry)
{
    // The address text is cut first and the name gets what is left. For example, a 12-byte address
    // text leaves the name at most 92 bytes, so 24 + 12 + 92 = 128.
    const QByteArray ipText = model::ToSingleByte(entry.IPText).left(MaxTextBytes);
    const QByteArray name = model::ToSingleByte(entry.Name).left(MaxTextBytes - ipText.size());
    RecordWriter out;
    out.bytes(entry.IP.data(), 4);
    out.text(ipText);
    out.u16(uint16_t(entry.ID));
    out.u16(uint16_t(entry.State));
    out.u16(uint16_t(entry.ConnType));
    out.u16(uint16_t(model::ToStoredBool(entry.Used))); // True is -1 on disk
    out.f32(entry.WinLeft);
    out.f32(entry.WinTop);
    out.text(name);
    return out.result();
}

std::optional<model::DeviceEntry> DecodeDeviceRecord(QByteArrayView record)
{
    // Only the first 128 bytes are read, so a longer view cannot make a text reach past the
    // record.
    RecordReader in(record.first(std::min<qsizetype>(record.size(), DeviceRecordSize)));
    model::DeviceEntry entry;
    if (const char* ip = in.take(4))
        std::memcpy(entry.IP.data(), ip, 4);
    entry.IPText = in.text();
    entry.ID = int16_t(in.u16());
    in.u16(); // the saved connection state is never taken over
    entry.ConnType = int16_t(in.u16());
    entry.Used = in.u16() != 0;
    entry.WinLeft = in.f32();
    entry.WinTop = in.f32();
    entry.Name = in.text();
    entry.State = 0;

    const bool typeOk = entry.ConnType >= model::ConnUsb && entry.ConnType <= model::ConnTcp;
    // The ID range 1..64 is required only of used RS-485 entries, so unused entries and USB or
    // TCP/IP entries pass with any ID.
    const bool idOk =
        !(entry.Used && entry.ConnType == model::ConnRs485) || (entry.ID >= 1 && entry.ID <= 64);
    const bool placeOk = std::isfinite(entry.WinLeft) && std::isfinite(entry.WinTop);
    // Any failed check rejects the whole entry rather than keeping the fields that did read.
    if (!in.ok() || !typeOk || !idOk || !placeOk)
        return std::nullopt;
    return entry;
}

QByteArray EncodeDeviceTable(const model::DeviceList& table)
{
    QByteArray data;
    data.reserve(DeviceTableFileSize);
    for (const model::DeviceEntry& entry : table)
        data += EncodeDeviceRecord(entry);
    return data;
}

DecodedTable DecodeDeviceTable(QByteArrayView data)
{
    DecodedTable table;
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        // Slot k starts at byte k × 128. For example, 8300 bytes of data leave slot 64 (bytes
        // 8192..8319) incomplete, so it stays a cleared entry and counts as bad.
        const qsizetype start = qsizetype(slot) * DeviceRecordSize;
        const auto entry = start + DeviceRecordSize <= data.size()
                               ? DecodeDeviceRecord(data.sliced(start, DeviceRecordSize))
                               : std::nullopt;
        if (entry)
            table.entries[slot] = *entry;
        else
            ++table.badRecords;
    }
    return table;
}

} // namespace devlink
