// The main window's toolbar commands.
#include "app/FrmSelect.h"
#include "app/MDIFrmMain.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "link/ProjectFiles.h"
#include "link/windows/FrmDevice.h"
#include "link/windows/FrmScan.h"
#include "link/windows/FrmSetID.h"
#include "link/windows/FrmSetIP.h"
#include "link/windows/Frm_ID_IP.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"

namespace app {

void MDIFrmMain::Command1_Click(int index)
{
    if (model::ToolbarBusy)
        return;
    if (!model::CommIdle) {
        ui::ShowMessage("Please wait the last requested operation to be accomplished", "Exit",
                        ui::MsgIcon::Exclamation);
        return;
    }
    if (index < 0 || index >= CommandCount)
        return;
    const model::FlagGuard busy(model::ToolbarBusy, true);
    switch (index) {
    case LoadProjectCmd:
        LoadProjectCommand();
        break;
    case SaveProjectCmd:
        devlink::SaveProject();
        break;
    case AddDeviceCmd:
        AddDeviceCommand();
        break;
    case RemoveDeviceCmd:
        RemoveDeviceCommand();
        break;
    case ConnectAllCmd:
        ConnectAllCommand();
        break;
    case ConnectionCmd: {
        FrmSelect dialog(this);
        dialog.exec();
        break;
    }
    case ExitCmd:
        close();
        break;
    case IdIpCmd: {
        devlink::Frm_ID_IP dialog(this);
        dialog.exec();
        break;
    }
    case IpSearchCmd:
        IpSearchCommand();
        break;
    }
}

void MDIFrmMain::IpSearchCommand()
{
    {
        devlink::FrmScan dialog(this);
        dialog.exec();
    }
    bool shown = false;
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        if (model::ScanFound[slot]) {
            devlink::ShowDevice(slot);
            shown = true;
        }
    }
    if (shown)
        devlink::ArrangeDeviceWindows();
}

void MDIFrmMain::CloseAllPanels()
{
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        if (!model::DeviceTable[slot].Used || !devlink::DevPanel[slot])
            continue;
        const model::FlagGuard removing(model::RemovingDevices, true);
        devlink::DevPanel[slot]->close();
    }
}

namespace {

// The connection type a project file asks for, from its slot 0 record; a value
// the table does not know switches away from the current type.
int projectTypeFor(int current, int projectType)
{
    if (projectType == model::ConnUsb || projectType == model::ConnRs485 || projectType == model::ConnTcp)
        return projectType;
    return current == model::ConnTcp ? model::ConnRs485 : model::ConnTcp;
}

} // namespace

void MDIFrmMain::LoadProjectCommand()
{
    if (!devlink::LoadProject())
        return;
    const ui::BusyPointer busy(this);
    CloseAllPanels();
    const int projectType = projectTypeFor(model::CurConnType, model::ProjectTable[0].ConnType);
    if (projectType != model::CurConnType && !devlink::SwitchConnection(model::CurConnType, projectType))
        return;
    model::DeviceTable = model::ProjectTable;
    keptImage_.fill(false); // the devices of the last run are gone from the table
    ReopenPanels();
}

void MDIFrmMain::AddDeviceCommand()
{
    // A slot filled again in this run saves its new device's image at exit,
    // also where it held a device of another type kept from the last run.
    if (model::CurConnType == model::ConnUsb) {
        devlink::AddDeviceRecord(0);
        keptImage_[0] = false;
        devlink::ShowDevice(0);
        SetAddDeviceEnabled(false);
        return;
    }
    bool dialogOK = false;
    int dialogSlot = 0;
    if (model::CurConnType == model::ConnRs485) {
        devlink::FrmSetID dialog(this);
        dialog.exec();
        dialogOK = dialog.DialogOK;
        dialogSlot = dialog.DialogSlot;
    } else {
        devlink::FrmSetIP dialog(this);
        dialog.exec();
        dialogOK = dialog.DialogOK;
        dialogSlot = dialog.DialogSlot;
    }
    if (!dialogOK)
        return;
    if (!model::DeviceTable[dialogSlot].Used) {
        devlink::AddDeviceRecord(dialogSlot);
        keptImage_[dialogSlot] = false;
        devlink::ShowDevice(dialogSlot);
    }
    devlink::ArrangeDeviceWindows();
}

void MDIFrmMain::RemoveDeviceCommand()
{
    if (ui::ShowMessage("              Are you sure?", "Remove device(s)", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    const ui::BusyPointer busy(this);
    CloseAllPanels();
    // Devices of another connection type have no panel: they go too, so the
    // table empties and the connection type can be chosen again. A panel that
    // refused to close (its editor is open) keeps its device.
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        if (devlink::DevPanel[slot])
            continue;
        if (model::DeviceTable[slot].Used)
            devlink::ClearDevice(slot);
        keptImage_[slot] = false;
    }
}

void MDIFrmMain::ConnectAllCommand()
{
    // Only devices of the project's connection type are connected: the others
    // have no panel and no link of this type to reach them by.
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        model::NotFound[slot] = false;
        const model::DeviceEntry& entry = model::DeviceTable[slot];
        if (entry.Used && entry.ConnType == model::CurConnType)
            devlink::ConnectDevice(slot);
    }
    QString lines;
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        if (!model::NotFound[slot])
            continue;
        const model::DeviceEntry& entry = model::DeviceTable[slot];
        switch (model::CurConnType) {
        case model::ConnUsb:
            lines += model::TitleText + " USB";
            break;
        case model::ConnRs485:
            lines += model::TitleText + " ID:" + QString::number(entry.ID);
            break;
        default:
            lines += " IP:" + entry.IPText;
            break;
        }
        lines += "\r\n";
    }
    if (!lines.isEmpty())
        ui::ShowMessage("The following devices are not found\r\n" + lines, "Connect All",
                        ui::MsgIcon::Information);
}

} // namespace app
