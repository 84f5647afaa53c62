// The per-slot editor records.
#include "model/DevRecord.h"

#include "model/Reset.h"

namespace model {

std::array<DevRecord, SlotCount> DevRec;

namespace {
const ResetHook hook([] { DevRec = {}; });
} // namespace

} // namespace model
