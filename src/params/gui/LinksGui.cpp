// Link groups and linked-change walkers on the editor's controls.
#include "params/gui/LinksGui.h"

#include "editor/face/Editor.h"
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

// A ticked link box is written in the link colour, an unticked one in black.
void ShowLinkColour(QCheckBox* box)
{
    QPalette palette = box->palette();
    // Ticked boxes are written in blue, unticked ones in black.
    palette.setColor(QPalette::WindowText, box->isChecked() ? QColor(0, 0, 255) : QColor(0, 0, 0));
    box->setPalette(palette);
}

// These select which linking rule decides an input's targets; output channels ignore the rule.
enum class Rule { Input, MicLine, Pair };

// The channels (0..15) a change of channel ch reaches, in ascending order.
std::vector<int> Targets(const editor::Editor& w, int ch, Rule rule)
{
    const int slot = w.slot();
    // Inputs 0 to 7 use the chosen rule. Input and MicLine consult the input link groups, while
    // Pair consults only the stereo pairing.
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
        // OutputTargets works in output numbers, so results are shifted back to channel numbers.
        // For example, ch 10 is output 2, and targets {0, 3} become {8, 11}. Channels outside 0 to
        // 15 reach nothing.
        std::vector<int> targets = OutputTargets(model::OutLinked[slot], ch - 8);
        for (int& t : targets)
            t += 8;
        return targets;
    }
    return {};
}

// Copies onto each target in turn; ends at the first failed exchange, and
// when the editor has closed (its controls are no longer written).
SetStatus Walk(editor::Editor& w, const std::vector<int>& targets,
               const std::function<SetStatus(editor::Editor&, int)>& copyOnto, int pauseMs = 0)
{
    // The pause, when given, comes before every target including the first, and the open check
    // follows it. Only Failed ends the walk; a target that returns Refused is passed over, and the
    // walk still returns Sent.
    for (int t : targets) {
        if (pauseMs > 0)
            ui::Pause(pauseMs);
        if (!w.isOpen())
            return SetStatus::Refused;
        if (copyOnto(w, t) == SetStatus::Failed)
            return SetStatus::Failed;
    }
    return SetStatus::Sent;
}

// The walk of an input setting whose one control is copied as it is.
template <class Copy>
SetStatus WalkInput(editor::Editor& w, int i, Rule rule, Copy copy, SetStatus (*setter)(editor::Editor&, int))
{
    // The control is copied first so that the setter reads the source's value from the target's
    // control.
    return Walk(w, Targets(w, i, rule), [&](editor::Editor& w, int t) {
        copy(w, t);
        return setter(w, t);
    });
}

// The walk of an input setting held by one list, copied by its index.
SetStatus WalkList(editor::Editor& w, int i, Rule rule, editor::Array<QComboBox, 8> editor::Controls::*list,
                   SetStatus (*setter)(editor::Editor&, int))
{
    // The list entry is copied by its index, so the source and target lists must hold the same
    // entries.
    return WalkInput(
        w, i, rule,
        [i, list](editor::Editor& w, int t) { SelectQuietly((w.*list)[t], (w.*list)[i]->currentIndex()); },
        setter);
}

void Redraw(editor::Editor& w, int ch, SetStatus s, void (*redraw)(editor::Editor&, int))
{
    // Only output channels (8 and above) are redrawn, and only after a successful exchange.
    if (Succeeded(s) && ch >= 8)
        redraw(w, ch);
}

void RedrawCurveOfChannel(editor::Editor& w, int ch)
{
    RedrawEqCurve(w, ch - 8);
}

} // namespace

void SetInputLinkGroup(editor::Editor& w, int i)
{
    if (i < 0 || i > 7)
        return;
    const int slot = w.slot();
    const bool ticked = w.Check13[i]->isChecked();
    // When the core reports a stereo partner, that partner's box is ticked or unticked the same
    // way, and its colour is updated too.
    if (const std::optional<int> partner = SetInputLinkGroup(model::InLinked[slot], model::InLinkMask[slot],
                                                             model::StereoLinkIn[slot], i, ticked)) {
        QCheckBox* box = w.Check13[*partner];
        Quietly(box, [ticked](QCheckBox* b) { b->setChecked(ticked); });
        ShowLinkColour(box);
    }
    ShowLinkColour(w.Check13[i]);
}

void SetOutputLinkGroup(editor::Editor& w, int o)
{
    if (o < 0 || o > 7)
        return;
    const int slot = w.slot();
    SetOutputLinkGroup(model::OutLinked[slot], model::OutLinkMask[slot], o, w.Check13[8 + o]->isChecked());
    ShowLinkColour(w.Check13[8 + o]);
}

