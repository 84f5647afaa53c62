// The per-slot registry of device panels as the connect code sees them.
#include "link/ConnectView.h"

#include "model/DeviceTable.h"
#include "model/Reset.h"

#include <array>

namespace devlink {

namespace {
std::array<ConnectView*, model::SlotCount> views{};
const model::ResetHook hook([] { views.fill(nullptr); });
} // namespace

ConnectView* ConnectViewOf(int slot)
{
    return model::IsSlot(slot) ? views[slot] : nullptr;
}

void SetConnectView(int slot, ConnectView* view)
{
    if (model::IsSlot(slot))
        views[slot] = view;
}

} // namespace devlink
