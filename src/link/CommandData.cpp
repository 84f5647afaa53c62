// The data bytes of every request, taken from the image at the addresses of
// the memory map.
#include "link/CommandData.h"

#include "model/MemoryMap.h"

#include <stdexcept>

namespace devlink {

using model::DevImage;

namespace {
// The at() call bounds-checks, so an address beyond the image throws std::out_of_range, as
// CheckRange does.
uint8_t MemAt(const DevImage& image, int addr)
{
    return image.Mem.at(static_cast<size_t>(addr));
}

// The address tables are read with at(), so an index past a table throws; most builders get their
// range check from this lookup and not from CheckRange.
template <class Table> int Entry(const Table& table, int index)
{
    return table.at(static_cast<size_t>(index));
}

// Accepts 0..count-1 only.
void CheckRange(int value, int count)
{
    if (value < 0 || value >= count)
        throw std::out_of_range("command index out of range");
}

// Every data byte except Data7 stays zero.
Request WithData7(uint8_t cmd, uint8_t value)
{
    Request r{cmd, {}};
    r.Data[7] = value;
    return r;
}

// The address must fit in 16 bits: e.g. 0x1234 gives Data0 0x12 and Data1 0x34, while 0x10000
// throws.
Request AddressRequest(uint8_t cmd, int address)
{
    CheckRange(address, 0x10000);
    Request r{cmd, {}};
    r.Data[0] = static_cast<uint8_t>(address >> 8); // high byte first
    r.Data[1] = static_cast<uint8_t>(address & 0xFF);
    return r;
}

// Data0 = the input, Data7 = a whole mask of the eight inputs.
Request InputMaskRequest(uint8_t cmd, const DevImage& image, int i, int maskAddr)
{
    // The input is only copied into a byte and never used as a table index, so it needs its own
    // range check.
    CheckRange(i, 8);
    Request r = WithData7(cmd, MemAt(image, maskAddr));
    r.Data[0] = static_cast<uint8_t>(i);
    return r;
}

// Copies count consecutive image bytes into Data[firstData] onward; firstData + count must not
// exceed 8, and the callers here use 6+2, 3+5 and 5+3.
void CopyMem(const DevImage& image, int addr, int count, Request& r, int firstData)
{
    for (int n = 0; n < count; ++n)
        r.Data[firstData + n] = MemAt(image, addr + n);
}
} // namespace

// Starts from the gain frame, so Data0, Data3 and Data7 already hold the channel and its gain
// bytes, and then replaces the command. For example ch 10 gives side 1 and takes the output
// bypass, mute and phase masks.
Request ChannelLevelRequest(const DevImage& image, int ch)
{
    const int side = ch / 8; // 0 inputs, 1 outputs
    Request r = GainRequest(image, ch);
    r.Cmd = CmdChannelLevel;
    r.Data[4] = MemAt(image, side == 0 ? model::MemInBypMask : model::MemOutBypMask);
    r.Data[5] = MemAt(image, Entry(model::MemMuteMask, side));
    r.Data[6] = MemAt(image, Entry(model::MemPhaseMask, side));
    return r;
}

Request GainRequest(const DevImage& image, int ch)
{
    Request r{CmdGain, {}};
    r.Data[0] = static_cast<uint8_t>(ch);
    r.Data[3] = MemAt(image, Entry(model::MemGainLo, ch));
    r.Data[7] = MemAt(image, Entry(model::MemGainHi, ch));
    return r;
}

// Data0 is 8k, e.g. k 1 gives 8; the two bytes at MemMaster[k] go into Data6 and Data7.
Request MasterRequest(const DevImage& image, int k)
{
    Request r{CmdMaster, {}};
    r.Data[0] = static_cast<uint8_t>(8 * k);
    CopyMem(image, Entry(model::MemMaster, k), 2, r, 6);
    return r;
}

// For example j 13 gives output 2, so Data0 is 10 and Data1 is 3. The five band bytes go into
// Data3..7, and Data2 holds that output's EQ bypass mask.
Request EqBandRequest(const DevImage& image, int j)
{
    const int o = j / 5;
    Request r{CmdEqBand, {}};
    r.Data[0] = static_cast<uint8_t>(8 + o);
    r.Data[1] = static_cast<uint8_t>(j % 5);
    CopyMem(image, Entry(model::MemEqBand, j), 5, r, 3);
    r.Data[2] = MemAt(image, Entry(model::MemEqBypMask, o));
    return r;
}

Request InEqBandRequest(const DevImage& image, int i, int b, bool mic)
{
    CheckRange(b, 3);
    // The Mic set is the Line set moved by a fixed offset, which applies to both the mask and the
    // band bytes.
    const int set = mic ? model::MemMicSetOffset : 0;
    Request r{CmdEqBand, {}};
    r.Data[0] = static_cast<uint8_t>(i);
    r.Data[1] = static_cast<uint8_t>(b);
    r.Data[2] = MemAt(image, Entry(model::MemEqInMask, i) + set);
    // Bands are stored three per input: e.g. input 2, band 1 is entry 7.
    CopyMem(image, Entry(model::MemEqInBand, 3 * i + b) + set, 5, r, 3);
    return r;
}

Request CrossoverRequest(const DevImage& image, int f)
{
    Request r{CmdCrossover, {}};
    const int addr = Entry(model::MemXo, f);
    // For example f 5 gives Data0 10 (output 2) and Data1 1 (its second filter); the three filter
    // bytes go into Data5..7.
    r.Data[0] = static_cast<uint8_t>(8 + f / 2);
    r.Data[1] = static_cast<uint8_t>(f % 2);
    CopyMem(image, addr, 3, r, 5);
    return r;
}

Request OutDelayRequest(const DevImage& image, int o)
{
    Request r{CmdOutDelay, {}};
    const int addr = Entry(model::MemDelay, o);
    r.Data[0] = static_cast<uint8_t>(8 + o);
    // This one mask byte is shared by every output and goes into each output's delay frame.
    r.Data[4] = MemAt(image, model::MemDelayBypMask);
    CopyMem(image, addr, 3, r, 5);
    return r;
}

Request OutCompressorRequest(const DevImage& image, int o, int part)
{
    CheckRange(part, 3);
    Request r{CmdOutCompressor, {}};
    const int addr = Entry(model::MemCmp, o);
    r.Data[0] = static_cast<uint8_t>(8 + o);
    // part changes only Data1; the same five bytes at MemCmp[o] go into Data3..7 whatever the
    // part.
    r.Data[1] = static_cast<uint8_t>(part);
    r.Data[2] = MemAt(image, model::MemCmpBypMask);
    CopyMem(image, addr, 5, r, 3);
    return r;
}

Request OutLimiterRequest(const DevImage& image, int o)
{
    Request r{CmdOutLimiter, {}};
    const int addr = Entry(model::MemLim, o);
    r.Data[0] = static_cast<uint8_t>(8 + o);
    r.Data[4] = MemAt(image, model::MemLimBypMask);
    CopyMem(image, addr, 3, r, 5);
    return r;
}

Request MixPointRequest(const DevImage& image, int k)
{
    Request r{CmdMixPoint, {}};
    r.Data[7] = MemAt(image, Entry(model::MemMix, k));
    // For example k 19 gives Data0 10 (output 2) and Data6 3 (input 3); Data7 holds the crosspoint
    // byte.
    r.Data[0] = static_cast<uint8_t>(8 + k / 8);
    r.Data[6] = static_cast<uint8_t>(k % 8);
    return r;
}

Request MicLineMaskRequest(const DevImage& image, int i)
{
    return InputMaskRequest(CmdMicLineMask, image, i, model::MemMicLineMask);
}

Request FbkOnMaskRequest(const DevImage& image, int i)
{
    return InputMaskRequest(CmdFbkOnMask, image, i, model::MemFbkOnMask);
}

Request FbkEqMaskRequest(const DevImage& image, int i)
{
    return InputMaskRequest(CmdFbkEqMask, image, i, model::MemFbkEqMask);
}

Request BalancedMaskRequest(const DevImage& image, int i)
{
    return InputMaskRequest(CmdBalancedMask, image, i, model::MemBalancedMask);
}

Request InputFilterRequest(const DevImage& image, int i)
{
    // The byte comes from a per-input address, but the frame keeps the mask layout: the input in
    // Data0 and the byte in Data7.
    return InputMaskRequest(CmdInputFilter, image, i, Entry(model::MemInFilt, i));
}

Request NoiseGateRequest(const DevImage& image, int i)
{
    Request r{CmdNoiseGate, {}};
    const int addr = Entry(model::MemNg, i);
    r.Data[0] = static_cast<uint8_t>(i);
    // The same gate-on byte goes out in every input's frame; the input's three gate bytes fill
    // Data5..7.
    r.Data[4] = MemAt(image, model::MemNgOn);
    CopyMem(image, addr, 3, r, 5);
    return r;
}

Request FbkDeviationRequest(const DevImage& image)
{
    return WithData7(CmdFbkDeviation, MemAt(image, model::MemFbkDev));
}
Request PhantomRequest(const DevImage& image)
{
    return WithData7(CmdPhantom, MemAt(image, model::MemPhantom));
}
Request AmActiveRequest(const DevImage& image)
{
    return WithData7(CmdAmActive, MemAt(image, model::MemAmActive));
}
Request AmModeRequest(const DevImage& image)
{
    return WithData7(CmdAmMode, MemAt(image, model::MemAmMode));
}
Request DuckPriorityRequest(const DevImage& image)
{
    return WithData7(CmdDuckPriority, MemAt(image, model::MemDuckPrio));
}
Request DuckHoldRequest(const DevImage& image)
{
    return WithData7(CmdDuckHold, MemAt(image, model::MemDuckHold));
}

Request AmNomTimesRequest(const DevImage& image)
{
    Request r{CmdAmNomTimes, {}};
    CopyMem(image, model::MemNomTime, 2, r, 6); // release, attack
    return r;
}

Request AmGainShareRequest(const DevImage& image)
{
    Request r{CmdAmGainShare, {}};
    // The level is the third stored byte but goes out first, in Data5, ahead of release and
    // attack.
    r.Data[5] = MemAt(image, model::MemGainShare + 2); // level
    CopyMem(image, model::MemGainShare, 2, r, 6);      // release, attack
    return r;
}

Request DuckTimesRequest(const DevImage& image)
{
    Request r{CmdDuckTimes, {}};
    CopyMem(image, model::MemDuckTime, 2, r, 6); // release, attack
    return r;
}

Request DuckLevelsRequest(const DevImage& image)
{
    // The wake-up threshold between the two bytes is never sent: Data7 stays 0.
    Request r{CmdDuckLevels, {}};
    r.Data[5] = MemAt(image, model::MemDuckAtten);
    r.Data[6] = MemAt(image, model::MemDuckThr);
    return r;
}

Request StereoMaskRequest(const DevImage& image)
{
    // There is no dedicated command here; the image byte is written with WriteMem1 at its offset
    // from DevAddrProgram.
    return WriteMem1Request(model::DevAddrProgram + model::MemStereoMask, MemAt(image, model::MemStereoMask));
}

Request PanelLockRequest(uint8_t lock)
{
    return WithData7(CmdPanelLock, lock);
}
Request SwitchMaskRequest(uint8_t mask)
{
    return WithData7(CmdSwitchMask, mask);
}
Request SwitchPresetRequest(uint8_t preset)
{
    return WithData7(CmdSwitchPreset, preset);
}
Request SwitchLinkRequest(uint8_t link)
{
    return WithData7(CmdSwitchLink, link);
}
Request ExtPriorityRequest(uint8_t priority)
{
    return WithData7(CmdExtPriority, priority);
}
Request ExtModeRequest(uint8_t mode)
{
    return WithData7(CmdExtMode, mode);
}
Request ExtSignalMaskRequest(uint8_t mask)
{
    return WithData7(CmdExtSignalMask, mask);
}

Request BulkBracketRequest(uint8_t phase)
{
    Request r{CmdBulkBracket, {}};
    r.Data[0] = phase;
    return r;
}

Request ReadMem8Request(int address)
{
    Request r = AddressRequest(CmdReadMem8, address);
    // Data2 carries the byte count the device should return.
    r.Data[2] = 8;
    return r;
}

Request ReadMem1Request(int address)
{
    return AddressRequest(CmdReadMem1, address);
}

Request WriteMem1Request(int address, uint8_t value)
{
    Request r = AddressRequest(CmdWriteMem1, address);
    // Data2 and Data3 stay zero; the value goes into Data4.
    r.Data[4] = value;
    return r;
}

Request WriteMem4Request(int address, const std::array<uint8_t, 4>& bytes)
{
    Request r = AddressRequest(CmdWriteMem4, address);
    // The four bytes fill Data2..5; Data6 and Data7 stay zero.
    for (int n = 0; n < 4; ++n)
        r.Data[2 + n] = bytes[n];
    return r;
}

Request RecallProgramRequest(uint8_t program)
{
    Request r{CmdRecallProgram, {}};
    r.Data[0] = program;
    return r;
}

Request NomTableRequest(const std::array<uint8_t, 8>& attenuation)
{
    // The eight attenuation bytes are the whole data field, in order.
    return Request{CmdNomTable, attenuation};
}

Request ProbeRequest(bool tcp)
{
    Request r{CmdProbe, {}};
    r.Data[1] = tcp ? 1 : 0;
    return r;
}

Request IdentifyRequest(bool comSearch)
{
    return WithData7(CmdIdentify, comSearch ? 1 : 0);
}

Request ReadNetRequest()
{
    return PlainRequest(CmdReadNet);
}

Request SetNetIdRequest(uint8_t id, bool first)
{
    Request r{CmdSetNet, {}};
    r.Data[0] = id;
    // Data6 marks the first of the item's two frames, and Data7 selects the item.
    r.Data[6] = first ? 1 : 0;
    r.Data[7] = 0; // item: RS-485 ID
    return r;
}

Request SetNetIpRequest(const std::array<uint8_t, 4>& ip, bool dhcp, bool first)
{
    Request r{CmdSetNet, {}};
    for (int n = 0; n < 4; ++n)
        r.Data[n] = ip[n];
    r.Data[4] = dhcp ? 1 : 0;
    r.Data[6] = first ? 1 : 0;
    r.Data[7] = 1; // item: IP address
    return r;
}

Request ReadUidRequest(uint8_t half)
{
    Request r{CmdReadUid, {}};
    r.Data[0] = half;
    return r;
}

Request ReadMacRequest()
{
    return PlainRequest(CmdReadMac);
}

Request ReadDevNameRequest(uint8_t offset)
{
    Request r{CmdReadDevName, {}};
    r.Data[1] = offset;
    return r;
}

Request SetupModeRequest(uint8_t automatic)
{
    Request r{CmdSetupMode, {}};
    r.Data[0] = automatic;
    return r;
}

Request PlainRequest(uint8_t cmd)
{
    return Request{cmd, {}};
}

} // namespace devlink
