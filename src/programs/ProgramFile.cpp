// Saving and loading program files.
#include "programs/ProgramFile.h"

#include "link/CommandData.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/MemoryMap.h"
#include "programs/FileIo.h"
#include "programs/ProgramSlots.h"
#include "seams/Seams.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace programs {

namespace {

// What a failed load puts back.
struct DeviceState {
    // This snapshot takes the slot's image, record and both link masks, so a failed load can put
    // all four back.
    explicit DeviceState(int dev)
        : image(model::DevMem[dev]), record(model::DevRec[dev]), inLinks(model::InLinkMask[dev]),
          outLinks(model::OutLinkMask[dev])
    {
    }
    void restore(int dev) const
    {
        model::DevMem[dev] = image;
        model::DevRec[dev] = record;
        model::InLinkMask[dev] = inLinks;
        model::OutLinkMask[dev] = outLinks;
    }
    model::DevImage image;
    model::DevRecord record;
    uint8_t inLinks;
    uint8_t outLinks;
};

bool Sent(const devlink::Request& request, int dev)
{
    return params::Succeeded(params::SendRequest(dev, request));
}

// The settings the apply shows or keeps but never sends: the automixer's
// N.O.M release and attack, the ducker's release and attack and the
// stereo-pair mask. Without them the processor would go on running its own
// values while the windows show the file's, and the next connect would read
// its values back over the file's.
bool SendSettingsTheApplyLeaves(int dev)
{
    const model::DevImage& image = model::DevMem[dev];
    for (const devlink::Request& request :
         {devlink::AmNomTimesRequest(image), devlink::DuckTimesRequest(image),
          devlink::StereoMaskRequest(image)})
        if (!Sent(request, dev))
            return false;
    return true;
}

} // namespace

std::optional<model::DevImage> ReadProgramFile(const QString& path)
{
    // At most ProgramFileSize bytes are read, and any bytes beyond them are ignored.
    const std::optional<QByteArray> bytes = ReadFileHead(path, ProgramFileSize);
    if (!bytes)
        return std::nullopt;
    std::optional<model::DevImage> image = model::DecodeImage(*bytes);
    // An image that cannot be decoded from the bytes read is reported as a file too short for a
    // program.
    if (!image)
        ReportTooShort(path, bytes->size(), QStringLiteral("a program file of 1763 bytes"));
    return image;
}

bool WriteProgramFile(const QString& path, const model::DevImage& image)
{
    return WriteFileWhole(path, model::EncodeImage(image), QStringLiteral("The program was not saved"));
}

void TakeOverProgram(model::DevImage& target, const model::DevImage& loaded)
{
    // Only the program part of Mem is taken, plus the program number, delay unit and view flags.
    // The rest of the target's system memory stays as it was.
    std::copy_n(loaded.Mem.begin(), model::DevImage::ProgramSize, target.Mem.begin());
    target.SysMem[model::DevAddrProgNo] = loaded.SysMem[model::DevAddrProgNo];
    target.SysMem[model::DevAddrDelayUnit] = loaded.SysMem[model::DevAddrDelayUnit];
    target.ViewFlags = loaded.ViewFlags;
}

Outcome SendProgramBatch(int dev, ProgressView* progress, const ApplyProgram& apply)
{
    // Both guards hold for the whole batch and reset on every return, including early failures.
    const model::FlagGuard busy(model::CommIdle, false);
    const model::FlagGuard transfer(model::TransferFlag, true);
    const ProgressRun bar(progress, ApplyProgressMax);
    // The batch is bracketed by requests 0 and 1. A failure at any step returns before the closing
    // bracket is sent.
    if (!Sent(devlink::BulkBracketRequest(0), dev))
        return Outcome::Failed;
    // An empty apply is skipped, and the batch then sends only the settings below.
    if (apply && !params::Succeeded(apply()))
        return Outcome::Failed;
    if (!SendSettingsTheApplyLeaves(dev))
        return Outcome::Failed;
    if (!Sent(devlink::BulkBracketRequest(1), dev))
        return Outcome::Failed;
    return Outcome::Done;
}

Outcome SaveProgramToPC(int dev)
{
    if (!model::IsSlot(dev))
        throw std::out_of_range("device slot");
    const auto path = ChooseFileToSave(ProgramFileFilter, ProgramFileExtension);
    if (!path)
        return Outcome::Cancelled;
    // WriteFileWhole has already reported a failed write, which is returned as Refused.
    return WriteProgramFile(*path, model::DevMem[dev]) ? Outcome::Done : Outcome::Refused;
}

LoadResult LoadProgramFromPC(int dev, ProgressView* progress, const ApplyProgram& apply)
{
    if (!model::IsSlot(dev))
        throw std::out_of_range("device slot");
    const auto path = ui::OpenFileDialog(QString(), ProgramFileFilter, PresetFolder());
    // A cancelled dialog gives a default LoadResult.
    if (!path)
        return {};
    // The outcome starts as Refused, so a file that cannot be read returns Refused together with
    // its name.
    LoadResult result{Outcome::Refused, QFileInfo(*path).fileName()};
    const std::optional<model::DevImage> loaded = ReadProgramFile(*path);
    if (!loaded)
        return result;

    const DeviceState before(dev);
    TakeOverProgram(model::DevMem[dev], *loaded);
    // Both link groups are dissolved for the loaded program. The snapshot brings the masks back if
    // sending fails.
    model::OutLinkMask[dev] = 0;
    model::InLinkMask[dev] = 0;
    result.outcome = SendProgramBatch(dev, progress, apply);
    // Only Failed rolls back the image, record and masks; Done keeps the loaded program.
    if (result.outcome == Outcome::Failed)
        before.restore(dev);
    return result;
}

QString LoadedCaption(int dev, const QString& fileTitle)
{
    return CaptionPrefix(dev) + "- Program loaded from PC " + fileTitle;
}

} // namespace programs
