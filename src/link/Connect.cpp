// The link open and the whole connect of one slot.
#include "link/Connect.h"

#include "link/ConnectFrames.h"
#include "link/ConnectView.h"
#include "link/CommLinks.h"
#include "link/ModRxTx.h"
#include "link/Speaker.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Reset.h"
#include "comm/Settings.h"
#include "seams/Seams.h"

namespace devlink {

int16_t SerialDevID = 0;
QString ConnIP;
bool PortOpen = false;

namespace {

const model::ResetHook hook([] {
    SerialDevID = 0;
    ConnIP.clear();
    PortOpen = false;
});

constexpr int BaudRate = 57600;
constexpr int ConnectTimeoutMs = 200;

void Advance(int slot)
{
    if (ConnectView* panel = ConnectViewOf(slot))
        panel->AdvanceProgress();
}

bool OpenTcpLink(int slot)
{
    model::DeviceEntry& entry = model::DeviceTable[slot];
    ConnIP = entry.IPText;
    model::TxInhibit = false;
    model::CommEnabled = true;
    comm::TCPLib& tcp = TcpLink();
    if (tcp.TcpIsConnected(slot))
        tcp.TcpDisconnect(slot);
    if (tcp.TcpConnect(slot, ConnIP, comm::ProcessorTcpPort, ConnectTimeoutMs) != 0) {
        entry.State = 0;
        return false;
    }
    entry.State = 1; // the frame sender sends only to a connected slot
    if (!Ask(slot, ProbeRequest(true))) {
        entry.State = 0;
        return false;
    }
    entry.State = 1;
    model::DevId[slot] = slot;
    Advance(slot);
    return true;
}

bool OpenSerialLink(int slot)
{
    model::DeviceEntry& entry = model::DeviceTable[slot];
    SerialDevID = model::CurConnType == model::ConnUsb ? 0 : entry.ID;
    model::TxInhibit = false;
    model::CommEnabled = true;
    comm::SerialLib& serial = SerialLink();
    if (serial.SerialIsOpen())
        serial.SerialClose();
    const QString port = QStringLiteral("COM%1").arg(model::InitCfg.ComPort);
    if (serial.SerialOpen(port, BaudRate) != 0 && serial.SerialOpen(port, BaudRate) != 0) {
        PortOpen = false;
        return false;
    }
    PortOpen = true;
    entry.State = 1;
    // The probe carries the address the slot already has; a second probe
    // forgives a device that missed the first.
    bool answered = SendCheckFrame(slot, CmdProbe, 0, 0, 0, 0, 0, 0);
    Advance(slot);
    if (!answered) {
        answered = SendCheckFrame(slot, CmdProbe, 0, 0, 0, 0, 0, 0);
        Advance(slot);
    }
    if (!answered) {
        PortOpen = false;
        entry.State = 0;
        return false;
    }
    entry.State = 1;
    model::DevId[slot] = SerialDevID;
    return true;
}

} // namespace

bool OpenDeviceLink(int slot)
{
    if (!model::IsSlot(slot))
        return false;
    Advance(slot);
    const bool serial = model::CurConnType == model::ConnUsb || model::CurConnType == model::ConnRs485;
    return serial ? OpenSerialLink(slot) : OpenTcpLink(slot);
}

bool ReadConnectedDevice(int slot)
{
    if (!model::IsSlot(slot))
        return false;
    DeviceReadout readout = CurrentReadout(slot);
    for (uint8_t offset : {0, 8}) {
        if (!Ask(slot, ReadDevNameRequest(offset)))
            return false;
        Advance(slot);
    }
    for (int a = 0; a < model::DevImage::ProgramSize; a += 8) {
        const auto bytes = Ask(slot, ReadMem8Request(model::DevAddrOfMem(a)));
        if (!bytes)
            return false;
        std::copy(bytes->begin(), bytes->end(), readout.image.Mem.begin() + a);
        Advance(slot);
    }
    if (!ReadAllInto(slot, readout))
        return false;
    TakeOver(slot, readout);
    return true;
}

void ConnectDevice(int slot)
{
    if (!model::IsSlot(slot))
        return;
    model::DeviceEntry& entry = model::DeviceTable[slot];
    ConnectView* panel = ConnectViewOf(slot);
    if (entry.State != 1) {
        if (panel)
            panel->StartProgress(ConnectProgressMaximum);
        if (!OpenDeviceLink(slot)) {
            if (panel) {
                panel->RestorePointer();
                panel->HideProgress();
            }
            model::NotFound[slot] = true;
            return;
        }
        const bool read = ReadConnectedDevice(slot);
        if (read)
            ui::Pause(50);
        entry.State = read ? 1 : 0;
        model::DevOffline[slot] = false;
        model::NotFound[slot] = !read;
    }
    if (panel) {
        panel->ShowConnectionState(entry.State == 1, ConnectionCaption(slot, entry.State == 1));
        panel->HideProgress();
        panel->RestorePointer();
    }
}

} // namespace devlink
