// One exchange of the connect-time reads: the request goes out through the
// frame sender and the reply's eight data bytes come back.
#pragma once

#include "link/CommandData.h"

#include <optional>

namespace devlink {

// Reply bytes 4..11, or nothing when the exchange failed.
std::optional<FrameData> Ask(int slot, const Request& request);

} // namespace devlink
