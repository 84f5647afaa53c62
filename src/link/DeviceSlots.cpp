// The device-table operations behind the toolbar and the add dialogs.
#include "link/DeviceSlots.h"

#include "model/DeviceTable.h"
#include "model/Globals.h"

#include <algorithm>

namespace devlink {

using model::DeviceTable;

void ClearDeviceTable()
{
    DeviceTable.fill(model::DeviceEntry{});
}

void ClearDevice(int slot)
{
    if (model::IsSlot(slot))
        DeviceTable[slot] = model::DeviceEntry{};
}

int16_t FindFreeSlot()
{
    const auto free = std::find_if(DeviceTable.begin(), DeviceTable.end(),
                                   [](const model::DeviceEntry& entry) { return !entry.Used; });
    return free == DeviceTable.end() ? NoFreeSlot : int16_t(free - DeviceTable.begin());
}

bool IpInTable()
{
    return std::any_of(DeviceTable.begin(), DeviceTable.end(), [](const model::DeviceEntry& entry) {
        return entry.Used && std::equal(entry.IP.begin(), entry.IP.end(), model::CurIP.begin(),
                                        [](uint8_t octet, int16_t wanted) { return octet == wanted; });
    });
}

bool IdInTable()
{
    return std::any_of(DeviceTable.begin(), DeviceTable.end(), [](const model::DeviceEntry& entry) {
        return entry.Used && entry.ID == model::CurRS485ID;
    });
}

} // namespace devlink
