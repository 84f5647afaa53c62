// Storing the working program into a slot and reading a slot back.
#include "programs/ProgramSlots.h"

#include "link/Commands.h"
#include "link/ModRxTx.h"
#include "link/OfflineGuard.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "seams/Seams.h"

#include <algorithm>
#include <stdexcept>

namespace programs {

namespace {

// Where the working program's name lies in device memory.
constexpr int WorkingNameAddr = model::DevAddrProgram + model::MemProgramName;
// The store frames that move the progress bar: the program and the name.
constexpr std::size_t CountedStoreFrames = model::DevImage::ProgramSize / 4 + model::ProgramNameSize / 4;

// Throws std::out_of_range when the device number fails model::IsSlot or the slot lies outside its
// kind's range, so the public entry points that call it first index DevRec and DevMem only with
// checked numbers.
void RequireSlot(int dev, SlotRef where)
{
    if (!model::IsSlot(dev) || !IsValidSlot(where))
        throw std::out_of_range("program slot");
}

bool IsExtra(SlotRef where)
{
    return where.kind == SlotKind::Extra;
}

// Returns a reference into the record's name array chosen by the slot's kind, using where.slot as
// given, so callers validate the slot before calling.
QString& SlotName(model::DevRecord& rec, SlotRef where)
{
    return IsExtra(where) ? rec.ExtraName[where.slot] : rec.ProgName[where.slot];
}

double& SlotStored(model::DevRecord& rec, SlotRef where)
{
    return IsExtra(where) ? rec.ExtraStored[where.slot] : rec.SlotStored[where.slot];
}

// Collects Mem[i..i+3] for one four-byte write frame; for example, i = 8 gives Mem[8], Mem[9],
// Mem[10] and Mem[11], so i + 3 must lie inside Mem.
std::array<uint8_t, 4> FourAt(const model::DevImage& image, int i)
{
    return {image.Mem[i], image.Mem[i + 1], image.Mem[i + 2], image.Mem[i + 3]};
}

} // namespace

int SlotCountOf(SlotKind kind)
{
    return kind == SlotKind::Extra ? ExtraSlotCount : ProgramSlotCount;
}

QString StoreTitle(SlotKind kind)
{
    return kind == SlotKind::Extra ? QStringLiteral("Store Program Extra") : QStringLiteral("Store Program");
}

QString ReadTitle(SlotKind kind)
{
    return kind == SlotKind::Extra ? QStringLiteral("Read program Extra") : QStringLiteral("Read program");
}

int ProgramNumber(SlotRef where)
{
    // Extra slots follow the six program slots: extra slot 2 is program 6 + 2 = 8, and program
    // slot 3 stays 3.
    return IsExtra(where) ? ProgramSlotCount + where.slot : where.slot;
}

bool IsValidSlot(SlotRef where)
{
    return where.slot >= 0 && where.slot < SlotCountOf(where.kind);
}

QString PadProgramName(const QString& name)
{
    // "Hall" becomes "Hall" followed by 12 blanks; a 20-character text keeps only its first 16
    // characters.
    return name.left(model::ProgramNameSize).leftJustified(model::ProgramNameSize, QLatin1Char(' '));
}

bool CheckProgramName(QString& name)
{
    // Only trailing blanks are removed, and `name` is changed even when the check then fails;
    // "ABC" followed by ten blanks passes as "ABC".
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    name.truncate(end);
    if (name.size() <= model::ProgramNameSize)
        return true;
    ui::ShowMessage(QStringLiteral("Max size of the program name is 16 characters"),
                    QStringLiteral("Program name"), ui::MsgIcon::Critical);
    return false;
}

std::vector<devlink::Request> StoreFrames(const model::DevImage& image, SlotRef where, const QString& name,
                                          model::DevImage* stored)
{
    // Only the slot's range is checked here, because no device is involved until the frames are
    // sent.
    if (!IsValidSlot(where))
        throw std::out_of_range("program slot");
    // The copy carries the name and marker, so the caller's image stays unchanged until a
    // successful send commits them.
    model::DevImage copy = image;
    // A character without a single-byte code is stored as '?'.
    const QByteArray bytes = PadProgramName(name).toLatin1();
    // The padded name is 16 characters, giving 16 Latin-1 bytes that overwrite the name field
    // exactly.
    std::copy(bytes.begin(), bytes.end(), copy.Mem.begin() + model::MemProgramName);
    copy.Mem[model::MemStoredMark] = 0x55;

    std::vector<devlink::Request> frames;
    const int base = model::DevAddrSlotProgram(ProgramNumber(where));
    // One four-byte write per four program bytes (ProgramSize / 4 frames); image offset i goes to
    // device address base + i.
    for (int i = 0; i < model::DevImage::ProgramSize; i += 4)
        frames.push_back(devlink::WriteMem4Request(base + i, FourAt(copy, i)));
    // The name is written a second time, into the working program's name area, in ProgramNameSize
    // / 4 = 4 frames taken from the copy.
    for (int i = 0; i < model::ProgramNameSize; i += 4)
        frames.push_back(
            devlink::WriteMem4Request(WorkingNameAddr + i, FourAt(copy, model::MemProgramName + i)));
    // Only a program slot becomes the current program number; an extra-slot store sends one frame
    // fewer.
    if (!IsExtra(where))
        frames.push_back(devlink::WriteMem1Request(model::DevAddrProgNo, uint8_t(where.slot)));
    if (stored)
        *stored = copy;
    return frames;
}

Outcome StoreProgram(int dev, SlotRef where, const QString& name, ProgressView* progress)
{
    RequireSlot(dev, where);
    if (devlink::RefuseWhenOffline(dev, StoreTitle(where.kind)))
        return Outcome::Refused;

    model::DevImage stored;
    const std::vector<devlink::Request> frames = StoreFrames(model::DevMem[dev], where, name, &stored);
    const model::FlagGuard busy(model::CommIdle, false);
    ProgressRun bar(progress, StoreProgressMax);
    // k is the frame's position, so only the program and name frames (the first 232) move the bar;
    // the program-number frame at k = 232 does not.
    const bool sent = SendAll(dev, frames, [&](std::size_t k) {
        if (k < CountedStoreFrames)
            bar.Step();
    });
    // Frames before the failing one have already gone out, but neither the image nor the record
    // has changed.
    if (!sent)
        return Outcome::Failed;

    // The processor holds the program: now the editor may say so.
    model::DevImage& image = model::DevMem[dev];
    // Only the name and the marker are copied back, because the copy's program bytes came
    // unchanged from this image.
    std::copy_n(stored.Mem.begin() + model::MemProgramName, model::ProgramNameSize,
                image.Mem.begin() + model::MemProgramName);
    image.Mem[model::MemStoredMark] = stored.Mem[model::MemStoredMark];
    model::DevRecord& rec = model::DevRec[dev];
    // The record lists the name as the processor holds it, one byte a character.
    SlotName(rec, where) = QString::fromLatin1(
        reinterpret_cast<const char*>(stored.Mem.data()) + model::MemProgramName, model::ProgramNameSize);
    SlotStored(rec, where) = model::StoredMark;
    return Outcome::Done;
}

bool ReadAllowed(int dev, SlotRef where)
{
    RequireSlot(dev, where);
    // The empty-slot test comes before the offline test, so an empty slot gets "Program empty"
    // even on an offline device.
    if (SlotStored(model::DevRec[dev], where) != model::StoredMark) {
        ui::ShowMessage(QStringLiteral("Program empty"), ReadTitle(where.kind), ui::MsgIcon::Critical);
        return false;
    }
    return !devlink::RefuseWhenOffline(dev, ReadTitle(where.kind));
}

Outcome ReadProgram(int dev, SlotRef where, ProgressView* progress, const ApplyProgram& apply)
{
    if (!ReadAllowed(dev, where))
        return Outcome::Refused;

    const model::FlagGuard busy(model::CommIdle, false);
    ProgressRun bar(progress, ReadProgressMax);
    // Reads land in a zeroed scratch buffer, so a failure partway leaves the device image
    // untouched.
    std::array<uint8_t, model::DevImage::ProgramSize> scratch{};
    const int base = model::DevAddrSlotProgram(ProgramNumber(where));
    // ReadCount = ProgramSize / 8 reads of eight bytes each; for example, k = 3 reads base + 24
    // into scratch[24..31].
    for (int k = 0; k < ReadCount; ++k) {
        if (!params::Succeeded(params::SendRequest(dev, devlink::ReadMem8Request(base + 8 * k))))
            return Outcome::Failed;
        // The eight data bytes are taken from offset 4 of the receive buffer.
        std::copy_n(devlink::RxBuf.begin() + 4, 8, scratch.begin() + 8 * k);
        bar.Step();
    }
    if (!params::Succeeded(
            params::SendRequest(dev, devlink::RecallProgramRequest(uint8_t(ProgramNumber(where))))))
        return Outcome::Failed;

    // Every read and the recall succeeded: the slot's program is the working one.
    model::DevImage& image = model::DevMem[dev];
    // Only the first ProgramSize bytes of Mem are replaced; the rest of the image stays as it was.
    std::copy(scratch.begin(), scratch.end(), image.Mem.begin());
    model::DevRecord& rec = model::DevRec[dev];
    // The switch preset follows only a program slot, and only while the record's SwitchLink is 1;
    // reading an extra slot leaves the preset alone.
    if (!IsExtra(where) && rec.SwitchLink == 1) {
        rec.SwitchPreset = where.slot;
        image.SysMem[model::DevAddrSwitchPreset] = uint8_t(where.slot);
    }
    model::OutLinkMask[dev] = 0;
    model::InLinkMask[dev] = 0;

    // The processor already runs the program: the apply only fills the editor.
    const model::FlagGuard noPlot(model::NoPlot, true);
    const model::FlagGuard inhibit(model::TxInhibit, true);
    const model::FlagGuard transfer(model::TransferFlag, true);
    // An empty apply is skipped, and the read still reports Done.
    if (apply && !params::Succeeded(apply()))
        return Outcome::Failed;
    return Outcome::Done;
}

QString ProgramLabel(int dev, SlotRef where)
{
    RequireSlot(dev, where);
    // The number is printed two wide with leading zeros: program 0 gives "P01: " and extra slot 3
    // (program 9) gives "P10: ".
    return QStringLiteral("P%1: ").arg(ProgramNumber(where) + 1, 2, 10, QLatin1Char('0')) +
           SlotName(model::DevRec[dev], where);
}

QString CaptionPrefix(int dev)
{
    const QString& modelName = model::ModelName(model::ModelIndex[dev]);
    // USB gives the model name alone; RS485 gives "ID:", the formatted id and the name with no
    // blank between them; every other connection type gives "IP:", the address, a blank and the
    // name.
    switch (model::CurConnType) {
    case model::ConnUsb:
        return modelName;
    case model::ConnRs485:
        return "ID:" + model::FormatId(model::DevId[dev]) + modelName;
    default:
        return "IP:" + model::DeviceTable[dev].IPText + " " + modelName;
    }
}

QString ProgramCaption(int dev, SlotRef where)
{
    RequireSlot(dev, where);
    // Program slot 2 gives "03: " and extra slot 0 gives "E01: ", each followed by the slot's
    // recorded name.
    return CaptionPrefix(dev) + "- Program load from device - " + (IsExtra(where) ? "E0" : "0") +
           QString::number(where.slot + 1) + ": " + SlotName(model::DevRec[dev], where);
}

} // namespace programs
