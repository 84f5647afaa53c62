// The NameSwitch.ini codec and its file.
#include "programs/SwitchNames.h"

#include "link/RegularFile.h"
#include "model/Reset.h"
#include "programs/FileIo.h"

#include <QFile>

namespace programs {

SwitchNames NameSwitchRec;

namespace {

const model::ResetHook hook([] { NameSwitchRec = {}; });

constexpr int CountSize = 2;

} // namespace

QByteArray EncodeSwitchNames(const SwitchNames& names)
{
    QByteArray record;
    for (const QString& name : names) {
        // Room is what remains after this name's two count bytes; with 100 bytes already used,
        // room is 128 - 100 - 2 = 26, so a 40-character name is cut to 26. At 127 bytes used, room
        // is -1 and encoding stops; at 126 used, an empty name with count 0 fills the record.
        const qsizetype room = SwitchNameRecordSize - record.size() - CountSize;
        if (room < 0)
            break;
        const QByteArray text = name.toLatin1().left(room);
        // The count goes out low byte first, then high byte.
        record.append(char(text.size() & 0xFF));
        record.append(char(text.size() >> 8));
        record.append(text);
    }
    // The appends never exceed 128 bytes, so this only pads the tail with zeros.
    record.resize(SwitchNameRecordSize, '\0');
    return record;
}

SwitchNames DecodeSwitchNames(QByteArrayView bytes)
{
    const QByteArrayView record = bytes.first(std::min<qsizetype>(bytes.size(), SwitchNameRecordSize));
    SwitchNames names;
    qsizetype at = 0;
    for (QString& name : names) {
        if (at + CountSize > record.size())
            break;
        // This is the 16-bit little-endian count read back from its two bytes.
        const qsizetype count = uint8_t(record[at]) | uint8_t(record[at + 1]) << 8;
        at += CountSize;
        // A count that runs past the available bytes ends decoding, leaving this name and every
        // later name empty.
        if (count > record.size() - at)
            break;
        name = QString::fromLatin1(record.sliced(at, count));
        at += count;
    }
    return names;
}

QString SwitchNamesPath()
{
    return DataFolderPath(QStringLiteral("NameSwitch.ini"));
}

void ReadSwitchNames()
{
    QFile file(SwitchNamesPath());
    // The names are cleared first, so a file that cannot be opened leaves five empty names.
    NameSwitchRec = {};
    if (devlink::OpenRegularFile(file)) // a named pipe would block the switch window
        NameSwitchRec = DecodeSwitchNames(file.read(SwitchNameRecordSize));
}

bool SaveSwitchNames(const SwitchNames& names)
{
    if (!WriteFileWhole(SwitchNamesPath(), EncodeSwitchNames(names),
                        QStringLiteral("The switch names were not saved")))
        return false;
    // The names in memory change only after the write has succeeded.
    NameSwitchRec = names;
    return true;
}

} // namespace programs
