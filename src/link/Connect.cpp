// The link open and the whole connect of one slot.
#include "link/Connect.h"

#include "comm/PortNames.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/ConnectFrames.h"
#include "link/ConnectView.h"
#include "link/ModRxTx.h"
#include "link/ReadAllFromDevice.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Reset.h"
#include "seams/Seams.h"

namespace devlink {

// Shared by the TCP and serial opens; the reset hook below puts it back to its defaults.
LinkOpenState LinkOpen;

namespace {

const model::ResetHook hook([] { LinkOpen = {}; });

constexpr int ConnectTimeoutMs = 200;

void Advance(int slot)
{
    if (ConnectView* panel = ConnectViewOf(slot))
        panel->AdvanceProgress();
}

void Tell(const LinkOpenPolicy& policy, const QString& why)
{
    if (policy.tellUser)
        ui::ShowMessage(why, "Connect", ui::MsgIcon::Exclamation);
}

bool OpenTcpLink(int slot, const LinkOpenPolicy& policy)
{
    model::DeviceEntry& entry = model::DeviceTable[slot];
    // Closes any earlier connection of this slot so that the connect starts fresh.
    ConnIP = entry.IPText;
    model::TxInhibit = false;
    model::CommEnabled = true;
    comm::TCPLib& tcp = TcpLink();
    if (tcp.TcpIsConnected(slot))
        tcp.TcpDisconnect(slot);
    const QString notFound = "IP address: " + ConnIP + " not found";
    if (tcp.TcpConnect(slot, ConnIP, comm::ProcessorTcpPort, ConnectTimeoutMs) != 0) {
        Advance(slot);
        Tell(policy, notFound);
        entry.State = 0;
        return false;
    }
    entry.State = 1; // the frame sender sends only to a connected slot
    if (!Ask(slot, ProbeRequest(true))) {
        Tell(policy, notFound);
        entry.State = 0;
        return false;
    }
    // The frame address of a TCP/IP slot is the slot itself, because the connection number equals
    // the slot.
    model::DevId[slot] = slot;
    Advance(slot);
    return true;
}

// Two attempts, the policy's pause between them.
bool OpenPort(const QString& port, const LinkOpenPolicy& policy)
{
    comm::SerialLib& serial = SerialLink();
    if (serial.SerialOpen(port, SerialBaud) == 0)
        return true;
    // The pause applies only when it is positive, so ConnectAllOpen retries the port at once.
    if (policy.reopenPauseMs > 0)
        ui::Pause(policy.reopenPauseMs);
    return serial.SerialOpen(port, SerialBaud) == 0;
}

bool OpenSerialLink(int slot, const LinkOpenPolicy& policy)
{
    model::DeviceEntry& entry = model::DeviceTable[slot];
    SerialDevID = model::CurConnType == model::ConnUsb ? 0 : entry.ID;
    model::TxInhibit = false;
    model::CommEnabled = true;
    if (SerialLink().SerialIsOpen())
        SerialLink().SerialClose();
    model::PortName = comm::ComPortName(model::InitCfg.ComPort);
    if (!OpenPort(model::PortName, policy)) {
        PortOpen = false;
        Tell(policy, "COM not found");
        return false;
    }
    PortOpen = true;
    entry.State = 1; // so that the probe may be sent
    // The probe carries the address the slot already has; further probes
    // forgive a device that missed one.
    bool answered = false;
    // Stops at the first answer. Each attempt advances the progress bar, so a silent device costs
    // serialProbes steps.
    for (int attempt = 0; attempt < policy.serialProbes && !answered; ++attempt) {
        answered = SendCheckFrame(slot, CmdProbe, 0, 0, 0, 0, 0, 0);
        Advance(slot);
    }
    if (!answered) {
        PortOpen = false;
        Tell(policy, "Devices disconnected");
        entry.State = 0;
        return false;
    }
    model::DevId[slot] = SerialDevID;
    return true;
}

} // namespace

bool OpenDeviceLink(int slot, const LinkOpenPolicy& policy)
{
    if (!model::IsSlot(slot))
        return false;
    Advance(slot);
    return model::SerialLinkInUse() ? OpenSerialLink(slot, policy) : OpenTcpLink(slot, policy);
}

bool ReadConnectedDevice(int slot)
{
    if (!model::IsSlot(slot))
        return false;
    DeviceReadout readout = CurrentReadout(slot);
    // The device name is read in two frames, at offsets 0 and 8.
    for (uint8_t offset : {0, 8}) {
        if (!Ask(slot, ReadDevNameRequest(offset)))
            return false;
        Advance(slot);
    }
    // One ReadMem8 per eight image bytes; image offset a is read from device address
    // DevAddrOfMem(a).
    for (int a = 0; a < model::DevImage::ProgramSize; a += 8) {
        const auto bytes = Ask(slot, ReadMem8Request(model::DevAddrOfMem(a)));
        if (!bytes)
            return false;
        // The bytes land in the readout copy and not in the slot. Any failure returns before
        // TakeOver, so the slot keeps what it held.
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
    // A slot already connected skips the open and the reads and is only displayed below.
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
        // OpenDeviceLink left State at 1, so a failed read must put it back to 0; DevOffline is
        // cleared in both cases.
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
