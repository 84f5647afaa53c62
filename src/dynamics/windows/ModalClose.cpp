// The closing rule of the dynamics windows.
#include "dynamics/windows/ModalClose.h"

#include "model/Flags.h"
#include "seams/Seams.h"

namespace dynamics {

bool ModalMayClose()
{
    if (!model::CommIdle) {
        ui::ShowMessage(QStringLiteral("Please wait the last requested operation to be accomplished"),
                        QStringLiteral("Close window"), ui::MsgIcon::Exclamation);
        return false;
    }
    model::CommIdle = true;
    return true;
}

} // namespace dynamics
