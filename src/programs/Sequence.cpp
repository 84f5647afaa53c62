// The run of frames and the progress guard.
#include "programs/Sequence.h"

#include "params/Sequence.h"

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
    // The params runner owns the stopping rule; making step k means that
    // steps 0..k-1 have succeeded.
    const auto done = [&](int step) {
        if (afterEach)
            afterEach(std::size_t(step));
    };
    const params::SetStatus status = params::SendSteps(slot, int(requests.size()), [&](int step) {
        if (step > 0)
            done(step - 1);
        return requests[std::size_t(step)];
    });
    if (!params::Succeeded(status))
        return false;
    if (!requests.empty())
        done(int(requests.size()) - 1);
    return true;
}

} // namespace programs
