// The Inputs page's handlers: first-order filter, balanced, feedback
// suppressor and its deviation, Mic/Line, noise gate, front-panel lock and
// phantom power; the launchers of the noise-gate and name windows; and the
// program apply's steps of these settings and of the names and stereo pairs.
#include "dynamics/windows/FrmNG.h"
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "editor/TypedNumber.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "params/ChannelNames.h"
#include "params/InputStrip.h"
#include "params/Quantisers.h"
#include "params/gui/InputStripGui.h"
#include "params/gui/LinksGui.h"
#include "programs/windows/FrmEditLabel.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace editor {

using params::SetStatus;

namespace {

// A value handler of input i: on success the walker onto the stereo partner
// or the link group follows, its outcome the walker's own business.
void StripHandler(FrmCtrl& w, int i, SetStatus (*set)(Editor&, int), SetStatus (*walker)(Editor&, int))
{
    HandleValue(
        w, [&] { return set(w, i); }, [&] { walker(w, i); });
}

// A value handler of a whole-page setting, with no follow-up.
void PageHandler(FrmCtrl& w, SetStatus (*set)(Editor&))
{
    Handle(w, [&] { set(w); });
}

// Enter in the filter frequency box: the nearest third-octave step.
void Text14_KeyEnter(FrmCtrl& w, int i)
{
    Handle(w, [&] {
        // An entry that does not read as a number leaves the up-down and the device as they are.
        const std::optional<double> typed = TypedNumber(w.Text14[i]);
        if (!typed)
            return;
        // Out-of-range entries are pulled to the ends before the step is picked: 25000 becomes
        // 20000 and 5 becomes 20.
        const double hz = std::clamp(*typed, 20.0, 20000.0);
        {
            // Updating and the blocker keep the up-down's own handler, the shared filter lambda
            // from WireStrip, from sending and linking too; the filter is sent once, just below.
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker block(w.UpDown6[i]);
            w.UpDown6[i]->setValue(params::IndexThirdOctave(hz));
        }
        if (params::Succeeded(params::SetInputFilter(w, i)))
            params::LinkInputFilter(w, i);
    });
}

// Enter in the deviation box: the nearest half-hertz step.
void Text6_KeyEnter(FrmCtrl& w)
{
    Handle(w, [&] {
        if (const std::optional<double> typed = TypedNumber(w.Text6)) {
            // The restore text reads position p as 2 + 0.5·p, so 2 to 8 Hz covers positions 0 to
            // 12; for example, 5 Hz is position 6.
            const double hz = std::clamp(*typed, 2.0, 8.0);
            w.Slider7->setPosition(params::IndexHalfStep(hz));
            params::SetFeedbackDeviation(w);
        }
    });
}

// Phantom power leaves CommIdle alone.
void Check6_Click(FrmCtrl& w)
{
    HandleKeepingIdle(w, [&w] { params::SetPhantom(w); });
}

// Mic/Line with the busy pointer on the main window and on the editor.
void Combo5_Click(FrmCtrl& w, int i)
{
    Handle(w, [&] {
        // When the editor sits inside another window, window() is that outer window and it gets
        // the busy pointer too; a top-level editor is its own window() and is handled once.
        QWidget* main = w.window() != &w ? w.window() : nullptr;
        if (main)
            main->setCursor(Qt::WaitCursor);
        w.setCursor(Qt::WaitCursor);
        if (params::Succeeded(params::SetMicLine(w, i)))
            params::LinkMicLine(w, i);
        if (main)
            main->unsetCursor();
        if (w.isOpen())
            w.unsetCursor();
    });
}

// A modal window on this editor's device, with the meter poll held off.
template <class Dialog, class... Args> void ShowModal(FrmCtrl& w, Args&&... args)
{
    HandleView(w, [&] {
        // The poll restarts only if it was running before the dialog and the editor is still open.
        // An editor closed during the dialog keeps the timer stopped, as its close left it.
        const bool polling = w.Timer1.isActive();
        w.Timer1.stop();
        {
            // The dialog is scoped so that it is destroyed before the poll can start again.
            Dialog dialog(std::forward<Args>(args)...);
            dialog.exec();
        }
        if (polling && w.isOpen())
            w.Timer1.start();
    });
}

// Combo9 and UpDown6 share one lambda, so a type change and a step change both go through
// SetInputFilter and then LinkInputFilter.
void WireStrip(FrmCtrl& w, int i)
{
    auto filter = [&w, i] { StripHandler(w, i, params::SetInputFilter, params::LinkInputFilter); };
    QObject::connect(w.Combo9[i], &QComboBox::activated, &w, filter);
    QObject::connect(w.UpDown6[i], &ui::UpDown::changed, &w, filter);
    QObject::connect(w.Text14[i], &ui::NumBox::enterPressed, &w, [&w, i] { Text14_KeyEnter(w, i); });
    // The restore text is built from UpDown6's step, the value that Text14_KeyEnter writes, rather
    // than from the typed text.
    w.Text14[i]->setRestore([&w, i] { return params::InputFilterFrequencyText(w.UpDown6[i]->value()); });
    QObject::connect(w.Check4[i], &QCheckBox::clicked, &w,
                     [&w, i] { StripHandler(w, i, params::SetBalanced, params::LinkBalanced); });
    QObject::connect(w.Combo1[i], &QComboBox::activated, &w,
                     [&w, i] { StripHandler(w, i, params::SetFbkEqSelect, params::LinkSelFbkEq); });
    QObject::connect(w.Combo4[i], &QComboBox::activated, &w,
                     [&w, i] { StripHandler(w, i, params::SetFeedbackOnOff, params::LinkFeedback); });
    QObject::connect(w.Combo5[i], &QComboBox::activated, &w, [&w, i] { Combo5_Click(w, i); });
    QObject::connect(w.Check5[i], &QCheckBox::clicked, &w,
                     [&w, i] { StripHandler(w, i, params::SetNoiseGateEnable, params::LinkNoiseGate); });
    // The noise-gate window gets the input number, and the editor both as the editor it works on
    // and as its parent.
    QObject::connect(w.Command13[i], &QPushButton::clicked, &w,
                     [&w, i] { ShowModal<dynamics::FrmNG>(w, i, w, &w); });
}

} // namespace

