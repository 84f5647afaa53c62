// Dialogs that send settings to a processor refuse to act on one that would
// not receive them, instead of storing values it never took and closing as if
// it had.
#pragma once

#include <QString>

namespace devlink {

// True when the frame sender would really send to the slot: the device is
// connected, a link has been opened in this run and sending is not inhibited.
bool WillSend(int slot);

// When the slot would not receive frames: tells the user under `title` and
// returns true. Otherwise returns false and shows nothing.
bool RefuseWhenOffline(int slot, const QString& title);

} // namespace devlink
