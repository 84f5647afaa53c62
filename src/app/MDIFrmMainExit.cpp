// The main window's close: the question, the state of the last run written to
// start.ini and startBf.ini, one release frame per link, and the end.
#include "app/MDIFrmMain.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/DataFiles.h"
#include "link/ModRxTx.h"
#include "link/windows/FrmDevice.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"

#include <QCloseEvent>

namespace app {

void MDIFrmMain::closeEvent(QCloseEvent* event)
{
    if (!MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    if (ProgramEnd())
        ProgramEnd()();
}

bool MDIFrmMain::MDIForm_QueryUnload()
{
    if (!model::CommIdle) {
        ui::ShowMessage("Please wait the last requested operation to be accomplished", "Exit",
                        ui::MsgIcon::Exclamation);
        model::CtrlBusy = false;
        return false;
    }
    if (ui::ShowMessage("               Are you sure ? ", "Exit", ui::MsgIcon::None, ui::MsgButtons::YesNo,
                        1) != ui::MsgAnswer::Yes)
        return false;
    const ui::BusyPointer busy(this);
    SaveLastRun();
    ReleaseDevices();
    Timer7->stop();
    return true;
}

void MDIFrmMain::SaveLastRun()
{
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        model::DeviceEntry& entry = model::DeviceTable[slot];
        if (!entry.Used)
            continue;
        // A device of another connection type has no panel and keeps its place.
        if (devlink::DevPanel[slot]) {
            const QPointF place = devlink::DevPanel[slot]->PositionTwips();
            entry.WinLeft = float(place.x());
            entry.WinTop = float(place.y());
        }
        if (entry.ConnType != model::ConnTcp)
            entry.IP.fill(uint8_t(model::InitCfg.ComPort));
    }
    QStringList failed;
    if (!devlink::WriteStartIni(model::DeviceTable))
        failed << devlink::StartIniName;
    for (int slot = 0; slot < model::SlotCount; ++slot)
        if (!keptImage_[slot])
            model::DevMemStore[slot] = model::DevMem[slot];
    if (!devlink::WriteStartBf(model::DevMemStore))
        failed << devlink::StartBfName;
    if (!failed.isEmpty())
        ui::ShowMessage("The state of this run could not be saved in " + failed.join(" and ") + ".", "Exit",
                        ui::MsgIcon::Exclamation);
}

// One release frame per link: the USB device, the first connected device of
// an RS-485 bus, every open TCP connection. A failed frame ends the releasing.
void MDIFrmMain::ReleaseDevices()
{
    bool sent = false;
    switch (model::CurConnType) {
    case model::ConnUsb:
        if (model::DeviceTable[0].State == 1) {
            if (devlink::SendFrame(0, devlink::CmdExitSerial, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
                return;
            sent = true;
        }
        break;
    case model::ConnRs485:
        for (int slot = 0; slot < model::SlotCount; ++slot) {
            if (model::DeviceTable[slot].State != 1)
                continue;
            if (devlink::SendFrame(slot, devlink::CmdExitSerial, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
                return;
            sent = true;
            break;
        }
        break;
    case model::ConnTcp:
        for (int slot = 0; slot < model::SlotCount; ++slot) {
            if (!devlink::TcpLink().TcpIsConnected(slot))
                continue;
            if (devlink::SendFrame(slot, devlink::CmdExitTcp, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
                return;
            sent = true;
        }
        break;
    default:
        break;
    }
    if (sent)
        ui::Pause(3000);
}

} // namespace app
