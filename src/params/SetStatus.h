// What a parameter setter did, so that its caller knows whether to go on
// with redraws, link propagation and "on success" decorations.
#pragma once

#include "link/CommandData.h"

namespace params {

enum class SetStatus {
    Sent,    // the exchange succeeded, or nothing needed sending (offline, TxInhibit)
    Refused, // the value was refused: nothing stored, nothing sent
    Failed,  // the exchange failed, on a serial link as on TCP/IP
};

// True when a caller may go on with what follows a successful change.
inline bool Succeeded(SetStatus s)
{
    return s == SetStatus::Sent;
}

// Sends one request to the slot through the frame sender and says whether it
// failed. A serial failure never sets CommError, so the sender's own
// LastCallFailed() decides, never CommError.
SetStatus SendRequest(int slot, const devlink::Request& request);

} // namespace params
