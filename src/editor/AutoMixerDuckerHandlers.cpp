// The overview page's automixer and ducker controls: "Active", the priority
// boxes with their Confirm, the two "Edit parameter" buttons that open the
// automixer and ducker windows; and the program apply's automixer and ducker
// steps. The two windows open over the editor's device with its poll held
// off until they close. These settings are device-wide: nothing is linked.
#include "dynamics/windows/FrmAM.h"
#include "dynamics/windows/FrmDucker.h"
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/AutoMixer.h"
#include "params/gui/AutoMixerDuckerGui.h"
#include "programs/windows/ModalOnEditor.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace editor {

namespace {

using params::SetStatus;

void ColourConfirm(FrmCtrl& w)
{
    params::ShowRed(w.Command16, params::ConfirmRed(w.slot(), params::EditorPriorityBoxes(w)));
}

// The ducker's handlers run with the main window's busy pointer.
template <class Body> void DuckerHandler(FrmCtrl& w, Body body)
{
    Handle(w, [&] {
        const ui::BusyPointer pointer(w.window());
        body();
    });
}

// A priority box: at most four inputs; nothing is sent until Confirm.
void Check8_Click(FrmCtrl& w, int k)
{
    DuckerHandler(w, [&] {
        if (params::PriorityTickRefused(params::EditorPriorityBoxes(w), k)) {
            ui::ShowMessage(params::MaxPriorityText, params::MaxPriorityTitle, ui::MsgIcon::Information);
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker block(w.Check8[k]);
            w.Check8[k]->setChecked(false);
            return;
        }
        ColourConfirm(w);
    });
}

// Confirm sends the mask also when it has not changed; after a failed
// exchange the button stays red.
void Command16_Click(FrmCtrl& w)
{
    DuckerHandler(w, [&] {
        params::ConfirmPriority(w.slot(), params::EditorPriorityBoxes(w));
        ColourConfirm(w);
    });
}

} // namespace

void WireAutoMixerDucker(FrmCtrl& w)
{
    FrmCtrl* win = &w;
    QObject::connect(w.Check7, &QCheckBox::clicked, &w,
                     [win] { Handle(*win, [win] { params::SetAutoMixerActive(*win); }); });
    for (int k = 0; k < 8; ++k)
        QObject::connect(w.Check8[k], &QCheckBox::clicked, &w, [win, k] { Check8_Click(*win, k); });
    QObject::connect(w.Command16, &QPushButton::clicked, &w, [win] { Command16_Click(*win); });
    QObject::connect(w.Command14, &QPushButton::clicked, &w,
                     [win] { programs::ShowOverEditor<dynamics::FrmAM>(*win, *win); });
    QObject::connect(w.Command15, &QPushButton::clicked, &w,
                     [win] { programs::ShowOverEditor<dynamics::FrmDucker>(*win, *win); });
}

namespace apply {

// The "Active" box shows any non-zero byte ticked; a byte other than 0 or 1
// goes out as 1 and stays in the image as it is.
bool AutoMixer(FrmCtrl& w, int slot)
{
    auto& mem = model::DevMem[slot].Mem;
    const uint8_t active = mem[model::MemAmActive];
    {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(w.Check7);
        w.Check7->setChecked(active != 0);
    }
    const bool ok = Ok(params::SetAutoMixerActive(w));
    if (active > 1)
        mem[model::MemAmActive] = active;
    return ok && Ok(params::SetAutoMixerOption(slot, model::DevMem[slot], mem[model::MemAmMode])) &&
           Ok(params::SendGainSharing(w));
}

// The boxes from the stored mask, no limit applied. A pending choice is gone,
// and the mask goes out as a Confirm would: Confirm shows whether the
// processor now holds it.
bool Ducker(FrmCtrl& w, int slot)
{
    const uint8_t mask = model::DevMem[slot].Mem[model::MemDuckPrio];
    for (int i = 0; i < 8; ++i) {
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker block(w.Check8[i]);
        w.Check8[i]->setChecked(((mask >> i) & 1) != 0);
    }
    const SetStatus priority = params::ConfirmPriority(slot, params::EditorPriorityBoxes(w));
    ColourConfirm(w);
    return Ok(priority) && Ok(params::SendDuckerHold(w)) && Ok(params::SendDuckerLevels(w));
}

} // namespace apply

} // namespace editor
