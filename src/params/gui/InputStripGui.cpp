// Input strip, stereo pair and channel name setters on the editor's controls.
#include "params/gui/InputStripGui.h"

#include "editor/face/Editor.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "params/ChannelNames.h"
#include "params/InputStrip.h"
#include "params/StereoPairs.h"
#include "params/gui/ChannelCopyGui.h"
#include "params/gui/QuietWrite.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace params {

namespace {

model::DevImage& Image(const editor::Editor& w)
{
    return model::DevMem[w.slot()];
}

model::DevRecord& Record(const editor::Editor& w)
{
    return model::DevRec[w.slot()];
}

SetStatus Send(const editor::Editor& w, const devlink::Request& request)
{
    return SendRequest(w.slot(), request);
}

// Run keeps the plan together with its result, so that done(tag) can ask whether the step with
// that tag completed.
struct Run {
    FramePlan plan;
    PlanResult result;
    bool done(int tag) const { return Completed(plan, result, tag); }
};

Run RunSteps(const editor::Editor& w, FramePlan plan)
{
    // The plan is moved into the Run before it runs, so that done() later consults the same plan
    // that produced the result.
    Run run{std::move(plan), {}};
    run.result = RunPlan(w.slot(), Image(w), Record(w), run.plan);
    return run;
}

// The strip's block for the suppressor (FBK, 0) or the equaliser (1).
void ShowFbkEq(editor::Editor& w, int i, int selection)
{
    // Any selection other than 0 means the equaliser. Only the chosen frame is shown and raised
    // above the other.
    const bool eq = selection != 0;
    w.Frame18[i]->setVisible(!eq);
    w.Frame27[i]->setVisible(eq);
    (eq ? w.Frame27[i] : w.Frame18[i])->raise();
    w.Label100[10 + i]->setText(eq ? QStringLiteral("PEQ") : QStringLiteral("Feedback"));
    w.Combo4[i]->setEnabled(true);
    // In suppressor mode the tooltip repeats the feedback list's current choice.
    w.Label100[10 + i]->setToolTip(eq ? QStringLiteral("3 EQ Band") : w.Combo4[i]->currentText());
}

void ShowNameCaptions(editor::Editor& w, int ch)
{
    // Channels 0 to 7 are inputs and 8 to 15 outputs. For example, ch 10 is output 2, so its text
    // goes to Option2[2], Label300[18] and tab 3, since output tabs start at tab 1. Check13 and
    // Label13 cover all sixteen channels.
    const QString t = NameCaption(model::ChannelName[w.slot()][ch]);
    if (ch < 8) {
        w.Frame17[ch]->setTitle(t);
        w.Label130[ch]->setText(t);
        w.Label300[24 + ch]->setText(t);
    } else {
        const int o = ch - 8;
        w.Option2[o]->setText(t);
        w.Label300[16 + o]->setText(t);
        w.SSTab1->setTabText(o + 1, t);
    }
    w.Check13[ch]->setText(t);
    w.Label13[ch]->setText(t);
}

void SetBackColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without automatic background fill the Window colour set in the palette would not be painted.
    widget->setAutoFillBackground(true);
}

SetStatus StatusOf(const Run& run)
{
    return run.result.status;
}

} // namespace

SetStatus SetFrontPanelLock(editor::Editor& w)
{
    return Send(w, params::SetFrontPanelLock(Record(w), w.Check12->isChecked()));
}

SetStatus SetInputFilter(editor::Editor& w, int i)
{
    const int slot = w.slot();
    // The core returns the frequency text, whether the frequency controls apply, and the request.
    // The controls are updated before the send, whatever its outcome.
    const InputFilterResult r = params::SetInputFilter(Image(w), model::FiltType[slot], model::FiltFreq[slot],
                                                       i, w.Combo9[i]->currentIndex(), w.UpDown6[i]->value());
    w.Text14[i]->setTextSilently(r.frequencyText);
    w.Text14[i]->repaint();
    w.Text14[i]->setEnabled(r.frequencyEnabled);
    w.UpDown6[i]->setEnabled(r.frequencyEnabled);
    return Send(w, r.request);
}

