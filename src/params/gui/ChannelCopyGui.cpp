// Channel copies of inputs and outputs on the editor's controls.
#include "params/gui/ChannelCopyGui.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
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

using Step = std::function<SetStatus(editor::FrmCtrl& w)>;
using Setter = SetStatus (*)(int);

// A step that copies controls and runs a setter of the destination; once the
// editor has closed nothing more is written to it and the copy ends.
PlanStep Through(Step step)
{
    return {{}, {}, 0, [step = std::move(step)] {
                editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
                return w && w->isOpen() ? step(*w) : SetStatus::Failed;
            }};
}

// A bypass reached through its flipping setter: the destination's flag is
// pre-set to the opposite of the source's, and the toggle flips it back.
template <class Flags, class Toggle> Step Bypass(Flags& flags, int src, int dst, Toggle toggle)
{
    return [&flags, src, dst, toggle](editor::FrmCtrl& w) {
        flags[dst] = flags[src] != 0 ? 0 : 1;
        if constexpr (std::is_invocable_v<Toggle, int>)
            return toggle(dst);
        else
            return toggle(w, dst);
    };
}

Step Slider(editor::Array<ui::Slider, 16> editor::Controls::*array, int src, int dst, SetStatus (*set)(int))
{
    return [=](editor::FrmCtrl& w) {
        Quietly((w.*array)[dst], [&](ui::Slider* s) { s->setPosition((w.*array)[src]->position()); });
        return set(dst);
    };
}

Step Check(editor::Array<QCheckBox, 16> editor::Controls::*array, int src, int dst, SetStatus (*set)(int))
{
    return [=](editor::FrmCtrl& w) {
        Quietly((w.*array)[dst], [&](QCheckBox* b) { b->setChecked((w.*array)[src]->isChecked()); });
        return set(dst);
    };
}

Step List(editor::Array<QComboBox, 8> editor::Controls::*array, int src, int dst, SetStatus (*set)(int))
{
    return [=](editor::FrmCtrl& w) {
        SelectQuietly((w.*array)[dst], (w.*array)[src]->currentIndex());
        return set(dst);
    };
}

// Image bytes that no control of the editor holds, copied as they are.
void CopyBytes(int from, int to, int count)
{
    auto& mem = model::DevMem[model::CurDev].Mem;
    std::copy_n(mem.begin() + from, count, mem.begin() + to);
}

SetStatus Run(FramePlan plan)
{
    const int slot = model::CurDev;
    return RunPlan(slot, model::DevMem[slot], model::DevRec[slot], plan).status;
}

} // namespace

FramePlan InputCopySteps(int src, int dst)
{
    const int slot = model::CurDev;
    FramePlan plan;
    plan.push_back(Through(Bypass(model::LevelByp[slot], src, dst, ToggleLevelBypass)));
    plan.push_back(Through(List(&editor::Controls::Combo5, src, dst, SetMicLine)));
    plan.push_back(Through(Slider(&editor::Controls::Slider1, src, dst, ApplyChannelGain)));
    plan.push_back(Through(Check(&editor::Controls::Check2, src, dst, SetPhase)));
    plan.push_back(Through([=](editor::FrmCtrl& w) {
        Quietly(w.Check5[dst], [&](QCheckBox* b) { b->setChecked(w.Check5[src]->isChecked()); });
        CopyBytes(model::MemNg[src], model::MemNg[dst], 3);
        return SetNoiseGateEnable(dst);
    }));
    plan.push_back(Through([=](editor::FrmCtrl& w) {
        Quietly(w.UpDown6[dst], [&](ui::UpDown* u) { u->setValue(w.UpDown6[src]->value()); });
        SelectQuietly(w.Combo9[dst], w.Combo9[src]->currentIndex());
        CopyBytes(model::MemInFilt[src], model::MemInFilt[dst], 1);
        return SetInputFilter(dst);
    }));
    plan.push_back(Through(List(&editor::Controls::Combo4, src, dst, SetFeedbackOnOff)));
    plan.push_back(Through(List(&editor::Controls::Combo1, src, dst, SetFbkEqSelect)));
    // The equaliser set the source runs now, read from this device's own
    // Mic/Line record when the bands are copied: the Mic set or the Line set.
    auto set = std::make_shared<int>(0);
    plan.push_back({[=] {
                        *set = model::DevRec[model::CurDev].MicLine[src] == 0 ? model::MemMicSetOffset : 0;
                        CopyBytes(model::MemEqInMask[src] + *set, model::MemEqInMask[dst] + *set, 1);
                    },
                    {}});
    for (int b = 0; b < 3; ++b)
        plan.push_back({[=] {
                            CopyBytes(model::MemEqInBand[3 * src + b] + *set,
                                      model::MemEqInBand[3 * dst + b] + *set, 5);
                        },
                        [=] {
                            return devlink::InEqBandRequest(model::DevMem[model::CurDev], dst, b,
                                                            *set == model::MemMicSetOffset);
                        }});
    return plan;
}

