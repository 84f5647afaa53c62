// One simulated processor: its 64 KiB memory, its identity and its answer to
// every command frame. Pure: no I/O, no clock, no threads; the transports
// (TcpServer, PtyBus) and the tests drive it.
#pragma once

#include "Frame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// The processor's address space as the editor uses it: device addresses, and
// (Mem...) offsets inside a program, where the working program and every
// program slot keep the same layout. Kept apart from the editor's memory map
// on purpose, so that the tests check the editor against a second description.
namespace addr {
constexpr int SwitchPreset = 16;
constexpr int DelayUnit = 17;
constexpr int ProgramNo = 18;
constexpr int ExtSignalMask = 21;
constexpr int ExtMode = 22;
constexpr int ExtPriority = 23;
constexpr int Dhcp = 28;
constexpr int PanelLock = 29;
constexpr int NickName = 32; // 16 characters
constexpr int SetupMode = 49;
constexpr int SwitchLink = 53;
constexpr int SwitchMasks = 54; // ten presets
constexpr int Program = 64;     // the working program, Mem(i) at 64 + i
constexpr int ProgramSize = 912;
constexpr int NomTable = 984;  // eight bytes
constexpr int SlotBase = 1024; // program slot p at 1024 + 912p, p = 0..9
constexpr int SlotCount = 10;
constexpr int MemProgramName = 432; // 16 characters
constexpr int MemStoredMark = 463;
constexpr std::uint8_t StoredMark = 85;
constexpr int slot(int p)
{
    return SlotBase + ProgramSize * p;
}
} // namespace addr

struct Identity {
    std::uint8_t fwMajor = 12; // sent as two decimal digits
    std::uint8_t fwMinor = 5;
    std::array<std::uint8_t, 3> dsp{1, 4, 2};
    std::uint8_t modelIndex = 0;
    std::array<std::uint8_t, 12> uid{0x56, 0x4D, 0x52, 0x00, 0x13, 0x37, 0x20, 0x26, 0x12, 0x14, 0x00, 0x01};
    std::array<std::uint8_t, 6> mac{0x02, 0x56, 0x4D, 0x00, 0x00, 0x01};
    std::array<std::uint8_t, 4> ip{127, 0, 0, 2};
    std::uint8_t rs485Id = 1;
    std::uint8_t deviceName[16] = {'V', 'e', 'l', 'm', 'o', 'r', 'a', ' ',
                                   '8', 'x', '8', ' ', 'D', 'S', 'P', ' '};
};

// What the external inputs are doing now (answered by the run-state query).
struct RunState {
    std::uint8_t externalInputs = 0;
    std::uint8_t extraProgram = 0;
};

// The whole address space, as a memory file keeps it between runs.
using Memory = std::array<std::uint8_t, 65536>;

// The release frames that a processor on a serial link never answers.
bool isSerialRelease(std::uint8_t command);

class Processor {
public:
    // A processor in its factory state: the default working program, empty
    // program slots, the start N.O.M table and the given identity.
    explicit Processor(const Identity& identity = {});

    // The reply to one frame, or nothing for a frame the processor ignores
    // (an unknown command). Replies echo the start, address and command.
    std::optional<Frame> handle(const Frame& request);

    std::uint8_t& at(int address) { return memory_[static_cast<std::uint16_t>(address)]; }
    std::uint8_t at(int address) const { return memory_[static_cast<std::uint16_t>(address)]; }
    std::array<std::uint8_t, addr::ProgramSize> workingProgram() const;
    std::array<std::uint8_t, addr::ProgramSize> slotProgram(int p) const;
    const Memory& memory() const { return memory_; }
    void setMemory(const Memory& memory) { memory_ = memory; }

    // Test set-up: put the working program into slot p (0..9) under a name,
    // as a store from the editor would, and set the nick name.
    void storeProgram(int p, const std::string& name);
    void setNickName(const std::string& name);
    std::string nickName() const;

    Identity identity;
    RunState runState;
    bool bracketOpen = false; // between the two bulk-bracket frames
    unsigned meterTicks = 0;  // advances with each meter or status query

private:
    bool writeSystemParameter(const Frame& request);
    bool writeChannelParameter(const Frame& request);
    void setNet(const Frame& request);
    void recall(int p);
    std::array<std::uint8_t, 8> meters(std::uint8_t command);
    std::array<std::uint8_t, 8> statusMasks();

    Memory memory_{};
};

} // namespace sim
