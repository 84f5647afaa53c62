// The input equaliser window's band apply on its controls, and its band,
// type, Flat Eq, graph, link-box and close handlers.
#include "editor/face/Editor.h"
#include "editor/face/MayClose.h"
#include "eq/CurveStore.h"
#include "eq/EqHandOver.h"
#include "eq/windows/FrmEqIn.h"
#include "eq/windows/FrmSelFilter.h"
#include "eq/windows/InputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Tables.h"
#include "params/LinkGroups.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace eq {

using params::SetStatus;
using params::Succeeded;

SetStatus FrmEqIn::ApplyEqInBand(int b)
{
    // The band is read from the frequency text, the fader position and the Q step index; the gain
    // box is not read, so a typed gain reaches the band only through the fader.
    const params::EqBandControls controls{Text4[b]->text(), Slider2[b]->position(), UpDown3[b]->value()};
    const params::EqBandResult r =
        params::ApplyEqInBand(model::DevMem[slot_], model::DevRec[slot_], EqInType, Shown(), b, controls);
    // No request means the band was refused: nothing is sent, and ShowStored puts the band's
    // controls back from the returned view.
    if (!r.request) {
        ui::ShowMessage(params::EqRefusedText, params::EqRefusedTitle, ui::MsgIcon::Exclamation,
                        ui::MsgButtons::Ok);
        ShowStored(b, r.view);
        return SetStatus::Refused;
    }
    // The accepted values are shown before the send, so they stay on screen even if the exchange
    // fails; only a successful send decorates the band.
    ShowApplied(b, r.view);
    const SetStatus s = params::SendRequest(slot_, *r.request);
    if (Succeeded(s))
        Decorate(b);
    return s;
}

void FrmEqIn::CopyToLinked(int b)
{
    params::CopyEqInToLinked(slot_, model::DevMem[slot_], Links(), Shown(), b);
}

// CommIdle stays false until the guard leaves scope at the end of the sequence; the pause falls
// between the apply and the redraw, whatever the apply returned.
SetStatus FrmEqIn::BandSequence(int b, bool pause)
{
    const model::FlagGuard idle(model::CommIdle, false);
    const SetStatus s = ApplyEqInBand(b);
    if (pause)
        ui::Pause(20);
    if (Succeeded(s)) {
        Plot(b);
        CopyToLinked(b);
    }
    return s;
}

void FrmEqIn::SSTab1_Click(int tab)
{
    // Tabs index inputs 0..7; a click on the shown tab, or one made while code is updating, loads
    // nothing, and an unfinished drag is called off before the new input loads.
    if (model::Updating || tab < 0 || tab > 7 || tab == SelIn)
        return;
    CallOffDrag();
    LoadEqInChannel(tab);
}

SetStatus FrmEqIn::Slider2_Change(int b)
{
    // While code is updating, the move reports Sent without applying, so a caller checking for
    // success goes on.
    if (model::Updating)
        return SetStatus::Sent;
    return BandSequence(b, true);
}

SetStatus FrmEqIn::UpDown3_Change(int b)
{
    if (model::Updating)
        return SetStatus::Sent;
    return BandSequence(b, true);
}

void FrmEqIn::Command6_Click(int b)
{
    // The bypass is toggled in the record and recoloured first; the band is then applied with no
    // pause.
    const model::FlagGuard idle(model::CommIdle, false);
    params::ToggleEqInBypass(model::DevRec[slot_], b);
    ColorBypassIn(b);
    BandSequence(b, false);
}

void FrmEqIn::Command3_Click(int b)
{
    // SelBand and SelFilterFromEqIn tell the dialog which band and which window it serves; the
    // flag is cleared only after the dialog, scoped in the block, has been destroyed.
    SelBand = int16_t(b);
    SelFilterFromEqIn = 1;
    {
        FrmSelFilter dialog([this](int band, int type) { ApplyChosenType(band, type); }, this);
        dialog.exec();
    }
    SelFilterFromEqIn = 0;
}

void FrmEqIn::ApplyChosenType(int b, int type)
{
    // The dialog passes SelBand and its list index; only bands 0..2 and the three types of that
    // list are taken.
    if (b < 0 || b > 2 || type < 0 || type > 2)
        return;
    const model::FlagGuard idle(model::CommIdle, false);
    EqInType[b] = int16_t(type);
    Command3[b]->setText(model::FilterTypeNames[type]);
    BandSequence(b, false);
}

bool FrmEqIn::FlatEqIn()
{
    // A band off the flat position is sent by the fader's own handler; a band already flat, or
    // whose move succeeded, is then recoloured, applied again and replotted. A failed exchange
    // stops the loop, leaving later bands as they were.
    for (int b = 0; b < 3; ++b) {
        if (Slider2[b]->position() != params::EqFlatPosition) {
            const SetStatus s = MoveFader(b, params::EqFlatPosition);
            if (s == SetStatus::Failed)
                return false;
            // The band was reported and put back: applying it again would only repeat that.
            if (s == SetStatus::Refused)
                continue;
        }
        ColorBypassIn(b);
        const SetStatus s = ApplyEqInBand(b);
        if (s == SetStatus::Failed)
            return false;
        Plot(b);
    }
    return true;
}

void FrmEqIn::Command1_Click()
{
    // Only Yes goes on; the busy pointer and the CommIdle guard last until the send to the linked
    // inputs has ended, and that send happens only when no exchange failed.
    if (ui::ShowMessage("               Are you sure ? ", "Flat Eq", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    const ui::BusyPointer busy(this);
    const model::FlagGuard idle(model::CommIdle, false);
    if (FlatEqIn())
        params::SendEqInToLinked(slot_, model::DevMem[slot_], Links(), Shown());
}

void FrmEqIn::Option_Click()
{
    // Replotting one band redraws the summed curve in the newly chosen mode; the axis labels then
    // follow that mode.
    Plot(0);
    LoadLabelGraph_In();
}

void FrmEqIn::Check13_Click(int k)
{
    if (model::Updating)
        return;
    // The editor's box gets the same tick silently, so its own handler does not run; when the link
    // update returns a partner input, that box is ticked the same way in both windows.
    const bool ticked = Check13[k]->isChecked();
    editor::Editor* w = Editor();
    if (w)
        WriteSilently(w->Check13[k], [&](QCheckBox* c) { c->setChecked(ticked); });
    const std::optional<int> partner = params::SetInputLinkGroup(
        model::InLinked[slot_], model::InLinkMask[slot_], model::StereoLinkIn[slot_], k, ticked);
    if (partner) {
        WriteSilently(Check13[*partner], [&](QCheckBox* c) { c->setChecked(ticked); });
        ColourLinkText(Check13[*partner], ticked);
        if (w) {
            WriteSilently(w->Check13[*partner], [&](QCheckBox* c) { c->setChecked(ticked); });
            ColourLinkText(w->Check13[*partner], ticked);
        }
    }
    ColourLinkText(Check13[k], ticked);
    if (w)
        ColourLinkText(w->Check13[k], ticked);
}

void FrmEqIn::Command2_Click()
{
    // The close asks Form_QueryUnload, which refuses while an operation runs.
    close();
}

bool FrmEqIn::Form_QueryUnload()
{
    // Closing is refused while MayCloseWindow says no; otherwise an unfinished drag is called off,
    // so the band shows the image before the window goes.
    if (!editor::MayCloseWindow())
        return false;
    CallOffDrag();
    return true;
}

void FrmEqIn::reject()
{
    if (Form_QueryUnload())
        QDialog::reject();
}

// Exit, Escape and the window's close all pass through Form_QueryUnload.
void FrmEqIn::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

} // namespace eq
