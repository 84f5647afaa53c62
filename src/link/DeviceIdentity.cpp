// The per-slot identity tables and their start values.
#include "link/DeviceIdentity.h"

#include "model/Reset.h"

namespace devlink {

SlotArray<QString> FwVersion;
SlotArray<QString> DspVersion;
SlotArray<QString> DevUID;
SlotArray<QString> DevMAC;
SlotArray<std::array<int16_t, 4>> NetIP{};
SlotArray<int16_t> NetID{};
SlotArray<int16_t> NetDHCP{};
SlotArray<int16_t> PresetNo{};

namespace {
const model::ResetHook hook([] {
    FwVersion = {};
    DspVersion = {};
    DevUID = {};
    DevMAC = {};
    NetIP = {};
    NetID = {};
    NetDHCP = {};
    PresetNo = {};
});
} // namespace

} // namespace devlink
