// Clearing, searching and filling the slots of the device table.
#pragma once

#include <cstdint>

namespace devlink {

// Slot number FindFreeSlot gives when all 65 slots hold a device.
inline constexpr int16_t NoFreeSlot = 255;

// Every slot, or one slot, to the cleared entry. Nothing else of the slot (its
// frame address, program image or windows) is touched.
void ClearDeviceTable();
void ClearDevice(int slot);

// The lowest slot that holds no device; NoFreeSlot when there is none.
int16_t FindFreeSlot();

// True when a used slot holds the address CurIP, or the RS-485 ID CurRS485ID.
bool IpInTable();
bool IdInTable();

// Fills the slot for the project's connection type (ID and frame address,
// on TCP/IP the address CurIP), resets its program image to the factory
// program and leaves it not connected with the default nick name.
void AddDeviceRecord(int slot);

} // namespace devlink