void WireInputStrips(FrmCtrl& w)
{
    for (int i = 0; i < 8; ++i)
        WireStrip(w, i);
    // Front-panel lock and deviation are page-wide, so no stereo or link-group walker follows
    // them.
    QObject::connect(w.Check12, &QCheckBox::clicked, &w, [&w] { PageHandler(w, params::SetFrontPanelLock); });
    QObject::connect(w.Check6, &QCheckBox::clicked, &w, [&w] { Check6_Click(w); });
    QObject::connect(w.Slider7, &ui::Slider::changed, &w,
                     [&w] { PageHandler(w, params::SetFeedbackDeviation); });
    QObject::connect(w.Text6, &ui::NumBox::enterPressed, &w, [&w] { Text6_KeyEnter(w); });
    w.Text6->setRestore([&w] { return model::NumberText(2 + 0.5 * w.Slider7->position()); });
    // The names open from the tab strip of the inputs page and the output pages.
    QObject::connect(w.SSTab1, &QTabWidget::tabBarDoubleClicked, &w, [&w](int page) {
        // Page 0 is Inputs and pages 1 to 8 are the outputs, matching BuildPages' order.
        // Double-clicking the Routing or Overview tab opens nothing.
        if (page >= 0 && page <= 8)
            ShowModal<programs::FrmEditLabel>(w, w);
    });
}

