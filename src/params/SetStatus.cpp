// The one place a setter puts its request on the wire.
#include "params/SetStatus.h"

#include "link/ModRxTx.h"

namespace params {

SetStatus SendRequest(int slot, const devlink::Request& request)
{
    return devlink::SendFrame(slot, request) < 0 ? SetStatus::Failed : SetStatus::Sent;
}

} // namespace params
