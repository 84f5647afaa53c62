// The routing page's handlers: the output selector, the crosspoint boxes, the
// mix level sliders and boxes of the selected output and "Reset"; and the
// program apply's crosspoint and selection steps. Crosspoints and mix levels
// are never linked to other channels.
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/MatrixMixer.h"
#include "params/gui/RoutingGui.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace editor {

namespace {

using params::SetStatus;

// Selects output o by code; the selector's handler body then shows its levels.
void SelectOutput(FrmCtrl& w, int o)
{
    {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(w.Option2[o]);
        w.Option2[o]->setChecked(true);
    }
    params::ShowMixOfOutput(w, o);
}

void Option2_Click(FrmCtrl& w, int o)
{
    Handle(w, [&] { params::ShowMixOfOutput(w, o); });
}

// A crosspoint box: on success the panel shows the output of that crosspoint.
void Check9_Click(FrmCtrl& w, int k)
{
    HandleValue(
        w, [&] { return params::SetMixOn(w, k); }, [&] { SelectOutput(w, k / 8); });
}

void Slider3_Change(FrmCtrl& w, int i)
{
    Handle(w, [&] { params::SetMixLevel(w, i); });
}

// Enter in a level box: "dB" and stray "d"/"B" are dropped, the number bounded
// to -30 .. 0 dB and rounded to whole dB.
void Text3_KeyEnter(FrmCtrl& w, int i)
{
    Handle(w, [&] {
        ui::NumBox* box = w.Text3[i];
        box->setTextSilently(box->text().remove(QLatin1Char('d')).remove(QLatin1Char('B')));
        if (const std::optional<int> position = params::MixLevelEntry(box->text())) {
            w.Slider3[i]->setPosition(*position);
            params::SetMixLevel(w, i);
        } else {
            box->Fail();
        }
    });
}

void Command4_Click(FrmCtrl& w)
{
    if (ui::ShowMessage(QStringLiteral("Reset all routing, are you sure ? "),
                        QStringLiteral("Reset outputs routing "), ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    const ui::BusyPointer pointer(&w);
    Handle(w, [&w] { params::ResetAllRouting(w); });
}

} // namespace

void WireRouting(FrmCtrl& w)
{
    FrmCtrl* win = &w;
    for (int o = 0; o < 8; ++o)
        QObject::connect(w.Option2[o], &QRadioButton::clicked, &w, [win, o] { Option2_Click(*win, o); });
    for (int k = 0; k < 64; ++k)
        QObject::connect(w.Check9[k], &QCheckBox::clicked, &w, [win, k] { Check9_Click(*win, k); });
    for (int i = 0; i < 8; ++i) {
        QObject::connect(w.Slider3[i], &ui::Slider::changed, &w, [win, i] { Slider3_Change(*win, i); });
        QObject::connect(w.Text3[i], &ui::NumBox::enterPressed, &w, [win, i] { Text3_KeyEnter(*win, i); });
        w.Text3[i]->setRestore([win, i] { return params::MixLevelTextOf(win->Slider3[i]->position()); });
    }
    QObject::connect(w.Command4, &QPushButton::clicked, &w, [win] { Command4_Click(*win); });
}

namespace apply {

// Each crosspoint's box from its off bit, then its frame with the whole byte.
bool Crosspoints(FrmCtrl& w, int slot)
{
    for (int k = 0; k < 64; ++k) {
        const bool on = (model::DevMem[slot].Mem[model::MemMix[size_t(k)]] & 128) == 0;
        {
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker block(w.Check9[k]);
            w.Check9[k]->setChecked(on);
        }
        if (params::SetMixOn(w, k) == SetStatus::Failed)
            return false;
        StepProgress(w);
    }
    return true;
}

// The panel shows output 1 of the new image, even when it was selected already.
bool FirstOutput(FrmCtrl& w, int)
{
    SelectOutput(w, 0);
    return true;
}

} // namespace apply

} // namespace editor
