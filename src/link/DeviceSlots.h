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

} // namespace devlink
