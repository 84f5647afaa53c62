// The editor's buttons that open windows of the device link: "Version" and
// "Setup". The buttons of the other windows are wired by their own families.
#include "editor/FrmCtrl.h"

#include "link/windows/FrmVersion.h"
#include "link/windows/FrmWallPanel.h"
#include "model/Flags.h"

#include <QPushButton>

namespace editor {

void FrmCtrl::ConnectLaunchers()
{
    connect(Command17, &QPushButton::clicked, this, &FrmCtrl::Command17_Click);
    connect(Command11, &QPushButton::clicked, this, &FrmCtrl::Command11_Click);
}

void FrmCtrl::Command17_Click()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    devlink::FrmVersion dialog(this);
    dialog.exec();
}

void FrmCtrl::Command11_Click()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    devlink::FrmWallPanel dialog(this);
    dialog.exec();
}

} // namespace editor
