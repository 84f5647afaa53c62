// Link groups and linked-change walkers on the editor's controls.
#include "params/gui/LinksGui.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "eq/windows/OutputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/FlagMask.h"
#include "params/LinkGroups.h"
#include "params/gui/ChannelLevelGui.h"
#include "params/gui/CrossoverGui.h"
#include "params/gui/DelayGui.h"
#include "params/gui/InputStripGui.h"
#include "params/gui/OutputEqGui.h"
#include "params/gui/QuietWrite.h"
#include "seams/Seams.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <vector>

namespace params {

namespace {

// The pause the processor gets before each linked band or crossover.
constexpr int LinkPauseMs = 30;

editor::FrmCtrl* OpenWindow()
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    return w && w->isOpen() ? w : nullptr;
}

// A ticked link box is written in the link colour, an unticked one in black.
void ShowLinkColour(QCheckBox* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, box->isChecked() ? QColor(0, 0, 255) : QColor(0, 0, 0));
    box->setPalette(palette);
}

enum class Rule { Input, MicLine, Pair };

// The channels (0..15) a change of channel ch reaches, in ascending order.
std::vector<int> Targets(int ch, Rule rule)
{
    const int slot = model::CurDev;
    if (ch >= 0 && ch < 8) {
        switch (rule) {
        case Rule::Input:
            return InputTargets(model::InLinked[slot], model::StereoLinkIn[slot], model::DevRec[slot].MicLine,
                                ch);
        case Rule::MicLine:
            return MicLineTargets(model::InLinked[slot], model::StereoLinkIn[slot], ch);
        case Rule::Pair:
            return PairTargets(model::StereoLinkIn[slot], ch);
        }
    }
    if (ch >= 8 && ch < 16) {
        std::vector<int> targets = OutputTargets(model::OutLinked[slot], ch - 8);
        for (int& t : targets)
            t += 8;
        return targets;
    }
    return {};
}

// Copies onto each target in turn; ends at the first failed exchange, and
// when the editor has closed (its controls are no longer written).
SetStatus Walk(const std::vector<int>& targets,
               const std::function<SetStatus(editor::FrmCtrl&, int)>& copyOnto, int pauseMs = 0)
{
    for (int t : targets) {
        if (pauseMs > 0)
            ui::Pause(pauseMs);
        editor::FrmCtrl* w = OpenWindow();
        if (!w)
            return SetStatus::Refused;
        if (copyOnto(*w, t) == SetStatus::Failed)
            return SetStatus::Failed;
    }
    return SetStatus::Sent;
}

// The walk of an input setting whose one control is copied as it is.
template <class Copy>
SetStatus WalkInput(int i, Rule rule, Copy copy, SetStatus (*setter)(editor::Editor&, int))
{
    return Walk(Targets(i, rule), [&](editor::FrmCtrl& w, int t) {
        copy(w, t);
        return setter(w, t);
    });
}

// The walk of an input setting held by one list, copied by its index.
SetStatus WalkList(int i, Rule rule, editor::Array<QComboBox, 8> editor::Controls::*list,
                   SetStatus (*setter)(editor::Editor&, int))
{
    return WalkInput(
        i, rule,
        [i, list](editor::FrmCtrl& w, int t) { SelectQuietly((w.*list)[t], (w.*list)[i]->currentIndex()); },
        setter);
}

void Redraw(int ch, SetStatus s, void (*redraw)(int))
{
    if (Succeeded(s) && ch >= 8)
        redraw(ch);
}

void RedrawCurveOfChannel(int ch)
{
    RedrawEqCurve(ch - 8);
}

} // namespace

void SetInputLinkGroup(int i)
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    if (!w || i < 0 || i > 7)
        return;
    const int slot = model::CurDev;
    const bool ticked = w->Check13[i]->isChecked();
    if (const std::optional<int> partner = SetInputLinkGroup(model::InLinked[slot], model::InLinkMask[slot],
                                                             model::StereoLinkIn[slot], i, ticked)) {
        QCheckBox* box = w->Check13[*partner];
        Quietly(box, [ticked](QCheckBox* b) { b->setChecked(ticked); });
        ShowLinkColour(box);
    }
    ShowLinkColour(w->Check13[i]);
}

