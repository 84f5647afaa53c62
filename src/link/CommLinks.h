// The two communication objects of the run: the TCP object every TCP/IP slot
// talks through (connection number = slot) and the serial object of the one
// serial port. Created and initialised on first use with the system's values.
#pragma once

#include "comm/SerialLib.h"
#include "comm/TCPLib.h"

namespace devlink {

comm::TCPLib& TcpLink();
comm::SerialLib& SerialLink();

// The start-up initialisation of both objects. A failure shows "Wrong TCP
// initialization!" (title "TCPLibDemo") or "Wrong SerialLib initialization!"
// (title "SerialLibDemo"), critical icon, and returns false: the program ends.
bool InitCommLinks();

} // namespace devlink
