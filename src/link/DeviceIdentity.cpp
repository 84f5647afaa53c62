// The per-slot identity tables and their start values.
#include "link/DeviceIdentity.h"

#include "model/Reset.h"

namespace devlink {

PerSlot<QString> FwVersion;
PerSlot<QString> DspVersion;
PerSlot<QString> DevUID;
PerSlot<QString> DevMAC;
PerSlot<std::array<int16_t, 4>> NetIP{};
PerSlot<int16_t> NetID{};
PerSlot<int16_t> NetDHCP{};
PerSlot<int16_t> PresetNo{};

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
