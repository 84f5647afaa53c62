// Channel level handlers of the editor window: gain faders and boxes, "0 dB",
// level bypass, phase, mute and the master levels.
#include "editor/FrmCtrl.h"

#include "eq/windows/OutputPlot.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "params/ChannelLevel.h"
#include "params/Quantisers.h"
#include "params/gui/ChannelLevelGui.h"
#include "params/gui/LinksGui.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace editor {

using params::SetStatus;

namespace {

// After a successful gain change: the output's graph, then the linked channels.
void AfterGain(FrmCtrl& w, int ch)
{
    if (ch >= 8)
        eq::RedrawGraphOut(w, ch);
    params::LinkGain(w, ch);
}

} // namespace

void FrmCtrl::ConnectLevelHandlers()
{
    for (int ch = 0; ch < 16; ++ch) {
        connect(Slider1[ch], &ui::Slider::changed, this, [this, ch] { Slider1_Change(ch); });
        connect(Text1[ch], &ui::NumBox::enterPressed, this, [this, ch] { Text1_KeyEnter(ch); });
        Text1[ch]->setRestore([this, ch] {
            return model::NumberText(params::CodeDb(params::GainTop(ch) - Slider1[ch]->position()));
        });
        connect(Command12[ch], &QPushButton::clicked, this, [this, ch] { Command12_Click(ch); });
        connect(Command90[ch], &QPushButton::clicked, this, [this, ch] { Command90_Click(ch); });
        connect(Check2[ch], &QCheckBox::clicked, this, [this, ch] { Check2_Click(ch); });
        connect(Check1[ch], &ui::MuteBox::clicked, this, [this, ch] { Check1_Click(ch); });
    }
    for (int k = 0; k < 2; ++k) {
        connect(Slider100[k], &ui::Slider::changed, this, [this, k] { Slider100_Change(k); });
        connect(Text100[k], &ui::NumBox::enterPressed, this, [this, k] { Text100_KeyEnter(k); });
        Text100[k]->setRestore([this, k] { return params::MasterText(k, Slider100[k]->position()); });
    }
}

void FrmCtrl::ValueHandler(int index, const std::function<SetStatus(int)>& setter,
                           const std::function<void(int)>& onSuccess)
{
    if (model::Updating)
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    EnableOtherWindow(false);
    if (params::Succeeded(setter(index)) && onSuccess)
        onSuccess(index);
    EnableOtherWindow(true);
}

std::optional<double> FrmCtrl::TypedNumber(ui::NumBox* box)
{
    const std::optional<double> value = model::ParseNumber(box->text());
    if (!value)
        box->Fail();
    return value;
}

void FrmCtrl::Slider1_Change(int ch)
{
    ValueHandler(ch, params::SetChannelGain, [this](int c) { AfterGain(*this, c); });
}

void FrmCtrl::Text1_KeyEnter(int ch)
{
    if (model::Updating)
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    EnableOtherWindow(false);
    if (const std::optional<double> typed = TypedNumber(Text1[ch])) {
        const double upper = ch < 8 ? 12 : 18;
        const double bounded = std::clamp(*typed, -127.0, upper);
        const double db = ch < 8 ? params::SnapGain139(bounded) : params::SnapGain145(bounded);
        Text1[ch]->setTextSilently(model::NumberText(db));
        Slider1[ch]->setPosition(params::GainPosition(ch, db));
        if (params::Succeeded(params::SetChannelGain(ch)))
            AfterGain(*this, ch);
    }
    EnableOtherWindow(true);
}

void FrmCtrl::Command12_Click(int ch)
{
    if (model::Updating)
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    EnableOtherWindow(false);
    setCursor(Qt::WaitCursor);
    Slider1[ch]->setPosition(params::GainPosition(ch, 0));
    if (params::Succeeded(params::SetChannelGain(ch)))
        AfterGain(*this, ch);
    EnableOtherWindow(true);
    unsetCursor();
}

void FrmCtrl::Command90_Click(int ch)
{
    ValueHandler(ch, params::ToggleLevelBypass, [this](int c) {
        if (c >= 8)
            eq::RedrawGraphOut(*this, c);
        params::LinkGainBypass(*this, c);
    });
}

void FrmCtrl::Check2_Click(int ch)
{
    ValueHandler(ch, params::SetPhase, [this](int c) {
        // The output's curve, recomputed through its first band.
        if (c >= 8)
            eq::GraphBandEqOut(*this, 5 * (c - 8));
        params::LinkPhase(*this, c);
    });
}

void FrmCtrl::Check1_Click(int ch)
{
    // A mute is never repeated on a stereo partner or link group.
    ValueHandler(ch, params::SetMute, {});
}

void FrmCtrl::Slider100_Change(int k)
{
    ValueHandler(k, params::SetMasterVolume, {});
}

void FrmCtrl::Text100_KeyEnter(int k)
{
    // The master boxes leave CommIdle alone.
    if (model::Updating)
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    const std::optional<double> typed = TypedNumber(Text100[k]);
    if (!typed)
        return;
    if (k == 0) {
        const double percent = std::clamp(*typed, 0.0, double(params::MasterPercentTop));
        Text100[0]->setTextSilently(model::NumberText(percent));
        Slider100[0]->setPosition(int(model::NearestInt(percent)));
    } else {
        const double db = params::SnapGain139(std::clamp(*typed, -127.0, 0.0));
        Text100[1]->setTextSilently(model::NumberText(db));
        Slider100[1]->setPosition(int(model::NearestInt(10 * db + params::ZeroDbCode)));
    }
    params::SetMasterVolume(k);
}

} // namespace editor
