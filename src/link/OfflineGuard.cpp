// Refusal of device dialogs on a processor that is not connected.
#include "link/OfflineGuard.h"

#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "seams/Seams.h"

namespace devlink {

bool WillSend(int slot)
{
    return model::IsSlot(slot) && model::DeviceTable[slot].State == 1 && model::CommEnabled &&
           !model::TxInhibit;
}

bool RefuseWhenOffline(int slot, const QString& title)
{
    if (WillSend(slot))
        return false;
    ui::ShowMessage(QStringLiteral("The device is not connected: nothing was changed"), title,
                    ui::MsgIcon::Exclamation);
    return true;
}

} // namespace devlink
