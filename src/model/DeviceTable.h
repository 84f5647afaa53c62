// The device table: one entry per device slot of the open project, the frame
// address of each slot and the two-digit text of an RS-485 ID.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace model {

// Slots 0..64; the messages speak of 64 devices but all 65 slots can be filled.
inline constexpr int SlotCount = 65;

// Connection types of a project.
inline constexpr int16_t ConnUsb = 0;
inline constexpr int16_t ConnRs485 = 1;
inline constexpr int16_t ConnTcp = 2;

// Whether a connection type's link is serial (USB or RS-485) rather than TCP/IP.
inline constexpr bool IsSerialType(int type)
{
    return type == ConnUsb || type == ConnRs485;
}

// True when slot names a device slot 0..64.
constexpr bool IsSlot(int slot)
{
    return slot >= 0 && slot < SlotCount;
}

struct DeviceEntry {
    std::array<uint8_t, 4> IP{}; // octet 0 is the leftmost of the dotted address
    QString IPText = "0.0.0.0";
    int16_t ID = 255;  // RS-485 ID 1..64; 0 on USB; 255 on TCP/IP
    int16_t State = 0; // 1 connected, 0 not connected
    int16_t ConnType = ConnTcp;
    bool Used = false;
    float WinLeft = 0; // device panel position in twips
    float WinTop = 0;
    QString Name = "no-name"; // nick name

    bool operator==(const DeviceEntry&) const = default;
};

using DeviceList = std::array<DeviceEntry, SlotCount>;

// The devices of the open project.
extern DeviceList DeviceTable;

// Per slot the address byte every frame to the slot carries. Wider than a
// byte on purpose: the frame sender refuses a value outside 0..255.
extern std::array<int, SlotCount> DevId;

// "0" and the digits below 10, else the digits: "01", "10", "255".
QString FormatId(int n);

} // namespace model
