// Parameter commands: where each data byte lands in the processor's memory.
// The working program's byte Mem(i) is at address 64 + i, so a frame writes
// exactly the bytes the editor keeps in its image.
#include "Processor.h"
#include "link/Commands.h"

namespace sim {
namespace {

constexpr int mem(int i)
{
    return addr::Program + i;
}

// Commands that copy data bytes to fixed addresses: {command, data index, address}.
struct Placement {
    std::uint8_t command;
    int data;
    int address;
};

using namespace devlink;
// The ducker levels frame's Data7 is always 0 and is deliberately not stored:
// nothing writes the wake-up threshold byte.
constexpr Placement SystemPlacements[] = {
    {CmdFbkDeviation, 7, mem(431)},
    {CmdPhantom, 7, mem(430)},
    {CmdPanelLock, 7, addr::PanelLock},
    {CmdAmActive, 7, mem(889)},
    {CmdAmMode, 7, mem(890)},
    {CmdAmNomTimes, 6, mem(891)},
    {CmdAmNomTimes, 7, mem(892)},
    {CmdAmGainShare, 5, mem(895)},
    {CmdAmGainShare, 6, mem(893)},
    {CmdAmGainShare, 7, mem(894)},
    {CmdDuckPriority, 7, mem(898)},
    {CmdDuckHold, 7, mem(899)},
    {CmdDuckTimes, 6, mem(900)},
    {CmdDuckTimes, 7, mem(901)},
    {CmdDuckLevels, 5, mem(904)},
    {CmdDuckLevels, 6, mem(902)},
    {CmdSwitchPreset, 7, addr::SwitchPreset},
    {CmdSwitchLink, 7, addr::SwitchLink},
    {CmdExtPriority, 7, addr::ExtPriority},
    {CmdExtMode, 7, addr::ExtMode},
    {CmdExtSignalMask, 7, addr::ExtSignalMask},
    {CmdMicLineMask, 7, mem(425)},
    {CmdFbkOnMask, 7, mem(426)},
    {CmdFbkEqMask, 7, mem(468)},
    {CmdBalancedMask, 7, mem(471)},
};

} // namespace

bool Processor::writeSystemParameter(const Frame& f)
{
    const std::uint8_t cmd = commandOf(f);
    if (cmd == CmdSwitchMask) {
        // The mask belongs to the switch preset selected now.
        const int preset = at(addr::SwitchPreset);
        if (preset < 10)
            at(addr::SwitchMasks + preset) = dataOf(f, 7);
        return true;
    }
    bool known = false;
    for (const auto& p : SystemPlacements) {
        if (p.command == cmd) {
            at(p.address) = dataOf(f, p.data);
            known = true;
        }
    }
    return known;
}

bool Processor::writeChannelParameter(const Frame& f)
{
    const std::uint8_t cmd = commandOf(f);
    const int ch = dataOf(f, 0);
    const bool input = ch < 8;
    const int i = ch;     // input 0..7
    const int o = ch - 8; // output 0..7
    const bool output = ch >= 8 && ch < 16;
    const auto put = [&](int memIndex, int data) { at(mem(memIndex)) = dataOf(f, data); };
    const auto putRun = [&](int memIndex, int firstData, int count) {
        for (int k = 0; k < count; ++k)
            put(memIndex + k, firstData + k);
    };

    switch (cmd) {
    case CmdChannelLevel:
        if (!input && !output)
            return true;
        put(input ? 448 : 449, 4);
        put(input ? 427 : 428, 5);
        put(input ? 424 : 429, 6);
        [[fallthrough]];
    case CmdGain:
        if (input) {
            put(472 + i, 3);
            put(i, 7);
        } else if (output) {
            put(455 + o, 3);
            put(59 + 52 * o, 7);
        }
        return true;
    case CmdMaster:
        if (ch == 0 || ch == 8) {
            put(464 + ch / 4, 6);
            put(465 + ch / 4, 7);
        }
        return true;
    case CmdEqBand: {
        const int band = dataOf(f, 1);
        if (output && band < 5) {
            putRun(19 + 52 * o + 5 * band, 3, 5);
            put(58 + 52 * o, 2);
        } else if (input && band < 3) {
            // The band belongs to the set of the input's present Mic/Line mode.
            const int set = (at(mem(425)) >> i & 1) ? 0 : 16;
            putRun(480 + 32 * i + set + 5 * band, 3, 5);
            put(495 + 32 * i + set, 2);
        }
        return true;
    }
    case CmdCrossover:
        if (output && dataOf(f, 1) < 2)
            putRun(44 + 52 * o + 3 * dataOf(f, 1), 5, 3);
        return true;
    case CmdOutDelay:
        if (output) {
            put(450, 4);
            putRun(16 + 52 * o, 5, 3);
        }
        return true;
    case CmdOutCompressor:
        if (output) {
            put(451, 2);
            putRun(50 + 52 * o, 3, 5);
        }
        return true;
    case CmdOutLimiter:
        if (output) {
            put(452, 4);
            putRun(55 + 52 * o, 5, 3);
        }
        return true;
    case CmdMixPoint:
        if (output && dataOf(f, 6) < 8)
            put(8 + 52 * o + dataOf(f, 6), 7);
        return true;
    case CmdInputFilter:
        if (input)
            put(743 + 8 * i, 7);
        return true;
    case CmdNoiseGate:
        if (input) {
            put(888, 4);
            putRun(864 + 3 * i, 5, 3);
        }
        return true;
    default:
        return false;
    }
}

} // namespace sim