namespace {
void Dissolve(editor::Editor& w, bool outputs)
{
    // The mask and the linked flags are cleared first, then every box is unticked, and finally
    // each group setter runs with an unticked box so that the model and colours agree.
    const int slot = w.slot();
    (outputs ? model::OutLinkMask : model::InLinkMask)[slot] = 0;
    (outputs ? model::OutLinked : model::InLinked)[slot].fill(0);
    for (int k = 0; k < 8; ++k)
        Quietly(w.Check13[outputs ? 8 + k : k], [](QCheckBox* b) { b->setChecked(false); });
    for (int k = 0; k < 8; ++k)
        outputs ? SetOutputLinkGroup(w, k) : SetInputLinkGroup(w, k);
}
} // namespace

void DissolveInputLinks(editor::Editor& w)
{
    Dissolve(w, false);
}

void DissolveOutputLinks(editor::Editor& w)
{
    Dissolve(w, true);
}

SetStatus LinkGain(editor::Editor& w, int ch)
{
    // ch is the source; every target's gain slider takes the source's position before
    // SetChannelGain sends it.
    return Walk(w, Targets(w, ch, Rule::Input), [ch](editor::Editor& w, int t) {
        Quietly(w.Slider1[t], [&](ui::Slider* s) { s->setPosition(w.Slider1[ch]->position()); });
        const SetStatus s = SetChannelGain(w, t);
        Redraw(w, t, s, eq::RedrawGraphOut);
        return s;
    });
}

SetStatus LinkGainBypass(editor::Editor& w, int ch)
{
    return Walk(w, Targets(w, ch, Rule::Input), [ch](editor::Editor& w, int t) {
        auto& levelByp = model::LevelByp[w.slot()];
        // The target's flag is set opposite the source's (a source at 1 gives 0). That is the
        // state ToggleLevelBypass starts from for the target.
        levelByp[t] = levelByp[ch] != 0 ? 0 : 1;
        const SetStatus s = ToggleLevelBypass(w, t);
        Redraw(w, t, s, eq::RedrawGraphOut);
        return s;
    });
}

SetStatus LinkPhase(editor::Editor& w, int ch)
{
    return Walk(w, Targets(w, ch, Rule::Input), [ch](editor::Editor& w, int t) {
        Quietly(w.Check2[t], [&](QCheckBox* b) { b->setChecked(w.Check2[ch]->isChecked()); });
        const SetStatus s = SetPhase(w, t);
        Redraw(w, t, s, RedrawCurveOfChannel);
        return s;
    });
}

SetStatus LinkInputFilter(editor::Editor& w, int i)
{
    return WalkInput(
        w, i, Rule::Input,
        [i](editor::Editor& w, int t) {
            Quietly(w.UpDown6[t], [&](ui::UpDown* u) { u->setValue(w.UpDown6[i]->value()); });
            SelectQuietly(w.Combo9[t], w.Combo9[i]->currentIndex());
        },
        SetInputFilter);
}

SetStatus LinkBalanced(editor::Editor& w, int i)
{
    return WalkInput(
        w, i, Rule::Pair,
        [i](editor::Editor& w, int t) {
            Quietly(w.Check4[t], [&](QCheckBox* b) { b->setChecked(w.Check4[i]->isChecked()); });
        },
        SetBalanced);
}

SetStatus LinkSelFbkEq(editor::Editor& w, int i)
{
    return WalkList(w, i, Rule::Input, &editor::Controls::Combo1, SetFbkEqSelect);
}

SetStatus LinkFeedback(editor::Editor& w, int i)
{
    return WalkList(w, i, Rule::Input, &editor::Controls::Combo4, SetFeedbackOnOff);
}

SetStatus LinkMicLine(editor::Editor& w, int i)
{
    return WalkList(w, i, Rule::MicLine, &editor::Controls::Combo5, SetMicLine);
}

SetStatus LinkNoiseGate(editor::Editor& w, int i)
{
    return WalkInput(
        w, i, Rule::Input,
        [i](editor::Editor& w, int t) {
            Quietly(w.Check5[t], [&](QCheckBox* b) { b->setChecked(w.Check5[i]->isChecked()); });
            auto& mem = model::DevMem[w.slot()].Mem;
            // The three noise gate bytes at the source's MemNg start are copied over the target's
            // in the image before the setter sends.
            std::copy_n(mem.begin() + model::MemNg[i], 3, mem.begin() + model::MemNg[t]);
        },
        SetNoiseGateEnable);
}

