// The device-table operations behind the toolbar and the add dialogs.
#include "link/DeviceSlots.h"

#include "link/FactoryPreset.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"

#include <QStringList>
#include <algorithm>

namespace devlink {

using model::DeviceTable;

void ClearDeviceTable()
{
    // Only the table entries are reset; per-slot arrays such as DevId and DevMem keep their
    // values.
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
    // The first unused entry wins. For example, with slots 0 and 1 used and slot 2 free, the
    // result is 2. A full table gives NoFreeSlot (255), which is outside the slot range, so
    // AddDeviceRecord ignores it.
    return free == DeviceTable.end() ? NoFreeSlot : int16_t(free - DeviceTable.begin());
}

bool IpInTable()
{
    return std::any_of(DeviceTable.begin(), DeviceTable.end(), [](const model::DeviceEntry& entry) {
        // Each stored octet (0..255) is compared with the int16 value in CurIP, so a CurIP part
        // outside 0..255 never matches.
        return entry.Used && std::equal(entry.IP.begin(), entry.IP.end(), model::CurIP.begin(),
                                        [](uint8_t octet, int16_t wanted) { return octet == wanted; });
    });
}

bool IdInTable()
{
    return std::any_of(DeviceTable.begin(), DeviceTable.end(), [](const model::DeviceEntry& entry) {
        // Unused entries are skipped, so a cleared entry with ID 0 never counts as a match.
        return entry.Used && entry.ID == model::CurRS485ID;
    });
}

void AddDeviceRecord(int slot)
{
    if (!model::IsSlot(slot))
        return;
    model::DeviceEntry& entry = DeviceTable[slot];
    // The connection type decides both the entry's ID and the frame address in DevId: USB gives 0
    // and 0, RS-485 gives CurRS485ID for both, and any other type is stored as TCP/IP with ID 255
    // and the slot itself as the address.
    switch (model::CurConnType) {
    case model::ConnUsb:
        entry.ConnType = model::ConnUsb;
        entry.ID = 0;
        model::DevId[slot] = 0;
        break;
    case model::ConnRs485:
        entry.ID = model::CurRS485ID;
        entry.ConnType = model::ConnRs485;
        model::DevId[slot] = model::CurRS485ID;
        break;
    default: {
        entry.ID = 255;
        QStringList octets;
        for (int k = 0; k < 4; ++k) {
            entry.IP[k] = uint8_t(model::CurIP[k]);
            octets << QString::number(entry.IP[k]);
        }
        entry.IPText = octets.join('.');
        entry.ConnType = model::ConnTcp;
        model::DevId[slot] = slot;
        break;
    }
    }
    // The factory preset touches only the image and record, so the entry fields set after it stand
    // as written.
    LoadFactoryPreset(slot);
    entry.State = 0;
    entry.Used = true;
    entry.WinLeft = 0;
    entry.WinTop = 0;
    entry.Name = QStringLiteral("no-name");
}

} // namespace devlink
