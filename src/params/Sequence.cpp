// The runner of the several-frame changes.
#include "params/Sequence.h"

namespace params {

SetStatus SendSteps(int slot, int count, const std::function<devlink::Request(int step)>& makeStep)
{
    // A count of zero or less makes no step and returns Sent. Each step is built only after the
    // previous exchange succeeded, so makeStep may rely on what earlier steps stored.
    for (int step = 0; step < count; ++step) {
        if (SendRequest(slot, makeStep(step)) == SetStatus::Failed)
            return SetStatus::Failed;
    }
    return SetStatus::Sent;
}

SetStatus SendToTargets(int slot, const std::vector<int>& targets,
                        const std::function<devlink::Request(int target)>& copyOnto,
                        const std::function<void(int target)>& showTarget)
{
    return SendSteps(slot, static_cast<int>(targets.size()), [&](int step) {
        const int target = targets[static_cast<size_t>(step)];
        // copyOnto runs before showTarget, so the target is shown from the copy already in the
        // image. The request goes out only after both have run.
        const devlink::Request request = copyOnto(target);
        if (showTarget)
            showTarget(target);
        return request;
    });
}

} // namespace params
