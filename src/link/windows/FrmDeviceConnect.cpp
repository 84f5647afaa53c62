// The device panel's Connect and Disconnect, and SearchConnection, its own
// way of opening the link to a device.
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/Connect.h"
#include "link/windows/EditorRegistry.h"
#include "link/windows/MainWindowSide.h"
#include "link/windows/FrmDevice.h"
#include "link/ModRxTx.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"

namespace devlink {
namespace {

// Progress maximum of the panel's Connect: 912 / 8 + 32 + 14.
constexpr int PanelProgressMaximum = 160;

} // namespace

void FrmDevice::Label1_Click()
{
    if (model::ToolbarBusy)
        return;
    const model::FlagGuard ctrlBusy(model::CtrlBusy, true);
    const model::FlagGuard toolbarBusy(model::ToolbarBusy, true);
    model::PanelDev = int16_t(slot_);
    if (EditorIsOpen(slot_))
        return;
    const ui::BusyPointer busy(this);
    if (model::DeviceTable[slot_].State == 1)
        Disconnect();
    else
        Connect();
}

void FrmDevice::Disconnect()
{
    if (ui::ShowMessage("               Are you sure?", "Disconnect device", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    model::DeviceEntry& entry = model::DeviceTable[slot_];
    if (model::SerialLinkInUse()) {
        if (SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
            return;
        entry.State = 0;
    } else {
        const ui::BusyPointer busy(MainSide() ? MainSide()->PointerWindow() : nullptr);
        if (TcpLink().TcpIsConnected(slot_)) {
            if (SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
                return;
            TcpLink().TcpDisconnect(slot_);
        }
        entry.State = 0;
    }
    UpdatePanel();
}

void FrmDevice::Connect()
{
    StartProgress(PanelProgressMaximum);
    if (!OpenDeviceLink(slot_, PanelOpen)) {
        HideProgress();
        return;
    }
    const bool read = ReadConnectedDevice(slot_) && !model::CommFail;
    if (read)
        ui::Pause(50);
    HideProgress();
    model::DeviceTable[slot_].State = read ? 1 : 0;
    model::DevOffline[slot_] = false;
    UpdatePanel();
}

// Releases a connected device whose panel is being closed. On a serial link
// the frame's result does not matter; on TCP/IP the connection is closed
// even when the frame failed: the slot is cleared afterwards, so nothing may stay open under its
// number (the exit would otherwise release a device the project no longer has).
void FrmDevice::ReleaseDevice()
{
    model::DeviceEntry& entry = model::DeviceTable[slot_];
    if (model::SerialLinkInUse()) {
        SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0);
    } else if (TcpLink().TcpIsConnected(slot_)) {
        SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0);
        TcpLink().TcpDisconnect(slot_);
    }
    entry.State = 0;
}

} // namespace devlink
