// The processor's answer to each command: identity and network queries,
// memory reads and writes, program recall, meters, and the parameter
// commands, which write the same program bytes that the editor keeps.
#include "Processor.h"

#include "link/Commands.h"
#include "model/DefaultProgram.h"

#include <algorithm>
#include <cstring>

namespace sim {
namespace {

using Data = std::array<std::uint8_t, 8>;

// Data0 is the high byte: data 0x04, 0x10 gives address 1040.
int address16(const Frame& f)
{
    return dataOf(f, 0) << 8 | dataOf(f, 1);
}

Frame withData(const Frame& request, const Data& data)
{
    return makeFrame(addressOf(request), commandOf(request), data);
}

// Copies the frame's bytes 4 to 11, which handle treats as the eight data bytes, so a command that
// sets nothing answers with its own data unchanged.
Data echo(const Frame& request)
{
    Data d;
    std::copy(request.begin() + 4, request.begin() + 12, d.begin());
    return d;
}

// 0..60..0: a slow triangle per channel, so meters visibly move; at the
// editor's 100 ms poll a level moves by a few dB a poll.
int triangle(unsigned tick, int channel)
{
    // The channel sets both speed, (channel+3)/3, and phase, 13·channel. Channel 0 gives 0 at tick
    // 0, 30 at tick 30 and 120−90 = 30 at tick 90. Channel 8 at tick 0 starts at 104, which folds
    // to 16.
    const unsigned v =
        (tick * static_cast<unsigned>(channel + 3) / 3 + 13u * static_cast<unsigned>(channel)) % 120u;
    return static_cast<int>(v < 60 ? v : 120 - v);
}

} // namespace

bool isSerialRelease(std::uint8_t command)
{
    return command == devlink::CmdExitSerial || command == devlink::CmdExitSerialAlias;
}

// Memory starts all zero, so every program slot begins empty. Only the bytes set below differ from
// zero.
Processor::Processor(const Identity& id) : identity(id)
{
    std::copy(model::DefaultProgram.begin(), model::DefaultProgram.end(), memory_.begin() + addr::Program);
    const std::uint8_t nom[8] = {0, 30, 48, 60, 70, 78, 85, 90};
    std::copy(std::begin(nom), std::end(nom), memory_.begin() + addr::NomTable);
    at(addr::DelayUnit) = 1;
    at(addr::SwitchLink) = 1;
    // Sets addresses 24 to 29 to 1. Lines below then put PanelLock (29) and Dhcp (28) back to 0,
    // so 24 to 27 end as 1.
    for (int a = 24; a <= 29; ++a)
        at(a) = 1;
    at(addr::PanelLock) = 0;
    at(addr::Dhcp) = 0;
    setNickName("Velmora");
}

std::array<std::uint8_t, addr::ProgramSize> Processor::workingProgram() const
{
    std::array<std::uint8_t, addr::ProgramSize> p;
    std::copy_n(memory_.begin() + addr::Program, p.size(), p.begin());
    return p;
}

std::array<std::uint8_t, addr::ProgramSize> Processor::slotProgram(int p) const
{
    std::array<std::uint8_t, addr::ProgramSize> out;
    std::copy_n(memory_.begin() + addr::slot(p), out.size(), out.begin());
    return out;
}

// A slot outside 0..9 is ignored. The name is cut at 16 characters or padded with spaces. The
// stored mark goes only into the slot's copy, and the working program is not changed.
void Processor::storeProgram(int p, const std::string& name)
{
    if (p < 0 || p >= addr::SlotCount)
        return;
    auto program = workingProgram();
    for (int k = 0; k < 16; ++k)
        program[addr::MemProgramName + k] = k < static_cast<int>(name.size()) ? name[k] : ' ';
    program[addr::MemStoredMark] = addr::StoredMark;
    std::copy(program.begin(), program.end(), memory_.begin() + addr::slot(p));
}

void Processor::setNickName(const std::string& name)
{
    for (int k = 0; k < 16; ++k)
        at(addr::NickName + k) = k < static_cast<int>(name.size()) ? name[k] : ' ';
}

// Returns all 16 bytes with their space padding; writeProject trims them.
std::string Processor::nickName() const
{
    return std::string(memory_.begin() + addr::NickName, memory_.begin() + addr::NickName + 16);
}

std::optional<Frame> Processor::handle(const Frame& request)
{
    using namespace devlink;
    const std::uint8_t cmd = commandOf(request);
    Data d = echo(request);
    const int a = address16(request);
    switch (cmd) {
    case CmdProbe:
        d[0] = FrameLetter;
        break;
    case CmdIdentify:
        // fwMajor 12 goes out as the two digits 1 and 2.
        d = {static_cast<std::uint8_t>(identity.fwMajor / 10),
             static_cast<std::uint8_t>(identity.fwMajor % 10),
             identity.fwMinor,
             identity.dsp[0],
             identity.dsp[1],
             identity.dsp[2],
             FrameLetter,
             identity.modelIndex};
        break;
    case CmdReadNet:
        d = {identity.ip[0], identity.ip[1], identity.ip[2], identity.ip[3], identity.rs485Id, 0, 0, 0};
        break;
    case CmdSetNet:
        setNet(request);
        break;
    case CmdReadUid: {
        // Data0 nonzero answers the second half of the UID, bytes 6 to 11; zero answers bytes 0 to
        // 5.
        const int half = d[0] ? 6 : 0;
        for (int k = 0; k < 6; ++k)
            d[1 + k] = identity.uid[half + k];
        d[7] = 0;
        break;
    }
    case CmdReadMac:
        d = {identity.mac[0],
             identity.mac[1],
             identity.mac[2],
             identity.mac[3],
             identity.mac[4],
             identity.mac[5],
             0,
             0};
        break;
    case CmdReadDevName:
        for (int k = 0; k < 8; ++k)
            d[k] = identity.deviceName[(d[1] & 8) + k];
        break;
    case CmdSetupMode:
        at(addr::SetupMode) = d[0];
        break;
    case CmdDisconnect:
    case CmdExitSerial:
    case CmdExitSerialAlias:
    case CmdExitTcp:
        break;
    case CmdReadMem8:
        // at() casts the address to 16 bits, so reading eight bytes from 65532 wraps around to
        // addresses 0 to 3.
        for (int k = 0; k < 8; ++k)
            d[k] = at(a + k);
        break;
    case CmdReadMem1:
        // A single-byte read answers in Data4, and a single-byte write takes Data4. The four-byte
        // write takes Data2 to Data5.
        d[4] = at(a);
        break;
    case CmdWriteMem1:
        at(a) = d[4];
        break;
    case CmdWriteMem4:
        for (int k = 0; k < 4; ++k)
            at(a + k) = d[2 + k];
        break;
    case CmdRecallProgram:
        recall(d[0]);
        break;
    case CmdNomTable:
        // All eight data bytes replace the whole N.O.M table.
        std::copy(d.begin(), d.end(), memory_.begin() + addr::NomTable);
        break;
    case CmdStatus:
        d = statusMasks();
        break;
    case CmdInMeters:
    case CmdOutMeters:
    case CmdLimMeters:
    case CmdCompMeters:
        d = meters(cmd);
        break;
    case CmdReadRunState:
        d = {0, 0, 0, 0, 0, runState.externalInputs, 0, runState.extraProgram};
        break;
    case CmdBulkBracket:
        // Data0 zero opens the bracket, and any other value closes it.
        bracketOpen = d[0] == 0;
        break;
    default:
        // Channel commands are tried first. Only a command neither writer knows gets no reply; a
        // known command aimed at a channel out of range still gets its echo.
        if (!writeChannelParameter(request) && !writeSystemParameter(request))
            return std::nullopt;
    }
    return withData(request, d);
}

void Processor::setNet(const Frame& request)
{
    // Each setting comes as a pair of frames; the second (Data6 = 0) commits
    // it, so that the first is still answered at the old RS-485 address.
    if (dataOf(request, 6) != 0)
        return;
    // Data7 0 sets the RS-485 ID from Data0. Data7 1 sets the IP from Data0 to Data3 and DHCP from
    // Data4. Any other Data7 changes nothing, though the frame is still echoed.
    if (dataOf(request, 7) == 0) {
        identity.rs485Id = dataOf(request, 0);
    } else if (dataOf(request, 7) == 1) {
        for (int k = 0; k < 4; ++k)
            identity.ip[k] = dataOf(request, k);
        at(addr::Dhcp) = dataOf(request, 4);
    }
}

void Processor::recall(int p)
{
    if (p < 0 || p >= addr::SlotCount)
        return;
    std::copy_n(memory_.begin() + addr::slot(p), addr::ProgramSize, memory_.begin() + addr::Program);
    // Slots 0 to 5 also become the current program number, and the switch preset when the link
    // byte is 1. Slots 6 to 9 only replace the working program.
    if (p < 6) {
        at(addr::ProgramNo) = static_cast<std::uint8_t>(p);
        if (at(addr::SwitchLink) == 1)
            at(addr::SwitchPreset) = static_cast<std::uint8_t>(p);
    }
}

std::array<std::uint8_t, 8> Processor::meters(std::uint8_t command)
{
    using namespace devlink;
    // Post-increment: every meter or status query sees a fresh tick, so two queries never share
    // one.
    const unsigned t = meterTicks++;
    Data d;
    for (int k = 0; k < 8; ++k) {
        // Input meters take waves 0 to 7. Output and both reduction kinds take waves 8 to 15, so
        // they share the same waves.
        const int wave = triangle(t, k + (command == CmdInMeters ? 0 : 8));
        // Level meters swing 40..160 (about -26..+34 dBu); gain-reduction
        // meters 80..120 (20 dB down to none).
        const bool reduction = command == CmdLimMeters || command == CmdCompMeters;
        // Wave 0 gives 40 for a level and 120 for a reduction. Wave 60 gives 160 and 120 − 40 =
        // 80.
        d[k] = static_cast<std::uint8_t>(reduction ? 120 - (wave * 2) / 3 : 40 + 2 * wave);
    }
    return d;
}

std::array<std::uint8_t, 8> Processor::statusMasks()
{
    const unsigned t = meterTicks++;
    // Bit n % 8, so the chosen bit cycles through all eight as n grows.
    const auto bit = [](unsigned n) { return static_cast<std::uint8_t>(1u << (n % 8)); };
    // All inputs on except one, which moves to the next input every 20 ticks.
    const std::uint8_t inputOn = static_cast<std::uint8_t>(0xFF & ~bit(t / 20));
    const std::uint8_t signal =
        static_cast<std::uint8_t>((0x0Fu << (t / 4 % 8)) | (0x0Fu >> (8 - t / 4 % 8)));
    // Byte 4 is a single moving bit kept only where byte 3 shows signal.
    return {0, inputOn, bit(t / 5), signal, static_cast<std::uint8_t>(bit(t / 3) & signal), 0, 0, 0};
}

} // namespace sim
