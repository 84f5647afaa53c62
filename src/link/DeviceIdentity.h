// What a processor told about itself at connect, per slot: versions, unique
// id, MAC address, network identity and the program number in use.
#pragma once

#include "model/DeviceTable.h"

#include <QString>
#include <array>
#include <cstdint>

namespace devlink {

// One value per slot (model::PerSlot holds several per slot).
template <class T> using SlotArray = std::array<T, model::SlotCount>;

extern SlotArray<QString> FwVersion;  // "12.5": major.minor
extern SlotArray<QString> DspVersion; // three parts joined by "."
extern SlotArray<QString> DevUID;     // 24 upper-case hex digits
extern SlotArray<QString> DevMAC;     // six two-digit hex parts joined by "."

// The network identity as the processor reports it.
extern SlotArray<std::array<int16_t, 4>> NetIP; // octet 0 is the leftmost
extern SlotArray<int16_t> NetID;                // RS-485 ID
extern SlotArray<int16_t> NetDHCP;              // DHCP flag 0/1

// The program number in use, 0..9 (6..9 are the extra programs 0..3).
extern SlotArray<int16_t> PresetNo;

} // namespace devlink
