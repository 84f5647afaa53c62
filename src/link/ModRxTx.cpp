// Frame sender, probe sender, serial opener and reply clearing.
#include "link/ModRxTx.h"

#include "comm/PortNames.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/DeviceViews.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "seams/Seams.h"

namespace devlink {

std::array<uint8_t, FrameLength> FrameBuf{};
std::array<uint8_t, 913> RxBuf{};

namespace {

const model::ResetHook hook([] {
    FrameBuf = {};
    RxBuf = {};
});

// Third argument of both exchanges: discard stale input before sending.
constexpr bool DrainStale = true;

bool Guarded(int slot)
{
    return model::DeviceTable[slot].State == 0 || !model::CommEnabled || model::TxInhibit;
}

using Exchange = std::array<uint8_t, FrameLength>;

Exchange BuildFrame(uint8_t id, uint8_t cmd, const FrameData& data)
{
    FrameBuf = {0xF0,    0x46,    id,      cmd,     data[0], data[1], data[2],
                data[3], data[4], data[5], data[6], data[7], 0xF7};
    return FrameBuf;
}

void TakeReply(const Exchange& exchange)
{
    std::copy(exchange.begin(), exchange.end(), RxBuf.begin());
}

// The IP text of the device named by the frame address; on TCP/IP that is the
// slot itself. An address outside the table falls back to the slot.
const QString& IpTextFor(int slot)
{
    const int id = model::DevId[slot];
    return model::DeviceTable[model::IsSlot(id) ? id : slot].IPText;
}

void ShowTcpDisconnected(int slot)
{
    ui::ShowMessage("Device @ IP:" + IpTextFor(slot) + " will be disconnected", "Communication problem",
                    ui::MsgIcon::Information, ui::MsgButtons::Ok);
}

// The panel follows the slot's State: "Connect" in black and the offline caption.
void ShowPanelNotConnected(int slot)
{
    if (PanelOfflineView* panel = PanelOfflineViewOf(slot))
        panel->ShowOffline(OfflineCaption(slot));
}

void OfflineSteps(int slot)
{
    ShowPanelNotConnected(slot);
    model::DevOffline[slot] = true;
    model::CommIdle = true;
    CloseEditorLater(slot);
}

// A failed serial exchange or port open. The exchange has ended all the same:
// TxDone goes back to True, or the meter poll of every other processor on the
// same bus would skip its ticks until some later frame succeeded.
int SerialFailure(int slot)
{
    model::CommFail = true;
    if (model::AutoOffline) {
        model::DeviceTable[slot].State = 0;
        ui::ShowMessage(" The system will be close the communication with this device",
                        "Communication problem", ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
        OfflineSteps(slot);
    }
    model::TxDone = true;
    return -1;
}

// A failed TCP/IP exchange; `withMessage` is false for an error inside the
// sender itself, which takes the slot offline without a word.
int TcpFailure(int slot, bool withMessage)
{
    if (withMessage) {
        ShowTcpDisconnected(slot);
        model::CommError = true;
        model::DeviceTable[slot].State = 0;
    }
    model::TxDone = true;
    model::CommFail = true;
    if (model::AutoOffline) {
        model::CommError = true;
        model::DeviceTable[slot].State = 0;
        OfflineSteps(slot);
    } else if (model::DeviceTable[slot].State == 0) {
        // Before the first editor the slot is only marked not connected; its
        // panel says so, so that its next click is a Connect.
        ShowPanelNotConnected(slot);
    }
    return -1;
}

int SendSerial(int slot, uint8_t cmd, Exchange& exchange)
{
    if (!OpenSerialPort(comm::ComPortName(model::InitCfg.ComPort)))
        return SerialFailure(slot);
    const ExchangeArgs args = ExchangeArgsFor(cmd, true);
    const int result =
        SerialLink().SerialSendReceive(exchange, args.timeoutMs, DrainStale, args.noReply, args.count);
    if (args.noReply) {
        // The release frames: nothing comes back, and nothing is examined.
        model::TxDone = true;
        return 0;
    }
    if (result != 0)
        return SerialFailure(slot);
    TakeReply(exchange);
    model::TxDone = true;
    return 0;
}

int SendTcp(int slot, uint8_t id, uint8_t cmd, Exchange& exchange)
{
    const ExchangeArgs args = ExchangeArgsFor(cmd, false);
    if (TcpLink().TcpSendReceive(id, exchange, args.timeoutMs, DrainStale, false) != 0)
        return TcpFailure(slot, true);
    TakeReply(exchange);
    model::TxDone = true;
    return 0;
}

} // namespace

ExchangeArgs ExchangeArgsFor(uint8_t CMD, bool serialLink)
{
    constexpr int Slow = 10000;
    constexpr int Normal = 3000;
    if (!serialLink)
        return {(CMD == CmdDisconnect || CMD == CmdRecallProgram) ? Slow : Normal, false, 0};
    switch (CMD) {
    case CmdReadMem8:
    case CmdDisconnect:
    case CmdRecallProgram:
        return {Slow, false, 0};
    case CmdExitSerial:
    case CmdExitSerialAlias:
        return {500, true, 0};
    case CmdProbe:
        return {400, false, 5};
    default:
        return {Normal, false, 0};
    }
}

int SendFrame(int slot, uint8_t CMD, uint8_t Data0, uint8_t Data1, uint8_t Data2, uint8_t Data3,
              uint8_t Data4, uint8_t Data5, uint8_t Data6, uint8_t Data7)
{
    model::CommError = false;
    model::CommFail = false;
    if (!model::IsSlot(slot)) {
        // No slot to take offline: the failure is only reported to the caller.
        model::CommFail = true;
        return -1;
    }
    if (Guarded(slot))
        return 0;
    model::TxDone = false;
    const int id = model::DevId[slot];
    if (id < 0 || id > 255)
        return model::SerialLinkInUse() ? SerialFailure(slot) : TcpFailure(slot, false);
    Exchange exchange =
        BuildFrame(static_cast<uint8_t>(id), CMD, {Data0, Data1, Data2, Data3, Data4, Data5, Data6, Data7});
    return model::SerialLinkInUse() ? SendSerial(slot, CMD, exchange)
                                    : SendTcp(slot, static_cast<uint8_t>(id), CMD, exchange);
}

int SendFrame(int slot, const Request& request)
{
    const FrameData& d = request.Data;
    return SendFrame(slot, request.Cmd, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

bool LastCallFailed()
{
    return model::CommFail;
}

bool SendCheckFrame(int slot, uint8_t CMD, uint8_t Data0, uint8_t Data1, uint8_t Data2, uint8_t Data3,
                    uint8_t Data4, uint8_t Data5)
{
    if (!model::IsSlot(slot) || Guarded(slot))
        return false;
    const int id = model::DevId[slot];
    if (id < 0 || id > 255)
        return false;
    Exchange exchange =
        BuildFrame(static_cast<uint8_t>(id), CMD, {Data0, Data1, Data2, Data3, Data4, Data5, 0, 0});
    int result;
    if (model::SerialLinkInUse()) {
        const bool probe = CMD == CmdProbe;
        result =
            SerialLink().SerialSendReceive(exchange, probe ? 250 : 600, DrainStale, false, probe ? 5 : 1);
        if (result != 0)
            return false;
    } else {
        result = TcpLink().TcpSendReceive(id, exchange, 3000, DrainStale, false);
        if (result != 0) {
            ShowTcpDisconnected(slot);
            model::TxDone = true;
            return false;
        }
    }
    TakeReply(exchange);
    return RxBuf[4] == 0x46;
}

bool OpenSerialPort(const QString& name)
{
    comm::SerialLib& serial = SerialLink();
    return serial.SerialIsOpen() || serial.SerialOpen(name, SerialBaud) == 0;
}

void ClearRxData(int slot)
{
    if (model::IsSlot(slot) && model::DeviceTable[slot].State == 0)
        std::fill(RxBuf.begin() + 4, RxBuf.begin() + 12, uint8_t{0});
}

QString ConnectionCaption(int slot, bool online)
{
    const model::DeviceEntry& entry = model::DeviceTable[model::IsSlot(slot) ? slot : 0];
    const QString state = online ? QStringLiteral(" - Online") : QStringLiteral(" - Offline");
    switch (model::CurConnType) {
    case model::ConnUsb:
        return " USB -" + model::TitleText + state;
    case model::ConnRs485:
        return " RS485 - ID:" + model::FormatId(entry.ID) + state;
    default:
        return " IP:" + entry.IPText + state;
    }
}

QString OfflineCaption(int slot)
{
    return ConnectionCaption(slot, false);
}

} // namespace devlink
