// The connect-time exchange over the frame sender.
#include "link/ConnectFrames.h"

#include "link/ModRxTx.h"

#include <algorithm>

namespace devlink {

std::optional<FrameData> Ask(int slot, const Request& request)
{
    if (SendFrame(slot, request) != 0)
        return std::nullopt;
    FrameData reply;
    std::copy_n(RxBuf.begin() + 4, reply.size(), reply.begin());
    return reply;
}

} // namespace devlink
