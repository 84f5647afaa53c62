// The run of frames and the progress guard.
#include "programs/Sequence.h"

#include "params/SetStatus.h"

namespace programs {

ProgressRun::ProgressRun(ProgressView* view, int maximum) : view_(view)
{
    if (view_)
        view_->StartProgress(maximum);
}

ProgressRun::~ProgressRun()
{
    if (view_)
        view_->HideProgress();
}

void ProgressRun::Step()
{
    if (view_)
        view_->AdvanceProgress();
}

bool SendAll(int slot, std::span<const devlink::Request> requests,
             const std::function<void(std::size_t)>& afterEach)
{
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (!params::Succeeded(params::SendRequest(slot, requests[k])))
            return false;
        if (afterEach)
            afterEach(k);
    }
    return true;
}

} // namespace programs