namespace apply {

namespace {

// The apply's writes of one control, silent and under Updating.
template <class W, class F> void Fill(W* control, F write)
{
    // Each control is written with its signals blocked and Updating held, so its handler sends
    // nothing; each apply step then calls the setter itself, once per control.
    const model::FlagGuard updating(model::Updating, true);
    const QSignalBlocker block(control);
    write(control);
}

int Bit(int slot, int addr, int k)
{
    // Gives bit k of the image byte at addr as 0 or 1.
    return (model::DevMem[slot].Mem[addr] >> k) & 1;
}

// Every flag of a group is taken from its mask before the first setter
// rebuilds the mask from the flags.
void Derive(std::array<double, 8>& flags, int slot, int addr)
{
    // For example, a mask byte of 0x05 gives flags 1, 0, 1, 0, 0, 0, 0, 0.
    for (int i = 0; i < 8; ++i)
        flags[i] = Bit(slot, addr, i);
}

} // namespace

bool UnlinkPairs(FrmCtrl&, int slot)
{
    // Every pair flag of the slot goes false. The step cannot fail.
    model::StereoLinkIn[slot].fill(false);
    return true;
}

bool Balanced(FrmCtrl& w, int slot)
{
    // Derive runs once, before any setter, because SetBalanced rebuilds the mask byte from these
    // flags. Deriving inside the loop would read a mask already rewritten by earlier inputs.
    Derive(model::DevRec[slot].Balanced, slot, model::MemBalancedMask);
    for (int i = 0; i < 8; ++i) {
        Fill(w.Check4[i], [&](QCheckBox* c) { c->setChecked(model::DevRec[slot].Balanced[i] != 0); });
        const model::FlagGuard skip(model::SkipLevelFrame, true);
        // The first failing input stops the step; inputs after it keep their old device setting.
        if (!Ok(params::SetBalanced(w, i)))
            return false;
    }
    return true;
}

bool Filters(FrmCtrl& w, int slot)
{
    for (int i = 0; i < 8; ++i) {
        // The filter type and the third-octave step index of input i are read straight from the
        // image bytes.
        const params::InputFilterSetting f = params::InputFilterFromImage(model::DevMem[slot], i);
        Fill(w.UpDown6[i], [&](ui::UpDown* u) { u->setValue(f.frequencyIndex); });
        Fill(w.Combo9[i], [&](QComboBox* c) { c->setCurrentIndex(f.type); });
        if (!Ok(params::SetInputFilter(w, i)))
            return false;
    }
    return true;
}

bool Deviation(FrmCtrl& w, int slot)
{
    // Image bytes above 12 are capped to the top position, so they show as 8 Hz.
    const int position = std::min<int>(model::DevMem[slot].Mem[model::MemFbkDev], 12);
    Fill(w.Slider7, [&](ui::Slider* s) { s->setPosition(position); });
    return Ok(params::SetFeedbackDeviation(w));
}

bool Feedback(FrmCtrl& w, int slot)
{
    Derive(model::DevRec[slot].FbkOn, slot, model::MemFbkOnMask);
    for (int i = 0; i < 8; ++i) {
        Fill(w.Combo4[i], [&](QComboBox* c) { c->setCurrentIndex(model::DevRec[slot].FbkOn[i] != 0); });
        const model::FlagGuard skip(model::SkipBracket, true);
        if (!Ok(params::SetFeedbackOnOff(w, i)))
            return false;
        StepProgress(w);
    }
    return true;
}

// This step only fills the flags and lists and sends nothing; MicLineApplied sends them later.
bool MicLineLists(FrmCtrl& w, int slot)
{
    for (int i = 0; i < 8; ++i) {
        model::DevRec[slot].MicLine[i] = Bit(slot, model::MemMicLineMask, i);
        Fill(w.Combo5[i], [&](QComboBox* c) { c->setCurrentIndex(Bit(slot, model::MemMicLineMask, i)); });
    }
    return true;
}

bool NoiseGates(FrmCtrl& w, int slot)
{
    for (int i = 0; i < 8; ++i) {
        // All eight flags and boxes are filled in a first pass, before the first enable is sent in
        // a second pass.
        model::DevRec[slot].NgOn[i] = int16_t(Bit(slot, model::MemNgOn, i));
        Fill(w.Check5[i], [&](QCheckBox* c) { c->setChecked(Bit(slot, model::MemNgOn, i)); });
    }
    for (int i = 0; i < 8; ++i)
        if (!Ok(params::SetNoiseGateEnable(w, i)))
            return false;
    return true;
}

bool FbkEq(FrmCtrl& w, int slot)
{
    Derive(model::DevRec[slot].FbkEqSel, slot, model::MemFbkEqMask);
    for (int i = 0; i < 8; ++i) {
        Fill(w.Combo1[i], [&](QComboBox* c) { c->setCurrentIndex(model::DevRec[slot].FbkEqSel[i] != 0); });
        if (!Ok(params::SetFbkEqSelect(w, i)))
            return false;
        StepProgress(w);
    }
    return true;
}

bool MicLineApplied(FrmCtrl& w, int)
{
    for (int i = 0; i < 8; ++i) {
        if (!Ok(params::SetMicLine(w, i)))
            return false;
        StepProgress(w);
    }
    return true;
}

bool Phantom(FrmCtrl& w, int slot)
{
    Fill(w.Check6, [&](QCheckBox* c) { c->setChecked(model::DevMem[slot].Mem[model::MemPhantom] != 0); });
    // The progress step advances even when the send failed; the outcome is returned afterwards.
    const bool ok = Ok(params::SetPhantom(w));
    StepProgress(w);
    return ok;
}

bool Names(FrmCtrl& w, int slot)
{
    // All sixteen channel names are copied from the image first, and then sent with a single call.
    for (int ch = 0; ch < 16; ++ch)
        model::ChannelName[slot][ch] = params::NameFromImage(model::DevMem[slot], ch);
    return Ok(params::SendChannelNames(w));
}

bool PanelLock(FrmCtrl& w, int slot)
{
    // The lock box comes from the slot's record, DevRec, not from the image bytes the other steps
    // read.
    Fill(w.Check12, [&](QCheckBox* c) { c->setChecked(model::DevRec[slot].LockFP != 0); });
    return Ok(params::SetFrontPanelLock(w));
}

bool StereoPairs(FrmCtrl& w, int slot)
{
    for (int k = 0; k < 4; ++k) {
        // Bits 0 to 3 of the stereo mask give the four input pairs. Each pair's flag and box are
        // set, and its Mic/Line enabling follows. Nothing is sent, so the step always returns
        // true.
        const bool linked = Bit(slot, model::MemStereoMask, k) != 0;
        model::StereoLinkIn[slot][k] = linked;
        Fill(w.Check11[k], [&](QCheckBox* c) { c->setChecked(linked); });
        params::EnableMicLineLinked(w, k);
    }
    return true;
}

} // namespace apply

} // namespace editor
