// Channel copies of inputs and outputs on the editor's controls.
#include "params/gui/ChannelCopyGui.h"

#include "editor/face/Editor.h"
#include "eq/windows/OutputPlot.h"
#include "link/CommandData.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/gui/ChannelLevelGui.h"
#include "params/gui/DelayGui.h"
#include "params/gui/DynamicsGui.h"
#include "params/gui/InputStripGui.h"
#include "params/gui/LinksGui.h"
#include "params/gui/QuietWrite.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <array>
#include <memory>

namespace params {

namespace {

using Step = std::function<SetStatus(editor::Editor& w)>;

// A step that copies controls and runs a setter of the destination; once the
// editor has closed nothing more is written to it and the copy ends.
PlanStep Through(editor::Editor& w, Step step)
{
    // The step has no store or request of its own; its last part runs a control setter. The editor
    // is held by reference, so a closed window yields Failed and the plan stops at this step.
    return {{}, {}, 0, [&w, step = std::move(step)] { return w.isOpen() ? step(w) : SetStatus::Failed; }};
}

// A bypass reached through its flipping setter: the destination's flag is
// pre-set to the opposite of the source's, and the toggle flips it back.
template <class Flags, class Toggle> Step Bypass(Flags& flags, int src, int dst, Toggle toggle)
{
    return [&flags, src, dst, toggle](editor::Editor& w) {
        // Source bypassed (1) sets the destination to 0, and the toggle flips it back to 1,
        // matching the source. The toggle therefore sends a frame even when both already matched.
        flags[dst] = flags[src] != 0 ? 0 : 1;
        return toggle(w, dst);
    };
}

// array points to a member of Controls, so one helper serves any slider row. It is resolved
// against the window when the step runs, so the source's position is read then, not when the plan
// is built.
template <class Set>
Step Slider(editor::Array<ui::Slider, 16> editor::Controls::*array, int src, int dst, Set set)
{
    return [=](editor::Editor& w) {
        // The destination is moved quietly, so the setter called next with dst is the one that
        // stores and sends.
        Quietly((w.*array)[dst], [&](ui::Slider* s) { s->setPosition((w.*array)[src]->position()); });
        return set(w, dst);
    };
}

template <class Set>
Step Check(editor::Array<QCheckBox, 16> editor::Controls::*array, int src, int dst, Set set)
{
    return [=](editor::Editor& w) {
        Quietly((w.*array)[dst], [&](QCheckBox* b) { b->setChecked((w.*array)[src]->isChecked()); });
        return set(w, dst);
    };
}

template <class Set>
Step List(editor::Array<QComboBox, 8> editor::Controls::*array, int src, int dst, Set set)
{
    return [=](editor::Editor& w) {
        // Only the selected index is copied, so both lists must hold their entries in the same
        // order.
        SelectQuietly((w.*array)[dst], (w.*array)[src]->currentIndex());
        return set(w, dst);
    };
}

// Image bytes that no control of the editor holds, copied as they are.
void CopyBytes(int slot, int from, int to, int count)
{
    // Copies inside one slot's image only and sends nothing; these bytes reach the processor only
    // in a later frame.
    auto& mem = model::DevMem[slot].Mem;
    std::copy_n(mem.begin() + from, count, mem.begin() + to);
}

SetStatus Run(int slot, FramePlan plan)
{
    return RunPlan(slot, model::DevMem[slot], model::DevRec[slot], plan).status;
}

} // namespace

FramePlan InputCopySteps(editor::Editor& w, int src, int dst)
{
    const int slot = w.slot();
    FramePlan plan;
    // Each step is one setter's frame, run in this order. A failed exchange stops the plan there,
    // so the later settings of dst keep their old values.
    plan.push_back(Through(w, Bypass(model::LevelByp[slot], src, dst, ToggleLevelBypass)));
    plan.push_back(Through(w, List(&editor::Controls::Combo5, src, dst, SetMicLine)));
    plan.push_back(Through(w, Slider(&editor::Controls::Slider1, src, dst, ApplyChannelGain)));
    plan.push_back(Through(w, Check(&editor::Controls::Check2, src, dst, SetPhase)));
    plan.push_back(Through(w, [=](editor::Editor& w) {
        Quietly(w.Check5[dst], [&](QCheckBox* b) { b->setChecked(w.Check5[src]->isChecked()); });
        // The three noise-gate bytes have no control here, so they are copied raw before the
        // enable setter runs.
        CopyBytes(slot, model::MemNg[src], model::MemNg[dst], 3);
        return SetNoiseGateEnable(w, dst);
    }));
    plan.push_back(Through(w, [=](editor::Editor& w) {
        Quietly(w.UpDown6[dst], [&](ui::UpDown* u) { u->setValue(w.UpDown6[src]->value()); });
        SelectQuietly(w.Combo9[dst], w.Combo9[src]->currentIndex());
        // The filter's one image byte is copied together with its up-down and list, before
        // SetInputFilter runs for dst.
        CopyBytes(slot, model::MemInFilt[src], model::MemInFilt[dst], 1);
        return SetInputFilter(w, dst);
    }));
    plan.push_back(Through(w, List(&editor::Controls::Combo4, src, dst, SetFeedbackOnOff)));
    plan.push_back(Through(w, List(&editor::Controls::Combo1, src, dst, SetFbkEqSelect)));
    // The equaliser set the source runs now, read from this device's own
    // Mic/Line record when the bands are copied: the Mic set or the Line set.
    auto set = std::make_shared<int>(0);
    // set is shared, so the three band steps below use the offset this step picks when it runs.
    // This step has no request: the mask byte is only stored here.
    plan.push_back({[=] {
                        *set = model::DevRec[slot].MicLine[src] == 0 ? model::MemMicSetOffset : 0;
                        CopyBytes(slot, model::MemEqInMask[src] + *set, model::MemEqInMask[dst] + *set, 1);
                    },
                    {}});
    for (int b = 0; b < 3; ++b)
        plan.push_back({[=] {
                            CopyBytes(slot, model::MemEqInBand[3 * src + b] + *set,
                                      model::MemEqInBand[3 * dst + b] + *set, 5);
                        },
                        [=] {
                            return devlink::InEqBandRequest(model::DevMem[slot], dst, b,
                                                            *set == model::MemMicSetOffset);
                        }});
    return plan;
}

SetStatus CopyInputChannel(editor::Editor& w, int src, int dst)
{
    // Only inputs 0..7 exist; anything else is refused before a control is touched.
    if (src < 0 || src > 7 || dst < 0 || dst > 7)
        return SetStatus::Refused;
    return Run(w.slot(), InputCopySteps(w, src, dst));
}

SetStatus CopyOutputChannel(editor::Editor& w, int src, int dst)
{
    if (src < 0 || src > 7 || dst < 0 || dst > 7)
        return SetStatus::Refused;
    const int slot = w.slot();
    using C = editor::Controls;
    FramePlan plan;
    // The shared rows (Slider1, Check2, LevelByp) hold outputs at 8..15, while the output-only
    // arrays use 0..7. Output 3 is Slider1[11] but CmpByp[3].
    plan.push_back(Through(w, Slider(&C::Slider1, 8 + src, 8 + dst, ApplyChannelGain)));
    plan.push_back(Through(w, Bypass(model::CmpByp[slot], src, dst, ToggleCompBypass)));
    // The five sliders first: each setter then fills in one byte of the block.
    plan.push_back(Through(w, [=](editor::Editor& w) {
        // All five compressor sliders move in this one step, so the threshold setter here and the
        // four setters after it each read the copied positions.
        for (auto slider : {&C::Slider400, &C::Slider401, &C::Slider402, &C::Slider403, &C::Slider404})
            Quietly((w.*slider)[dst], [&](ui::Slider* s) { s->setPosition((w.*slider)[src]->position()); });
        return SetCompThreshold(w, dst);
    }));
    // These steps move no control; they depend on the sliders copied in the previous step.
    for (auto set : {SetCompRatio, SetCompKnee, SetCompRelease, SetCompAttack})
        plan.push_back(Through(w, [=](editor::Editor& w) { return set(w, dst); }));
    plan.push_back(Through(w, Bypass(model::LimByp[slot], src, dst, ToggleLimiterBypass)));
    plan.push_back(Through(w, [=](editor::Editor& w) {
        // Same pattern as the compressor: all three limiter sliders first, then the threshold
        // setter and the two setters after it.
        for (auto slider : {&C::Slider4, &C::Slider5, &C::Slider6})
            Quietly((w.*slider)[dst], [&](ui::Slider* s) { s->setPosition((w.*slider)[src]->position()); });
        return SetLimiterThreshold(w, dst);
    }));
    for (auto set : {SetLimiterRelease, SetLimiterAttack})
        plan.push_back(Through(w, [=](editor::Editor& w) { return set(w, dst); }));
    for (int side = 0; side < 2; ++side)
        plan.push_back(Through(
            w, [=](editor::Editor& w) { return CopyCrossover(w, 2 * src + side, 2 * dst + side, true); }));
    for (int b = 0; b < 5; ++b)
        plan.push_back(
            Through(w, [=](editor::Editor& w) { return CopyEqBand(w, 5 * src + b, 5 * dst + b); }));
    plan.push_back(Through(w, Bypass(model::LevelByp[slot], 8 + src, 8 + dst, ToggleLevelBypass)));
    plan.push_back(Through(w, Check(&C::Check2, 8 + src, 8 + dst, SetPhase)));
    plan.push_back(Through(w, Bypass(model::DelayByp[slot], src, dst, ToggleDelayBypass)));
    plan.push_back(Through(w, [=](editor::Editor& w) {
        Quietly(w.UpDown2[dst], [&](ui::UpDown* u) { u->setValue(w.UpDown2[src]->value()); });
        Quietly(w.UpDown1[dst], [&](ui::UpDown* u) { u->setValue(w.UpDown1[src]->value()); });
        return SetDelay(w, dst);
    }));
    // The output's graph, channel 8 + dst, is redrawn only when every step went through.
    const SetStatus s = Run(slot, std::move(plan));
    if (Succeeded(s))
        eq::RedrawGraphOut(w, 8 + dst);
    return s;
}

} // namespace params
