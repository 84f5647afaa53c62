// Stereo input pairs: pair k is input 2k (left) and input 2k + 1 (right).
// Linking a pair sends the pair mask, copies the left input to the right one,
// copies its balanced switch and names the two inputs "-L" and "-R".
#pragma once

#include "params/ChannelNames.h"
#include "params/FramePlan.h"

namespace params {

enum StereoStep {
    StereoMaskSent = 200, // the pair mask went out: StereoLinkIn follows the box
};

// The whole pair mask from the four "Stereo Mode" boxes.
uint8_t StereoMask(const PairRow& boxes);

// Applies the "Stereo Mode" boxes for pair k: the mask frame, then, when
// pair k is ticked, `copySteps` (the copy of input 2k to input 2k + 1), the
// left input's balanced switch onto the right one (with its level frame unless
// `levelFrame` is false) and the pair's names. StereoLinkIn(k) changes only
// once the mask frame succeeded; a failure ends the pairing there, with the
// image as the processor has it. The caller then locks or frees the pair's
// Mic/Line lists by StereoLinkIn(k), whatever the result.
FramePlan StereoLinkPlan(model::DevImage& image, model::DevRecord& record, PairRow& stereoLinkIn,
                         NameRow& names, int k, const PairRow& boxes, FramePlan copySteps,
                         bool levelFrame = true);

} // namespace params