SetStatus CopyInputChannel(int src, int dst)
{
    if (src < 0 || src > 7 || dst < 0 || dst > 7)
        return SetStatus::Refused;
    return Run(InputCopySteps(src, dst));
}

SetStatus CopyOutputChannel(int src, int dst)
{
    if (src < 0 || src > 7 || dst < 0 || dst > 7)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    using C = editor::Controls;
    FramePlan plan;
    plan.push_back(Through(Slider(&C::Slider1, 8 + src, 8 + dst, ApplyChannelGain)));
    plan.push_back(Through(Bypass(model::CmpByp[slot], src, dst,
                                  [](editor::Editor& w, int o) { return ToggleCompBypass(w, o); })));
    // The five sliders first: each setter then fills in one byte of the block.
    plan.push_back(Through([=](editor::FrmCtrl& w) {
        for (auto slider : {&C::Slider400, &C::Slider401, &C::Slider402, &C::Slider403, &C::Slider404})
            Quietly((w.*slider)[dst], [&](ui::Slider* s) { s->setPosition((w.*slider)[src]->position()); });
        return SetCompThreshold(w, dst);
    }));
    for (auto set : std::array<SetStatus (*)(editor::Editor&, int), 4>{SetCompRatio, SetCompKnee,
                                                                       SetCompRelease, SetCompAttack})
        plan.push_back(Through([=](editor::FrmCtrl& w) { return set(w, dst); }));
    plan.push_back(Through(Bypass(model::LimByp[slot], src, dst,
                                  [](editor::Editor& w, int o) { return ToggleLimiterBypass(w, o); })));
    plan.push_back(Through([=](editor::FrmCtrl& w) {
        for (auto slider : {&C::Slider4, &C::Slider5, &C::Slider6})
            Quietly((w.*slider)[dst], [&](ui::Slider* s) { s->setPosition((w.*slider)[src]->position()); });
        return SetLimiterThreshold(w, dst);
    }));
    for (auto set : std::array<SetStatus (*)(editor::Editor&, int), 2>{SetLimiterRelease, SetLimiterAttack})
        plan.push_back(Through([=](editor::FrmCtrl& w) { return set(w, dst); }));
    for (int side = 0; side < 2; ++side)
        plan.push_back(Through(
            [=](editor::FrmCtrl& w) { return CopyCrossover(w, 2 * src + side, 2 * dst + side, true); }));
    for (int b = 0; b < 5; ++b)
        plan.push_back(Through([=](editor::FrmCtrl& w) { return CopyEqBand(w, 5 * src + b, 5 * dst + b); }));
    plan.push_back(Through(Bypass(model::LevelByp[slot], 8 + src, 8 + dst, ToggleLevelBypass)));
    plan.push_back(Through(Check(&C::Check2, 8 + src, 8 + dst, SetPhase)));
    plan.push_back(Through(Bypass(model::DelayByp[slot], src, dst, [](int o) {
        return ToggleDelayBypass(*editor::DevWindow(model::CurDev), o);
    })));
    plan.push_back(Through([=](editor::FrmCtrl& w) {
        Quietly(w.UpDown2[dst], [&](ui::UpDown* u) { u->setValue(w.UpDown2[src]->value()); });
        Quietly(w.UpDown1[dst], [&](ui::UpDown* u) { u->setValue(w.UpDown1[src]->value()); });
        return SetDelay(w, dst);
    }));
    const SetStatus s = Run(std::move(plan));
    if (editor::FrmCtrl* w = editor::DevWindow(model::CurDev); w && Succeeded(s))
        eq::RedrawGraphOut(*w, 8 + dst);
    return s;
}

} // namespace params
