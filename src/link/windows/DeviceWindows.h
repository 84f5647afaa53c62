// The project's connection type as the windows show it: its name, the caption
// of the toolbar's connection-type button, and the question that switches the
// type for a project being loaded. Includes the panels and the main window's
// side, which every user of these needs too.
#pragma once

#include "link/windows/DevicePanels.h"
#include "link/windows/MainWindowSide.h"

#include <QString>

namespace devlink {

// "USB", "RS485" or "TCP/IP" for a connection type (any other value is TCP/IP).
QString ConnectionTypeName(int type);

// Caption of the connection-type button: "USB-COM3", "RS485-COM3" or "TCP/IP".
QString ConnectionButtonCaption(int type, int comPort);

// Asks whether to switch to the connection type of a project being loaded.
// Yes: the type becomes current (init.cfg is not written); No: the toolbar is
// free again (the caller's pointer guard restores the pointer).
bool SwitchConnection(int fromType, int toType);

} // namespace devlink
