// The reset of the shared run-time flags.
#include "model/Flags.h"

#include "model/Reset.h"

namespace model {
namespace {
const ResetHook hook([] { Flags = {}; });
} // namespace
} // namespace model