SetStatus LinkEqBandFromCtl(editor::Editor& w, int j)
{
    // There are five bands per output, so band j belongs to output j / 5. For example, j = 12 is
    // output 2, which is channel 10.
    if (j < 0 || j >= 40)
        return SetStatus::Refused;
    return Walk(
        w, Targets(w, 8 + j / 5, Rule::Input),
        [j](editor::Editor& w, int t) { return LinkEqBand(w, j, t - 8); }, LinkPauseMs);
}

SetStatus LinkEqBand(editor::Editor& w, int j, int k)
{
    // The band keeps its place within the target output's five. For example, j = 12 and k = 4 give
    // 12 + 5 × 2 = 22, band 2 of output 4. An out-of-range k, or k equal to the band's own output,
    // copies band j onto itself.
    const bool elsewhere = j >= 0 && j < 40 && k >= 0 && k < 8 && k != j / 5;
    return CopyEqBand(w, j, elsewhere ? j + 5 * (k - j / 5) : j);
}

SetStatus CopyEqBand(editor::Editor& w, int j, int b)
{
    if (!w.isOpen() || j < 0 || j >= 40 || b < 0 || b >= 40)
        return SetStatus::Refused;
    const int slot = w.slot();
    {
        // model::Updating stays raised while the controls and the model are copied. SetEqBand runs
        // after this block ends, with the flag released.
        const model::FlagGuard updating(model::Updating, true);
        Quietly(w.Slider2[b], [&](ui::Slider* s) { s->setPosition(w.Slider2[j]->position()); });
        w.Text4[b]->setTextSilently(w.Text4[j]->text());
        Quietly(w.UpDown3[b], [&](ui::UpDown* u) { u->setValue(w.UpDown3[j]->value()); });
        w.Command3[b]->setText(w.Command3[j]->text());
        // The band type and bypass are copied into the model, not read from controls, and the
        // bypass button is redrawn from them.
        model::OutEqType[slot][b] = model::OutEqType[slot][j];
        model::DevRec[slot].BandByp[b] = model::DevRec[slot].BandByp[j];
        ShowEqBandBypass(w, b);
    }
    const SetStatus s = SetEqBand(w, b);
    if (Succeeded(s))
        eq::GraphBandEqOut(w, b);
    return s;
}

SetStatus LinkCrossover(editor::Editor& w, int f, bool paused)
{
    if (f < 0 || f >= 16)
        return SetStatus::Refused;
    // There are two crossover points per output, so f belongs to output f / 2. For example, f = 5
    // is on output 2, and target channel 12 (output 4) gets g = 5 + 2 × 2 = 9, the same point on
    // output 4.
    return Walk(
        w, Targets(w, 8 + f / 2, Rule::Input),
        [f](editor::Editor& w, int t) { return CopyCrossover(w, f, f + 2 * (t - 8 - f / 2), false); },
        paused ? LinkPauseMs : 0);
}

SetStatus CopyCrossover(editor::Editor& w, int f, int g, bool plot)
{
    if (!w.isOpen() || f < 0 || f >= 16 || g < 0 || g >= 16)
        return SetStatus::Refused;
    {
        const model::FlagGuard updating(model::Updating, true);
        w.Text8[g]->setTextSilently(w.Text8[f]->text());
        // The slope by its place in the list: both lists hold the same entries.
        SelectQuietly(w.Combo2[g], w.Combo2[f]->currentIndex());
    }
    const SetStatus s = SetCrossover(w, g);
    if (Succeeded(s)) {
        // model::NoPlot is raised only when plot is false, as it is for every crossover copied by
        // a link walk.
        const model::FlagGuard noPlot(model::NoPlot, !plot);
        eq::GraphCrossover(w, g);
    }
    return s;
}

SetStatus LinkDelay(editor::Editor& w, int o)
{
    return Walk(w, Targets(w, 8 + o, Rule::Input), [o](editor::Editor& w, int ch) {
        // Walk hands over channel numbers; the delay controls are indexed by output.
        const int t = ch - 8;
        const int slot = w.slot();
        Quietly(w.UpDown2[t], [&](ui::UpDown* u) { u->setValue(w.UpDown2[o]->value()); });
        Quietly(w.UpDown1[t], [&](ui::UpDown* u) { u->setValue(w.UpDown1[o]->value()); });
        // The target takes the source's bypass state, carried by its one delay frame.
        FollowFlag(model::DelayByp[slot], o, t, model::DevMem[slot].Mem[model::MemDelayBypMask]);
        ShowDelayBypass(w, t);
        const SetStatus s = SetDelay(w, t);
        // The EQ curve is redrawn only after the target's delay was sent successfully.
        if (Succeeded(s))
            RedrawEqCurve(w, t);
        return s;
    });
}

} // namespace params