void SetOutputLinkGroup(int o)
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    if (!w || o < 0 || o > 7)
        return;
    const int slot = model::CurDev;
    SetOutputLinkGroup(model::OutLinked[slot], model::OutLinkMask[slot], o, w->Check13[8 + o]->isChecked());
    ShowLinkColour(w->Check13[8 + o]);
}

namespace {
void Dissolve(bool outputs)
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    if (!w)
        return;
    const int slot = model::CurDev;
    (outputs ? model::OutLinkMask : model::InLinkMask)[slot] = 0;
    (outputs ? model::OutLinked : model::InLinked)[slot].fill(0);
    for (int k = 0; k < 8; ++k)
        Quietly(w->Check13[outputs ? 8 + k : k], [](QCheckBox* b) { b->setChecked(false); });
    for (int k = 0; k < 8; ++k)
        outputs ? SetOutputLinkGroup(k) : SetInputLinkGroup(k);
}
} // namespace

void DissolveInputLinks()
{
    Dissolve(false);
}

void DissolveOutputLinks()
{
    Dissolve(true);
}

SetStatus LinkGain(int ch)
{
    return Walk(Targets(ch, Rule::Input), [ch](editor::FrmCtrl& w, int t) {
        Quietly(w.Slider1[t], [&](ui::Slider* s) { s->setPosition(w.Slider1[ch]->position()); });
        const SetStatus s = SetChannelGain(w, t);
        Redraw(t, s, eq::RedrawGraphOut);
        return s;
    });
}

SetStatus LinkGainBypass(int ch)
{
    return Walk(Targets(ch, Rule::Input), [ch](editor::FrmCtrl& w, int t) {
        auto& levelByp = model::LevelByp[model::CurDev];
        levelByp[t] = levelByp[ch] != 0 ? 0 : 1;
        const SetStatus s = ToggleLevelBypass(w, t);
        Redraw(t, s, eq::RedrawGraphOut);
        return s;
    });
}

SetStatus LinkPhase(int ch)
{
    return Walk(Targets(ch, Rule::Input), [ch](editor::FrmCtrl& w, int t) {
        Quietly(w.Check2[t], [&](QCheckBox* b) { b->setChecked(w.Check2[ch]->isChecked()); });
        const SetStatus s = SetPhase(w, t);
        Redraw(t, s, RedrawCurveOfChannel);
        return s;
    });
}

SetStatus LinkInputFilter(int i)
{
    return WalkInput(
        i, Rule::Input,
        [i](editor::FrmCtrl& w, int t) {
            Quietly(w.UpDown6[t], [&](ui::UpDown* u) { u->setValue(w.UpDown6[i]->value()); });
            SelectQuietly(w.Combo9[t], w.Combo9[i]->currentIndex());
        },
        SetInputFilter);
}

SetStatus LinkBalanced(int i)
{
    return WalkInput(
        i, Rule::Pair,
        [i](editor::FrmCtrl& w, int t) {
            Quietly(w.Check4[t], [&](QCheckBox* b) { b->setChecked(w.Check4[i]->isChecked()); });
        },
        SetBalanced);
}

SetStatus LinkSelFbkEq(int i)
{
    return WalkList(i, Rule::Input, &editor::Controls::Combo1, SetFbkEqSelect);
}

SetStatus LinkFeedback(int i)
{
    return WalkList(i, Rule::Input, &editor::Controls::Combo4, SetFeedbackOnOff);
}

SetStatus LinkMicLine(int i)
{
    return WalkList(i, Rule::MicLine, &editor::Controls::Combo5, SetMicLine);
}