SetStatus SetPhantom(editor::Editor& w)
{
    const int slot = w.slot();
    return Send(w, params::SetPhantom(Image(w), model::PhantomFlag[slot], w.Check6->isChecked()));
}

SetStatus SetFeedbackDeviation(editor::Editor& w)
{
    const DeviationResult r = params::SetFeedbackDeviation(Image(w), w.Slider7->position());
    w.Text6->setTextSilently(r.text);
    w.Text6->repaint();
    return Send(w, r.request);
}

SetStatus SetFeedbackOnOff(editor::Editor& w, int i)
{
    const Run run = RunSteps(
        w, FeedbackOnOffPlan(Image(w), Record(w), i, w.Combo4[i]->currentIndex(), !model::SkipBracket));
    // The tooltip follows the list only when the exchange succeeded.
    if (Succeeded(StatusOf(run)))
        w.Label100[10 + i]->setToolTip(w.Combo4[i]->currentText());
    return StatusOf(run);
}

SetStatus SetFbkEqSelect(editor::Editor& w, int i)
{
    const Run run = RunSteps(
        w, FbkEqSelectPlan(Image(w), Record(w), i, w.Combo1[i]->currentIndex(), w.Combo4[i]->currentIndex()));
    // The strip's frames are switched only when the selection frame actually went out; otherwise
    // the window keeps showing the old block.
    if (run.done(FbkEqSent))
        ShowFbkEq(w, i, w.Combo1[i]->currentIndex());
    return StatusOf(run);
}

SetStatus SetMicLine(editor::Editor& w, int i)
{
    // List index 1 is Line; anything else is sent as Mic (0).
    const bool line = w.Combo5[i]->currentIndex() == 1;
    const Run run = RunSteps(w, MicLinePlan(Image(w), Record(w), i, line ? 1 : 0, w.Combo4[i]->currentIndex(),
                                            !model::TransferFlag));
    // If the mode frame did not go out, nothing on the window changes. Once it has, the pair's
    // stereo box and the link colour depend on the new mode, so both are refreshed before the
    // feedback step is checked.
    if (!run.done(MicLineSent))
        return StatusOf(run);
    EnableStereoCheck(w, i / 2);
    SetLinkButtonColor(w, i);
    w.Line1[i]->setVisible(!line);
    w.Line2[i]->setVisible(line);
    if (!run.done(FbkOnSent))
        return StatusOf(run);
    // Line mode hides the suppressor choice, shows only the equaliser block and locks the feedback
    // list.
    if (line) {
        w.Combo1[i]->hide();
        w.Frame18[i]->hide();
        w.Frame27[i]->show();
        w.Frame27[i]->raise();
        w.Label100[10 + i]->setText(QStringLiteral("PEQ"));
        w.Combo4[i]->setEnabled(false);
        w.Label100[10 + i]->setToolTip(QStringLiteral("3 EQ Band"));
    } else {
        w.Combo1[i]->show();
        w.Combo1[i]->raise();
        // Mic mode shows the block that the record's stored selection names, not the list's
        // current entry.
        ShowFbkEq(w, i, Record(w).FbkEqSel[i] != 0 ? 1 : 0);
    }
    // The list shows the choice the processor holds in both modes, so that a
    // later copy or pairing never reads "FBK" off a Line input.
    if (run.done(FbkEqSent))
        SelectQuietly(w.Combo1[i], Record(w).FbkEqSel[i] != 0 ? 1 : 0);
    return StatusOf(run);
}

SetStatus SetBalanced(editor::Editor& w, int i)
{
    return StatusOf(
        RunSteps(w, BalancedPlan(Image(w), Record(w), i, w.Check4[i]->isChecked(), !model::SkipLevelFrame)));
}

