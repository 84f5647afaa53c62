// The device panel's Connect and Disconnect, and SearchConnection, its own
// way of opening the link to a device.
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/Connect.h"
#include "link/windows/DeviceWindows.h"
#include "link/windows/FrmDevice.h"
#include "link/ModRxTx.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"

namespace devlink {
namespace {

// Progress maximum of the panel's Connect: 912 / 8 + 32 + 14.
constexpr int PanelProgressMaximum = 160;
constexpr int ProbeAttempts = 4;

void advance(int slot)
{
    if (ConnectView* view = ConnectViewOf(slot))
        view->AdvanceProgress();
}

bool searchSerial(int slot)
{
    model::DeviceEntry& entry = model::DeviceTable[slot];
    SerialDevID = model::CurConnType == model::ConnUsb ? 0 : entry.ID;
    model::TxInhibit = false;
    model::CommEnabled = true;
    if (SerialLink().SerialIsOpen())
        SerialLink().SerialClose();
    const QString portName = "COM" + QString::number(model::InitCfg.ComPort);
    model::PortName = portName;
    if (SerialLink().SerialOpen(portName, 57600) != 0) {
        ui::Pause(50);
        if (SerialLink().SerialOpen(portName, 57600) != 0) {
            PortOpen = false;
            ui::ShowMessage("COM not found", "Connect", ui::MsgIcon::Exclamation);
            return false;
        }
    }
    PortOpen = true;
    entry.State = 1; // so that the probe may be sent
    bool answered = false;
    for (int attempt = 0; attempt < ProbeAttempts && !answered; ++attempt) {
        answered = SendCheckFrame(slot, CmdProbe, 0, 0, 0, 0, 0, 0);
        advance(slot);
    }
    if (!answered) {
        PortOpen = false;
        ui::ShowMessage("Devices disconnected", "Connect", ui::MsgIcon::Exclamation);
        entry.State = 0;
        return false;
    }
    model::DevId[slot] = SerialDevID;
    return true;
}

bool searchTcp(int slot)
{
    model::DeviceEntry& entry = model::DeviceTable[slot];
    ConnIP = entry.IPText;
    const QString& address = ConnIP;
    model::TxInhibit = false;
    model::CommEnabled = true;
    if (TcpLink().TcpIsConnected(slot))
        TcpLink().TcpDisconnect(slot);
    const QString notFound = "IP address: " + address + " not found";
    if (TcpLink().TcpConnect(slot, address, comm::ProcessorTcpPort, 200) != 0) {
        advance(slot);
        ui::ShowMessage(notFound, "Connect", ui::MsgIcon::Exclamation);
        entry.State = 0;
        return false;
    }
    entry.State = 1;
    if (SendFrame(slot, CmdProbe, 0, 1, 0, 0, 0, 0, 0, 0) != 0) {
        ui::ShowMessage(notFound, "Connect", ui::MsgIcon::Exclamation);
        entry.State = 0;
        return false;
    }
    entry.State = 1;
    model::DevId[slot] = slot;
    advance(slot);
    return true;
}

} // namespace

bool SearchConnection(int slot)
{
    if (!model::IsSlot(slot))
        return false;
    advance(slot);
    if (model::CurConnType == model::ConnUsb || model::CurConnType == model::ConnRs485)
        return searchSerial(slot);
    return searchTcp(slot);
}

void FrmDevice::Label1_Click()
{
    if (model::ToolbarBusy)
        return;
    const model::FlagGuard ctrlBusy(model::CtrlBusy, true);
    const model::FlagGuard toolbarBusy(model::ToolbarBusy, true);
    model::PanelDev = int16_t(slot_);
    if (model::EditorOpen[slot_])
        return;
    setCursor(Qt::BusyCursor);
    if (model::DeviceTable[slot_].State == 1)
        Disconnect();
    else
        Connect();
    unsetCursor();
    if (MainSide())
        MainSide()->SetBusyPointer(false);
}

void FrmDevice::Disconnect()
{
    if (ui::ShowMessage("               Are you sure?", "Disconnect device", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    model::DeviceEntry& entry = model::DeviceTable[slot_];
    if (model::CurConnType == model::ConnUsb || model::CurConnType == model::ConnRs485) {
        if (SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
            return;
        entry.State = 0;
    } else {
        if (MainSide())
            MainSide()->SetBusyPointer(true);
        if (TcpLink().TcpIsConnected(slot_)) {
            if (SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
                return;
            TcpLink().TcpDisconnect(slot_);
        }
        entry.State = 0;
        if (MainSide())
            MainSide()->SetBusyPointer(false);
    }
    UpdatePanel();
}

void FrmDevice::Connect()
{
    StartProgress(PanelProgressMaximum);
    if (!SearchConnection(slot_)) {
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
    if (model::CurConnType == model::ConnUsb || model::CurConnType == model::ConnRs485) {
        SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0);
    } else if (TcpLink().TcpIsConnected(slot_)) {
        SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0);
        TcpLink().TcpDisconnect(slot_);
    }
    entry.State = 0;
}

} // namespace devlink
