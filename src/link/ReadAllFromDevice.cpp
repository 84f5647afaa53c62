// The connect-time read of everything but the working program: identity,
// names, network identity, system bytes, program-slot markers and names,
// switch presets and the program in use.
#include "link/ReadAllFromDevice.h"
#include "link/ConnectFrames.h"
#include "link/ConnectView.h"
#include "model/DefaultProgram.h"
#include "model/DeviceTable.h"
#include "model/MemoryMap.h"

#include <QStringList>
#include <algorithm>

namespace devlink {

namespace {

// Latin-1 maps each byte to one character, and the explicit size keeps any zero bytes as
// characters instead of ending the text there.
QString Text(const FrameData& bytes)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

QString Hex2(uint8_t byte)
{
    // Two uppercase hex digits, zero-padded: 0x0a gives "0A".
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// The program number in use: the stored program number, unless enabled
// external inputs have chosen an extra program.
int16_t ProgramInUse(const model::DevRecord& rec, uint8_t extInputs, uint8_t extMask)
{
    const int16_t programNo = int16_t(rec.ProgramNo);
    if (extMask == 0)
        return programNo;
    // With ExtMode 0 the inputs are idle when all are 0; otherwise when the low four bits are all
    // set. Example: ExtMode 1, inputs 0x07, ExtProgram 2 is not idle, so the result is 2 + 6 = 8;
    // ExtProgram 4 or more falls back to ProgramNo.
    const bool idle = rec.ExtMode == 0 ? extInputs == 0 : (extInputs & 15) == 15;
    if (idle || rec.ExtProgram > 3)
        return programNo;
    return int16_t(rec.ExtProgram + 6);
}

class Reader {
public:
    // The panel may be null; step() then advances nothing and the read goes on.
    Reader(int slot, DeviceReadout& out) : slot_(slot), out_(out), panel_(ConnectViewOf(slot)) {}

    bool run();

private:
    std::optional<FrameData> ask(const Request& r) { return Ask(slot_, r); }
    void step()
    {
        if (panel_)
            panel_->AdvanceProgress();
    }
    // Two 8-byte reads of a 16-character text, with one progress step after each
    // (or one after both).
    bool readText16(int address, QString& text, bool stepEach);
    bool readIdentity();
    bool readSystemBytes();
    bool readSlots();
    bool readSwitches();

    int slot_;
    DeviceReadout& out_;
    ConnectView* panel_;
    uint8_t extInputs_ = 0;
};

bool Reader::readText16(int address, QString& text, bool stepEach)
{
    QString read;
    for (int half = 0; half < 2; ++half) {
        // Halves come from address and address + 8, sixteen bytes in all.
        const auto reply = ask(ReadMem8Request(address + 8 * half));
        if (!reply)
            return false;
        read += Text(*reply);
        if (stepEach)
            step();
    }
    if (!stepEach)
        step();
    // text is assigned only once both halves arrived, so a failed half leaves the caller's string
    // as it was.
    text = read;
    return true;
}

bool Reader::readIdentity()
{
    const auto id = ask(IdentifyRequest(false));
    if (!id)
        return false;
    const FrameData& b = *id;
    // Bytes 1, 2, 3, 4, 5, 6 give firmware "12.3" (1 * 10 + 2, then 3) and DSP "4.5.6".
    out_.fwVersion = QString::number(b[0] * 10 + b[1]) + "." + QString::number(b[2]);
    out_.dspVersion = QStringLiteral("%1.%2.%3").arg(b[3]).arg(b[4]).arg(b[5]);
    out_.modelIndex = b[7];
    step();

    const auto nom = ask(ReadMem8Request(model::DevAddrNomTable));
    if (!nom)
        return false;
    out_.nomAtt = *nom;

    if (!readText16(model::DevAddrNickName, out_.name, true))
        return false;

    const auto mac = ask(ReadMacRequest());
    if (!mac)
        return false;
    QStringList parts;
    for (int k = 0; k < 6; ++k)
        parts << Hex2((*mac)[k]);
    out_.mac = parts.join('.');
    step();

    QString uid;
    for (uint8_t half = 0; half < 2; ++half) {
        const auto part = ask(ReadUidRequest(half));
        if (!part)
            return false;
        // Bytes 1..6 of each of the two replies make twelve bytes, so uid is 24 hex digits.
        for (int k = 1; k <= 6; ++k)
            uid += Hex2((*part)[k]);
        step();
    }
    out_.uid = uid;
    return true;
}

bool Reader::readSystemBytes()
{
    const auto dhcp = ask(ReadMem1Request(model::DevAddrDhcp));
    if (!dhcp)
        return false;
    // The one-byte reads in this file take their value from byte 4 of the reply.
    out_.netDHCP = (*dhcp)[4];
    step();

    auto& sys = out_.image.SysMem;
    for (int a = model::DevAddrSystemBytes; a < model::DevAddrSystemBytes + 16; a += 8) {
        const auto bytes = ask(ReadMem8Request(a));
        if (!bytes)
            return false;
        // Each block lands in SysMem at its own device address a, so SysMem indices are device
        // addresses and the fields below read it the same way.
        std::copy(bytes->begin(), bytes->end(), sys.begin() + a);
        step();
    }
    model::DevRecord& rec = out_.record;
    rec.ExtSignalMask = sys[21];
    rec.ExtMode = sys[22];
    rec.ExtPriority = sys[23];
    rec.SwitchPreset = sys[16];
    rec.DelayUnit = sys[17];
    rec.ProgramNo = sys[18];
    rec.LockFP = sys[29];

    const auto net = ask(ReadNetRequest());
    if (!net)
        return false;
    for (int k = 0; k < 4; ++k)
        out_.netIP[k] = (*net)[k];
    // The network reply carries the IP in bytes 0..3 and the network ID in byte 4.
    out_.netID = (*net)[4];

    const auto mode = ask(ReadMem1Request(model::DevAddrSetupMode));
    if (!mode)
        return false;
    rec.WallPanelMode = (*mode)[4];
    step();
    return true;
}

bool Reader::readSlots()
{
    model::DevRecord& rec = out_.record;
    // Markers of the six program slots, then of the four extra programs.
    for (int p = 0; p < 10; ++p) {
        const auto marker = ask(ReadMem1Request(model::DevAddrSlotProgram(p) + model::MemStoredMark));
        if (!marker)
            return false;
        (p < 6 ? rec.SlotStored[p] : rec.ExtraStored[p - 6]) = (*marker)[4];
        step();
    }
    for (int p = 0; p < 10; ++p) {
        // Only a marker equal to StoredMark costs the two name frames; any other value gets the
        // empty-program text without a frame.
        const double marker = p < 6 ? rec.SlotStored[p] : rec.ExtraStored[p - 6];
        QString& name = p < 6 ? rec.ProgName[p] : rec.ExtraName[p - 6];
        if (marker != model::StoredMark)
            name = model::EmptyProgramText();
        else if (!readText16(model::DevAddrSlotProgram(p) + model::MemProgramName, name, false))
            return false;
    }
    return true;
}

bool Reader::readSwitches()
{
    model::DevRecord& rec = out_.record;
    const auto run = ask(PlainRequest(CmdReadRunState));
    if (!run)
        return false;
    // extInputs_ is kept only for ProgramInUse at the end of run(); the record stores just the
    // extra program.
    extInputs_ = (*run)[5];
    rec.ExtProgram = (*run)[7];
    step();

    const auto masks = ask(ReadMem8Request(model::DevAddrSwitchMasks));
    if (!masks)
        return false;
    // Masks 0..7 come from one 8-byte read; 8 and 9 need a one-byte read each.
    for (int k = 0; k < 8; ++k)
        rec.SwitchMask[k] = (*masks)[k];
    step();
    for (int k = 8; k < 10; ++k) {
        const auto mask = ask(ReadMem1Request(model::DevAddrSwitchMasks + k));
        if (!mask)
            return false;
        rec.SwitchMask[k] = (*mask)[4];
        step();
    }

    const auto link = ask(ReadMem1Request(model::DevAddrSwitchLink));
    if (!link)
        return false;
    // Any nonzero byte becomes 1: 5 reads as 1, 0 stays 0.
    rec.SwitchLink = std::min<uint8_t>((*link)[4], 1);
    step();
    return true;
}

bool Reader::run()
{
    // Order matters: readSwitches fills extInputs_ and ExtProgram used below, and the
    // short-circuit stops at the first failed frame.
    if (!readIdentity() || !readSystemBytes() || !readSlots() || !readSwitches())
        return false;
    if (!readText16(model::DevAddrProgramName, out_.record.CurProgName, true))
        return false;
    // SysMem[21] is the byte already copied into ExtSignalMask, so a zero mask keeps the stored
    // program number.
    out_.presetNo = ProgramInUse(out_.record, extInputs_, out_.image.SysMem[21]);
    return true;
}

} // namespace

bool ReadAllInto(int slot, DeviceReadout& readout)
{
    // An invalid slot returns false before any frame is sent.
    return model::IsSlot(slot) && Reader(slot, readout).run();
}

void ReadAllFromDevice(int slot)
{
    if (!model::IsSlot(slot))
        return;
    // Starting from the slot's current values keeps every field this read does not touch; the slot
    // sees the copy only through TakeOver after a full success.
    DeviceReadout readout = CurrentReadout(slot);
    if (ReadAllInto(slot, readout))
        TakeOver(slot, readout);
}

} // namespace devlink
