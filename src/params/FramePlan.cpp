// The runner of multi-frame changes.
#include "params/FramePlan.h"

namespace params {

PlanResult RunPlan(int slot, model::DevImage& image, model::DevRecord& record, const FramePlan& plan)
{
    PlanResult result;
    for (const PlanStep& step : plan) {
        // Copies are taken before apply runs, so a failed frame can put both back.
        const model::DevImage imageBefore = image;
        const model::DevRecord recordBefore = record;
        if (step.apply)
            step.apply();
        // The frame is built only after apply, so it carries the bytes apply just wrote.
        if (step.request && SendRequest(slot, step.request()) == SetStatus::Failed) {
            image = imageBefore;
            record = recordBefore;
            result.status = SetStatus::Failed;
            return result;
        }
        // A failed send restores nothing, and done is not raised, so done names the failed step.
        if (step.send && step.send() == SetStatus::Failed) {
            result.status = SetStatus::Failed;
            return result;
        }
        ++result.done;
    }
    return result;
}

bool Completed(const FramePlan& plan, const PlanResult& result, int tag)
{
    // Only steps below done are searched, so the failed step never counts; any step carrying the
    // tag is enough.
    for (int n = 0; n < result.done && n < static_cast<int>(plan.size()); ++n)
        if (plan[n].tag == tag)
            return true;
    return false;
}

void Append(FramePlan& plan, FramePlan more)
{
    for (PlanStep& step : more)
        plan.push_back(std::move(step));
}

} // namespace params
