// A change that takes several frames, as a list of steps run in order: each
// step writes its bytes into the image and the record and then sends the
// frame that carries them. The run stops at the first failed exchange on
// either link and leaves the image and the record as the processor has them.
#pragma once

#include "link/CommandData.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "params/FlagMask.h" // MaskOf, which the plans' masks are built with
#include "params/SetStatus.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace params {

struct PlanStep {
    // Writes the step's values; runs just before its frame (or alone, for a
    // step without a frame, once every earlier frame has succeeded).
    std::function<void()> apply;
    // The frame, built after `apply` from what it wrote; empty: no frame.
    std::function<devlink::Request()> request;
    // Names the step for the caller, which decorates what was done (0: unnamed).
    int tag = 0;
    // A step that sends through another setter (a channel copy inside a
    // pairing): runs after `apply`; Failed ends the run. The image stays as
    // that setter left it, since its own frames that went out are kept.
    std::function<SetStatus()> send = nullptr;
};

using FramePlan = std::vector<PlanStep>;

struct PlanResult {
    SetStatus status = SetStatus::Sent;
    int done = 0; // steps completed; on a failure, the failed step's index
};

// Runs the steps for the slot. A failed frame puts the image and the record
// back as they were before its step and ends the run, so that neither holds a
// value the processor did not take; the later steps do not run.
PlanResult RunPlan(int slot, model::DevImage& image, model::DevRecord& record, const FramePlan& plan);

// True when the step named `tag` ran to its end.
bool Completed(const FramePlan& plan, const PlanResult& result, int tag);

// Appends the steps of `more` to `plan`.
void Append(FramePlan& plan, FramePlan more);

} // namespace params