SetStatus SetNoiseGateEnable(editor::Editor& w, int i)
{
    const NoiseGateResult r = params::SetNoiseGateEnable(Image(w), Record(w), i, w.Check5[i]->isChecked());
    w.Label100[20 + i]->setToolTip(r.tip);
    return Send(w, r.request);
}

void EnableStereoCheck(editor::Editor& w, int k)
{
    // Pair k is inputs 2k and 2k+1; for example, k = 1 checks inputs 2 and 3. Both lists must show
    // Line (index 1).
    w.Check11[k]->setEnabled(w.Combo5[2 * k]->currentIndex() == 1 &&
                             w.Combo5[2 * k + 1]->currentIndex() == 1);
}

void SetLinkButtonColor(editor::Editor& w, int i)
{
    // The colour is taken from the image's Line state, not from the Mic/Line list.
    SetBackColour(w.Check13[i], InputIsLine(Image(w), i) ? QColor(0, 255, 0) : QColor(255, 255, 0));
}

void EnableMicLineLinked(editor::Editor& w, int k)
{
    const bool linked = model::StereoLinkIn[w.slot()][k];
    w.Combo5[2 * k]->setEnabled(!linked);
    w.Combo5[2 * k + 1]->setEnabled(!linked);
}

SetStatus SetStereoLinkIn(editor::Editor& w, int k, const PairCopySteps& copy)
{
    const int slot = w.slot();
    PairRow boxes{};
    // All four pair boxes are read, because the mask frame carries every pair, not only pair k.
    for (int p = 0; p < 4; ++p)
        boxes[p] = w.Check11[p]->isChecked();
    // The copy is asked for only when pair k is ticked and a copy function was given. Otherwise
    // the plan holds no channel copy.
    FramePlan copySteps = boxes[k] && copy ? copy(w, 2 * k, 2 * k + 1) : FramePlan{};
    const Run run =
        RunSteps(w, StereoLinkPlan(Image(w), Record(w), model::StereoLinkIn[slot], model::ChannelName[slot],
                                   k, boxes, std::move(copySteps), !model::SkipLevelFrame));
    if (!run.done(StereoMaskSent)) {
        // The processor kept its mask: so does the box.
        Quietly(w.Check11[k], [&](QCheckBox* box) { box->setChecked(model::StereoLinkIn[slot][k]); });
        return StatusOf(run);
    }
    // Once the pair is linked, the right input's balanced box shows what the record holds, and
    // only names whose frames went out are shown.
    if (model::StereoLinkIn[slot][k]) {
        const int right = 2 * k + 1;
        Quietly(w.Check4[right], [&](QCheckBox* box) { box->setChecked(Record(w).Balanced[right] != 0); });
        for (int ch = 2 * k; ch <= right; ++ch)
            if (run.done(NameSent(ch)))
                ShowNameCaptions(w, ch);
    }
    // The Mic/Line lists are locked or unlocked whenever the mask frame was sent, whether or not
    // later steps failed.
    EnableMicLineLinked(w, k);
    return StatusOf(run);
}

SetStatus SendChannelNames(editor::Editor& w)
{
    const int slot = w.slot();
    const Run run =
        RunSteps(w, ChannelNamesPlan(Image(w), model::ChannelName[slot], model::StereoLinkIn[slot]));
    // Channels are shown in order up to the first name that was not sent. Outputs (8 to 15) always
    // get green link boxes, while inputs follow their Line state.
    for (int ch = 0; ch < 16; ++ch) {
        if (!run.done(NameSent(ch)))
            break;
        ShowNameCaptions(w, ch);
        if (ch < 8)
            SetLinkButtonColor(w, ch);
        else
            SetBackColour(w.Check13[ch], QColor(0, 255, 0));
    }
    return StatusOf(run);
}

} // namespace params
