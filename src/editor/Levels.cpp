// Channel level handlers of the editor window: gain faders and boxes, "0 dB",
// level bypass, phase, mute and the master levels.
#include "editor/FrmCtrl.h"
#include "editor/TypedNumber.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "eq/windows/OutputPlot.h"
#include "model/Flags.h"
#include "model/Numbers.h"
#include "params/ChannelLevel.h"
#include "params/Quantisers.h"
#include "params/gui/ChannelLevelGui.h"
#include "params/gui/LinksGui.h"
#include "params/gui/OutputEqGui.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

namespace editor {

namespace {

// After a successful gain change: the output's graph, then the linked channels.
void AfterGain(FrmCtrl& w, int ch)
{
    // Only outputs (ch 8..15) have a response graph to redraw.
    if (ch >= 8)
        eq::RedrawGraphOut(w, ch);
    // Linked channels follow in every case, inputs and outputs alike.
    params::LinkGain(w, ch);
}

// HandleValue is handed the gain write and the follow-up as separate steps.
void Slider1_Change(FrmCtrl& w, int ch)
{
    HandleValue(
        w, [&] { return params::SetChannelGain(w, ch); }, [&w, ch] { AfterGain(w, ch); });
}

// Turns a typed gain into a snapped value and shows it in the box and the slider before the gain
// is sent. The value is held to -127..12 on inputs and -127..18 on outputs, so typing 20 on an
// output becomes 18 before snapping.
void Text1_KeyEnter(FrmCtrl& w, int ch)
{
    Handle(w, [&] {
        const std::optional<double> typed = TypedNumber(w.Text1[ch]);
        // Text that is not a number leaves the box, the slider and the device as they are.
        if (!typed)
            return;
        const double upper = ch < 8 ? 12 : 18;
        const double bounded = std::clamp(*typed, -127.0, upper);
        // Inputs and outputs snap through different quantisers, just as their sliders have
        // different ranges.
        const double db = ch < 8 ? params::SnapGain139(bounded) : params::SnapGain145(bounded);
        w.Text1[ch]->setTextSilently(model::NumberText(db));
        // The slider is moved before SetChannelGain is called, and the follow-up runs only when
        // Succeeded reports success.
        w.Slider1[ch]->setPosition(params::GainPosition(ch, db));
        if (params::Succeeded(params::SetChannelGain(w, ch)))
            AfterGain(w, ch);
    });
}

// "0 dB", with the busy pointer on the editor while it runs.
void Command12_Click(FrmCtrl& w, int ch)
{
    Handle(w, [&] {
        // The wait cursor is set and unset inside the same handler, so it lasts only for the write
        // and the follow-up.
        w.setCursor(Qt::WaitCursor);
        // "0 dB" works through the slider: it moves the slider to the 0 dB position and then sends
        // the gain, like a fader change.
        w.Slider1[ch]->setPosition(params::GainPosition(ch, 0));
        if (params::Succeeded(params::SetChannelGain(w, ch)))
            AfterGain(w, ch);
        w.unsetCursor();
    });
}

// Flips the level bypass; outputs then redraw their graph, and the bypass is copied to linked
// channels.
void Command90_Click(FrmCtrl& w, int ch)
{
    HandleValue(
        w, [&] { return params::ToggleLevelBypass(w, ch); },
        [&w, ch] {
            if (ch >= 8)
                eq::RedrawGraphOut(w, ch);
            params::LinkGainBypass(w, ch);
        });
}

void Check2_Click(FrmCtrl& w, int ch)
{
    HandleValue(
        w, [&] { return params::SetPhase(w, ch); },
        [&w, ch] {
            // RedrawEqCurve takes the output index (ch - 8, 0..7), while RedrawGraphOut takes the
            // channel number.
            if (ch >= 8)
                params::RedrawEqCurve(w, ch - 8);
            params::LinkPhase(w, ch);
        });
}

void Check1_Click(FrmCtrl& w, int ch)
{
    // A mute is never repeated on a stereo partner or link group.
    Handle(w, [&] { params::SetMute(w, ch); });
}

// k is 0 for the percent master and 1 for the dB master.
void Slider100_Change(FrmCtrl& w, int k)
{
    Handle(w, [&] { params::SetMasterVolume(w, k); });
}

void Text100_KeyEnter(FrmCtrl& w, int k)
{
    // The master boxes leave CommIdle alone.
    HandleKeepingIdle(w, [&] {
        const std::optional<double> typed = TypedNumber(w.Text100[k]);
        if (!typed)
            return;
        // Master 0 is a percent held to 0..MasterPercentTop, and its slider takes the rounded
        // percent directly.
        if (k == 0) {
            const double percent = std::clamp(*typed, 0.0, double(params::MasterPercentTop));
            w.Text100[0]->setTextSilently(model::NumberText(percent));
            w.Slider100[0]->setPosition(int(model::NearestInt(percent)));
        } else {
            // Master 1 is held to -127..0 dB and snapped. Its slider position is 10 * dB plus
            // ZeroDbCode, so -3.5 dB sits 35 below ZeroDbCode.
            const double db = params::SnapGain139(std::clamp(*typed, -127.0, 0.0));
            w.Text100[1]->setTextSilently(model::NumberText(db));
            w.Slider100[1]->setPosition(int(model::NearestInt(10 * db + params::ZeroDbCode)));
        }
        params::SetMasterVolume(w, k);
    });
}

} // namespace

// Connects the level controls of all 16 channels, 0..7 inputs and 8..15 outputs, and of both
// masters. Every array entry used here must already exist.
void WireLevels(FrmCtrl& w)
{
    for (int ch = 0; ch < 16; ++ch) {
        QObject::connect(w.Slider1[ch], &ui::Slider::changed, &w, [&w, ch] { Slider1_Change(w, ch); });
        QObject::connect(w.Text1[ch], &ui::NumBox::enterPressed, &w, [&w, ch] { Text1_KeyEnter(w, ch); });
        // The restore text is worked out from the slider: GainTop(ch) minus the slider position
        // gives the code that CodeDb turns into dB.
        w.Text1[ch]->setRestore([&w, ch] {
            return model::NumberText(params::CodeDb(params::GainTop(ch) - w.Slider1[ch]->position()));
        });
        QObject::connect(w.Command12[ch], &QPushButton::clicked, &w, [&w, ch] { Command12_Click(w, ch); });
        QObject::connect(w.Command90[ch], &QPushButton::clicked, &w, [&w, ch] { Command90_Click(w, ch); });
        QObject::connect(w.Check2[ch], &QCheckBox::clicked, &w, [&w, ch] { Check2_Click(w, ch); });
        QObject::connect(w.Check1[ch], &ui::MuteBox::clicked, &w, [&w, ch] { Check1_Click(w, ch); });
    }
    for (int k = 0; k < 2; ++k) {
        QObject::connect(w.Slider100[k], &ui::Slider::changed, &w, [&w, k] { Slider100_Change(w, k); });
        QObject::connect(w.Text100[k], &ui::NumBox::enterPressed, &w, [&w, k] { Text100_KeyEnter(w, k); });
        // A master box's restore text comes from MasterText and its slider position, so it changes
        // whenever the slider moves.
        w.Text100[k]->setRestore([&w, k] { return params::MasterText(k, w.Slider100[k]->position()); });
    }
}

} // namespace editor
