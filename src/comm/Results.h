// Result codes of the communication objects. 0 is success; every other value
// is a failure, which is all the callers distinguish.
#pragma once

namespace comm {

enum Result : int {
    Ok = 0,
    NotInitialised = 1, // the object's init has not succeeded
    BadArgument = 2,    // connection number, frame length, address or port name out of range
    NotConnected = 3,   // no open connection under that number, or no open port
    OpenFailed = 4,     // connect refused or timed out; the port could not be opened or set up
    SendFailed = 5,     // the frame could not be written whole within the timeout
    Timeout = 6,        // no whole reply within the timeout
    LinkLost = 7,       // the peer closed the connection or the device went away
};

} // namespace comm
