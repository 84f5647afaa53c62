// Connection-type names, the button caption and the connection-type switch.
#include "link/windows/DeviceWindows.h"

#include "comm/PortNames.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"

namespace devlink {

QString ConnectionTypeName(int type)
{
    switch (type) {
    case model::ConnUsb:
        return QStringLiteral("USB");
    case model::ConnRs485:
        return QStringLiteral("RS485");
    default:
        return QStringLiteral("TCP/IP");
    }
}

QString ConnectionButtonCaption(int type, int comPort)
{
    switch (type) {
    case model::ConnUsb:
        return "USB-" + comm::ComPortName(comPort);
    case model::ConnRs485:
        return "RS485-" + comm::ComPortName(comPort);
    default:
        return QStringLiteral("TCP/IP");
    }
}

bool SwitchConnection(int fromType, int toType)
{
    const QString question = "The selected project need a " + ConnectionTypeName(toType) +
                             " connection, do you want to switch from " + ConnectionTypeName(fromType) +
                             " to " + ConnectionTypeName(toType) + " mode?";
    if (ui::ShowMessage(question, "Load Project", ui::MsgIcon::None, ui::MsgButtons::YesNo) !=
        ui::MsgAnswer::Yes) {
        model::ToolbarBusy = false;
        return false;
    }
    model::CurConnType = int16_t(toType);
    model::InitCfg.ConnType = int16_t(toType);
    if (MainWindowSide* mainSide = MainSide())
        mainSide->SetConnectionCaption(ConnectionButtonCaption(toType, model::InitCfg.ComPort));
    return true;
}

} // namespace devlink
