/*
 * Lets a window close only while CommIdle is set; otherwise it shows an exclamation message and
 * refuses.
 */
#include "editor/face/MayClose.h"

#include "model/Flags.h"
#include "seams/Seams.h"

namespace editor {

bool MayCloseWindow()
{
    if (model::CommIdle)
        return true;
    ui::ShowMessage(QStringLiteral("Please wait the last requested operation to be accomplished"),
                    QStringLiteral("Close window"), ui::MsgIcon::Exclamation);
    return false;
}

} // namespace editor
