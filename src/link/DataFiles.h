// The files of the data folder that keep the connection settings (init.cfg)
// and the state of the last run (start.ini, startBf.ini): bounded reads that
// never fail the start, and atomic writes.
#pragma once

#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace devlink {

inline const QString InitCfgName = QStringLiteral("init.cfg");
inline const QString StartIniName = QStringLiteral("start.ini");
inline const QString StartBfName = QStringLiteral("startBf.ini");

using ImageList = std::array<model::DevImage, model::SlotCount>;

// The path of a file in the data folder.
QString DataFilePath(const QString& name);

// Up to maxBytes of a data file. A missing file is created empty, as the
// system always left all three files behind after a start.
QByteArray ReadDataFile(const QString& name, qint64 maxBytes);

// Writes a data file through a temporary file renamed over it; false when
// the file could not be written whole (the old file then stands unchanged).
bool WriteDataFile(const QString& name, const QByteArray& bytes);

// init.cfg: port (16-bit), reserved text (16-bit length, Latin-1), type
// (16-bit). Bytes past the end read as zero; bytes after the record are ignored.
QByteArray EncodeInitCfg(const model::InitConfig& config);
model::InitConfig DecodeInitCfg(const QByteArray& bytes);
model::InitConfig ReadInitCfg();
bool WriteInitCfg(const model::InitConfig& config);

// start.ini: the 65 device records; a bad or missing record reads as a
// cleared entry.
model::DeviceList ReadStartIni();
bool WriteStartIni(const model::DeviceList& table);

// startBf.ini: 65 images of 1763 bytes; bytes past the end read as zero.
ImageList ReadStartBf();
bool WriteStartBf(const ImageList& images);

} // namespace devlink