SetStatus LinkNoiseGate(int i)
{
    return WalkInput(
        i, Rule::Input,
        [i](editor::FrmCtrl& w, int t) {
            Quietly(w.Check5[t], [&](QCheckBox* b) { b->setChecked(w.Check5[i]->isChecked()); });
            auto& mem = model::DevMem[model::CurDev].Mem;
            std::copy_n(mem.begin() + model::MemNg[i], 3, mem.begin() + model::MemNg[t]);
        },
        SetNoiseGateEnable);
}

SetStatus LinkEqBandFromCtl(int j)
{
    if (j < 0 || j >= 40)
        return SetStatus::Refused;
    return Walk(
        Targets(8 + j / 5, Rule::Input), [j](editor::FrmCtrl&, int t) { return LinkEqBand(j, t - 8); },
        LinkPauseMs);
}

SetStatus LinkEqBand(int j, int k)
{
    const bool elsewhere = j >= 0 && j < 40 && k >= 0 && k < 8 && k != j / 5;
    return CopyEqBand(j, elsewhere ? j + 5 * (k - j / 5) : j);
}

SetStatus CopyEqBand(int j, int b)
{
    editor::FrmCtrl* w = OpenWindow();
    if (!w || j < 0 || j >= 40 || b < 0 || b >= 40)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    {
        const model::FlagGuard updating(model::Updating, true);
        Quietly(w->Slider2[b], [&](ui::Slider* s) { s->setPosition(w->Slider2[j]->position()); });
        w->Text4[b]->setTextSilently(w->Text4[j]->text());
        Quietly(w->UpDown3[b], [&](ui::UpDown* u) { u->setValue(w->UpDown3[j]->value()); });
        w->Command3[b]->setText(w->Command3[j]->text());
        model::OutEqType[slot][b] = model::OutEqType[slot][j];
        model::DevRec[slot].BandByp[b] = model::DevRec[slot].BandByp[j];
        ShowEqBandBypass(b);
    }
    const SetStatus s = SetEqBand(b);
    if (Succeeded(s))
        eq::GraphBandEqOut(b);
    return s;
}

SetStatus LinkCrossover(int f, bool paused)
{
    if (f < 0 || f >= 16)
        return SetStatus::Refused;
    return Walk(
        Targets(8 + f / 2, Rule::Input),
        [f](editor::FrmCtrl&, int t) { return CopyCrossover(f, f + 2 * (t - 8 - f / 2), false); },
        paused ? LinkPauseMs : 0);
}

SetStatus CopyCrossover(int f, int g, bool plot)
{
    editor::FrmCtrl* w = OpenWindow();
    if (!w || f < 0 || f >= 16 || g < 0 || g >= 16)
        return SetStatus::Refused;
    {
        const model::FlagGuard updating(model::Updating, true);
        w->Text8[g]->setTextSilently(w->Text8[f]->text());
        // The slope by its place in the list: both lists hold the same entries.
        SelectQuietly(w->Combo2[g], w->Combo2[f]->currentIndex());
    }
    const SetStatus s = SetCrossover(g);
    if (Succeeded(s)) {
        const model::FlagGuard noPlot(model::NoPlot, !plot);
        eq::GraphCrossover(g);
    }
    return s;
}

SetStatus LinkDelay(int o)
{
    return Walk(Targets(8 + o, Rule::Input), [o](editor::FrmCtrl& w, int ch) {
        const int t = ch - 8;
        const int slot = model::CurDev;
        Quietly(w.UpDown2[t], [&](ui::UpDown* u) { u->setValue(w.UpDown2[o]->value()); });
        Quietly(w.UpDown1[t], [&](ui::UpDown* u) { u->setValue(w.UpDown1[o]->value()); });
        // The target takes the source's bypass state, carried by its one delay frame.
        FollowFlag(model::DelayByp[slot], o, t, model::DevMem[slot].Mem[model::MemDelayBypMask]);
        ShowDelayBypass(t);
        const SetStatus s = SetDelay(t);
        if (Succeeded(s))
            RedrawEqCurve(t);
        return s;
    });
}

} // namespace params
