// Switch presets: the frames, the record and the one-byte files.
#include "programs/SwitchPresets.h"

#include "link/CommandData.h"
#include "link/OfflineGuard.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/MemoryMap.h"
#include "programs/FileIo.h"
#include "seams/Seams.h"

#include <stdexcept>

namespace programs {

namespace {

// Throws for a device number outside the slots before DevRec is indexed.
model::DevRecord& Record(int dev)
{
    if (!model::IsSlot(dev))
        throw std::out_of_range("device slot");
    return model::DevRec[dev];
}

// The selected preset, or a message and nothing.
std::optional<int> PresetOrRefuse(int dev)
{
    const std::optional<int> p = SelectedSwitchPreset(dev);
    if (!p)
        ui::ShowMessage(QStringLiteral("Choose a switch preset first"), QStringLiteral("Switch"),
                        ui::MsgIcon::Exclamation);
    return p;
}

uint8_t MaskOf(int dev, int p)
{
    // The recorded mask is converted to int, then reduced to its low eight bits.
    return uint8_t(int(Record(dev).SwitchMask[p]));
}

// The switch boxes show the four bits of the mask.
void ShowBits(int dev, int mask)
{
    const auto bits = SwitchBitsOf(mask);
    // The four 0/1 ints are copied into the record's SwitchBit entries.
    std::copy(bits.begin(), bits.end(), Record(dev).SwitchBit.begin());
}

// The mask becomes the preset's, and the boxes show it.
void TakeMask(int dev, int p, int mask)
{
    Record(dev).SwitchMask[p] = mask;
    ShowBits(dev, mask);
}

struct PresetFile {
    int preset;
    QString path;
};

// The selected preset and the file the user chose for it; nothing, with
// `outcome` saying why, when no preset is selected or the dialog was cancelled.
std::optional<PresetFile> ChoosePresetFile(int dev, bool save, Outcome& outcome)
{
    const std::optional<int> p = PresetOrRefuse(dev);
    // Refused stands while no preset is selected; it becomes Cancelled before the dialog's answer
    // is tested, and a caller reads it only when nothing is returned.
    outcome = Outcome::Refused;
    if (!p)
        return std::nullopt;
    // Saving asks through ChooseFileToSave with the .swc extension; loading opens a file dialog in
    // the preset folder.
    const auto path = save ? ChooseFileToSave(SwitchPresetFilter, SwitchPresetExtension)
                           : ui::OpenFileDialog(QString(), SwitchPresetFilter, PresetFolder());
    outcome = Outcome::Cancelled;
    if (!path)
        return std::nullopt;
    return PresetFile{*p, *path};
}

} // namespace

std::optional<int> SelectedSwitchPreset(int dev)
{
    const double p = Record(dev).SwitchPreset;
    // Only a whole number from 0 to 9 counts as a preset: 3.5, -1 and 10 all give nothing.
    if (p >= 0 && p < SwitchPresetCount && p == int(p))
        return int(p);
    return std::nullopt;
}

std::array<int, SwitchCount> SwitchBitsOf(int mask)
{
    // Bit k is switch k + 1; mask 10 (binary 1010) gives {0, 1, 0, 1}, so S2 and S4 are on.
    return {mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1};
}

void LoadSwitchBits(int dev)
{
    if (const std::optional<int> p = SelectedSwitchPreset(dev))
        ShowBits(dev, MaskOf(dev, *p));
}

params::SetStatus SelectSwitchPreset(int dev, int p)
{
    // A preset out of range throws before any frame is sent.
    if (p < 0 || p >= SwitchPresetCount)
        throw std::out_of_range("switch preset");
    const params::SetStatus status = params::SendRequest(dev, devlink::SwitchPresetRequest(uint8_t(p)));
    if (!params::Succeeded(status))
        return status;
    // The record, the image mirror at DevAddrSwitchPreset and the bits all follow only after the
    // select frame succeeded.
    Record(dev).SwitchPreset = p;
    model::DevMem[dev].SysMem[model::DevAddrSwitchPreset] = uint8_t(p);
    ShowBits(dev, MaskOf(dev, p));
    return status;
}

params::SetStatus SetSwitch(int dev, int i, bool on)
{
    if (i < 0 || i >= SwitchCount)
        throw std::out_of_range("switch");
    const std::optional<int> p = SelectedSwitchPreset(dev);
    if (!p)
        return params::SetStatus::Refused;
    // A copy of the bits is edited, so the record stays as it was if the frame fails.
    std::array<double, SwitchCount> bits = Record(dev).SwitchBit;
    bits[i] = on ? 1 : 0;
    // Bits {1, 0, 1, 0} with switch i = 3 turned on give 1 + 4 + 8 = 13.
    const int mask = int(bits[0] + 2 * bits[1] + 4 * bits[2] + 8 * bits[3]);
    const params::SetStatus status = params::SendRequest(dev, devlink::SwitchMaskRequest(uint8_t(mask)));
    // The new mask is kept under the selected preset p and shown in the boxes.
    if (params::Succeeded(status))
        TakeMask(dev, *p, mask);
    return status;
}

params::SetStatus SetSwitchLink(int dev, bool link)
{
    const params::SetStatus status = params::SendRequest(dev, devlink::SwitchLinkRequest(link ? 1 : 0));
    if (params::Succeeded(status))
        Record(dev).SwitchLink = link ? 1 : 0;
    return status;
}

Outcome StoreSwitchPreset(int dev)
{
    const QString title = QStringLiteral("Store");
    const std::optional<int> p = PresetOrRefuse(dev);
    // The preset is checked first, so with none selected the user sees "Choose a switch preset
    // first" rather than the offline message.
    if (!p || devlink::RefuseWhenOffline(dev, title))
        return Outcome::Refused;
    // A one-byte write of the record's mask to this preset's own address in the processor's preset
    // memory.
    const devlink::Request store = devlink::WriteMem1Request(model::DevAddrSwitchMask[*p], MaskOf(dev, *p));
    if (!params::Succeeded(params::SendRequest(dev, store)))
        return Outcome::Failed;
    ui::ShowMessage(QStringLiteral("Preset Switch %1 Stored").arg(*p + 1), title, ui::MsgIcon::Information);
    return Outcome::Done;
}

std::optional<uint8_t> ReadSwitchPresetFile(const QString& path)
{
    // At most the file's first byte is read, so a longer file yields only its first byte.
    const std::optional<QByteArray> bytes = ReadFileHead(path, 1);
    if (!bytes)
        return std::nullopt;
    // An empty file opens without error, so it is reported here as too short for a switch preset.
    if (bytes->isEmpty()) {
        ReportTooShort(path, 0, QStringLiteral("a switch preset"));
        return std::nullopt;
    }
    return uint8_t(bytes->at(0));
}

bool WriteSwitchPresetFile(const QString& path, uint8_t mask)
{
    return WriteFileWhole(path, QByteArray(1, char(mask)), QStringLiteral("The switch preset was not saved"));
}

Outcome SaveSwitchPresetToPC(int dev)
{
    Outcome outcome;
    const std::optional<PresetFile> chosen = ChoosePresetFile(dev, true, outcome);
    if (!chosen)
        return outcome;
    // A failed write gives Refused, not Failed, because WriteFileWhole has already reported it and
    // no exchange was involved.
    return WriteSwitchPresetFile(chosen->path, MaskOf(dev, chosen->preset)) ? Outcome::Done
                                                                            : Outcome::Refused;
}

Outcome LoadSwitchPresetFromPC(int dev)
{
    Outcome outcome;
    const std::optional<PresetFile> chosen = ChoosePresetFile(dev, false, outcome);
    if (!chosen)
        return outcome;
    const std::optional<uint8_t> mask = ReadSwitchPresetFile(chosen->path);
    if (!mask)
        return Outcome::Refused;
    // The mask is sent before the record changes, so a failed frame leaves the preset's recorded
    // mask as it was.
    if (!params::Succeeded(params::SendRequest(dev, devlink::SwitchMaskRequest(*mask))))
        return Outcome::Failed;
    TakeMask(dev, chosen->preset, *mask);
    return Outcome::Done;
}

} // namespace programs
