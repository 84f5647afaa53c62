// The stereo-pair setter as a plan of frames.
#include "params/StereoPairs.h"

#include "link/Commands.h"
#include "model/MemoryMap.h"
#include "params/InputStrip.h"

#include <stdexcept>

namespace params {

// Box k sets bit k, and only entries 0..3 are read: pairs 0 and 2 ticked give 0b0101 = 5.
uint8_t StereoMask(const PairRow& boxes)
{
    uint8_t mask = 0;
    for (int k = 0; k < 4; ++k)
        if (boxes[k])
            mask = static_cast<uint8_t>(mask | 1u << k);
    return mask;
}

FramePlan StereoLinkPlan(model::DevImage& image, model::DevRecord& record, PairRow& stereoLinkIn,
                         NameRow& names, int k, const PairRow& boxes, FramePlan copySteps, bool levelFrame)
{
    if (k < 0 || k > 3)
        throw std::out_of_range("pair index out of range");
    FramePlan plan;
    const uint8_t mask = StereoMask(boxes);
    plan.push_back({[&image, mask] { image.Mem[model::MemStereoMask] = mask; },
                    [&image] { return devlink::StereoMaskRequest(image); }});
    const bool linked = boxes[k];
    // linked is captured when the plan is built, so the flag takes the box's state at that moment
    // even if the box changes before this step runs.
    plan.push_back({[&stereoLinkIn, k, linked] { stereoLinkIn[k] = linked; }, {}, StereoMaskSent});
    // An unticked pair ends after the flag: its right input keeps its settings and names.
    if (!linked)
        return plan;
    Append(plan, std::move(copySteps));
    // Input 2k is the left of pair k, so the right input left + 1 takes the left's balanced
    // switch: pair 2 gives left 4 and sets input 5.
    const int left = 2 * k;
    Append(plan, BalancedPlan(image, record, left + 1, record.Balanced[left] != 0, levelFrame));
    Append(plan, PairNamesPlan(image, names, stereoLinkIn, k));
    return plan;
}

} // namespace params
