// Program files (*.VMX): one raw program image of 1763 bytes. Saving writes
// the device's image; loading takes the file's program over into the image
// and sends it to the processor as one batch between two bracket frames.
#pragma once

#include "model/DevImage.h"
#include "programs/Sequence.h"

#include <QString>
#include <optional>

namespace programs {

inline constexpr int ProgramFileSize = model::DevImage::Size;
inline const QString ProgramFileFilter = QStringLiteral("file program (*.VMX)|*.VMX");
inline const QString ProgramFileExtension = QStringLiteral(".VMX");

// The image in the file at `path`, opened read-only: its first 1763 bytes (a
// longer file was saved over an older, longer one). A missing file, one that
// cannot be read or one shorter than an image gives a message and nothing.
std::optional<model::DevImage> ReadProgramFile(const QString& path);

// Writes exactly the image's 1763 bytes as the whole file, atomically. A
// failure is reported and gives false; the old file is then untouched.
bool WriteProgramFile(const QString& path, const model::DevImage& image);

// What a load takes from a file's image: the working program, the number of
// the program stored last, the delay unit and the display flags. Byte 912,
// the switch preset, the external-signal settings and the device flags of
// `target` stay as they are.
void TakeOverProgram(model::DevImage& target, const model::DevImage& loaded);

// The frames of a whole program as one batch: with TransferFlag set and the
// progress bar at 0 of 289, the opening bracket (0x1E, Data0 = 0), `apply`
// with sending enabled, the N.O.M times (0x63), the ducker times (0x68) and
// the stereo-pair mask (a one-byte memory write) that the apply does not
// send, the closing bracket (0x1E, Data0 = 1). Stops at the first failed
// exchange; TransferFlag and the bar are put back on every way out.
Outcome SendProgramBatch(int dev, ProgressView* progress, const ApplyProgram& apply);

// The save button: asks for a file and writes the device's image into it.
Outcome SaveProgramToPC(int dev);

struct LoadResult {
    Outcome outcome = Outcome::Cancelled;
    QString fileTitle; // the file's name without its folder
};

// The load button: asks for a file, reads and checks it, takes its program
// over into the device's image (clearing both link groups) and sends it as
// one batch. When the batch fails, the image, the record and the link masks
// are put back as they were before the load.
LoadResult LoadProgramFromPC(int dev, ProgressView* progress, const ApplyProgram& apply);

// The editor's caption after a successful load.
QString LoadedCaption(int dev, const QString& fileTitle);

} // namespace programs
