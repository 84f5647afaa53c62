// Reading and writing init.cfg, start.ini and startBf.ini.
#include "link/DataFiles.h"
#include "link/RegularFile.h"

#include "link/DeviceTableFile.h"

#include <QDir>
#include <QFile>

namespace devlink {
namespace {

// The longest init.cfg record: port, a 65535-character text and the type.
constexpr qint64 InitCfgMaxSize = 2 + 2 + 0xFFFF + 2;
constexpr qint64 StartBfSize = qint64(model::DevImage::Size) * model::SlotCount;

// Reads a little-endian 16-bit value, and each byte past the end of the data counts as zero, so a
// short file still decodes. For example, bytes 34 12 give 0x1234, and a lone 34 gives 0x0034.
uint16_t u16At(const QByteArray& bytes, qsizetype offset)
{
    uint8_t b[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (offset + i < bytes.size())
            b[i] = uint8_t(bytes[offset + i]);
    return uint16_t(b[0] | (b[1] << 8));
}

// Writes the low byte first, matching u16At, so putU16(out, 0x1234) appends 34 12.
void putU16(QByteArray& out, uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

} // namespace

QString DataFilePath(const QString& name)
{
    // When AppDir is empty, the current directory stands in as the data folder.
    const QString dir = model::AppDir.isEmpty() ? QDir::currentPath() : model::AppDir;
    return QDir(dir).filePath(name);
}

QByteArray ReadDataFile(const QString& name, qint64 maxBytes)
{
    QFile file(DataFilePath(name));
    if (!file.exists()) {
        file.open(QIODevice::WriteOnly); // an empty file, as the system left it
        return {};
    }
    // Anything but a regular file reads as a bad file: empty.
    if (!OpenRegularFile(file))
        return {};
    // A file longer than maxBytes is read only up to that bound, and the rest is ignored.
    return file.read(maxBytes);
}

bool WriteDataFile(const QString& name, const QByteArray& bytes)
{
    return ReplaceFileWhole(DataFilePath(name), bytes);
}

QByteArray EncodeInitCfg(const model::InitConfig& config)
{
    // The text is cut to 0xFFFF bytes so that its length fits the 16-bit length field written
    // next.
    const QByteArray reserved = config.Reserved.toLatin1().left(0xFFFF);
    QByteArray out;
    putU16(out, uint16_t(config.ComPort));
    putU16(out, uint16_t(reserved.size()));
    out.append(reserved);
    putU16(out, uint16_t(config.ConnType));
    return out;
}

model::InitConfig DecodeInitCfg(const QByteArray& bytes)
{
    model::InitConfig config;
    // The type's offset depends on the stored text length. For example, 03 00 02 00 41 42 01 00
    // gives port 3, text "AB" and type 1, read at offset 4 + 2 = 6. A length running past the data
    // leaves a shorter text and a type of zero.
    config.ComPort = int16_t(u16At(bytes, 0));
    const qsizetype length = u16At(bytes, 2);
    config.Reserved = QString::fromLatin1(bytes.mid(4, length));
    config.ConnType = int16_t(u16At(bytes, 4 + length));
    return config;
}

model::InitConfig ReadInitCfg()
{
    return DecodeInitCfg(ReadDataFile(InitCfgName, InitCfgMaxSize));
}

bool WriteInitCfg(const model::InitConfig& config)
{
    return WriteDataFile(InitCfgName, EncodeInitCfg(config));
}

model::DeviceList ReadStartIni()
{
    return DecodeDeviceTable(ReadDataFile(StartIniName, DeviceTableFileSize)).entries;
}

bool WriteStartIni(const model::DeviceList& table)
{
    return WriteDataFile(StartIniName, EncodeDeviceTable(table));
}

ImageList ReadStartBf()
{
    QByteArray bytes = ReadDataFile(StartBfName, StartBfSize);
    // Zero-padding a short or empty file makes each of the SlotCount slices below a full
    // DevImage::Size bytes long.
    bytes.resize(StartBfSize, '\0');
    ImageList images{};
    for (int slot = 0; slot < model::SlotCount; ++slot)
        images[slot] = *model::DecodeImage(
            QByteArrayView(bytes).sliced(qsizetype(slot) * model::DevImage::Size, model::DevImage::Size));
    return images;
}

bool WriteStartBf(const ImageList& images)
{
    // The buffer starts zero-filled, and each slot's image is encoded in place at slot ×
    // DevImage::Size.
    QByteArray out(StartBfSize, '\0');
    for (int slot = 0; slot < model::SlotCount; ++slot)
        model::EncodeImageInto(images[slot], reinterpret_cast<uint8_t*>(out.data()) +
                                                 qsizetype(slot) * model::DevImage::Size);
    return WriteDataFile(StartBfName, out);
}

} // namespace devlink
