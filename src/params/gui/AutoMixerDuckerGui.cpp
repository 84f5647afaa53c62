// Automixer and ducker setters on the editor's overview page.
#include "params/gui/AutoMixerDuckerGui.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "model/DevImage.h"
#include "model/DeviceTable.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "params/AutoMixer.h"

#include <QCheckBox>
#include <QPushButton>

namespace params {

namespace {

// Per slot, whether the last Confirm's exchange failed: the image holds the
// mask then, the processor does not.
std::array<bool, model::SlotCount> confirmFailed{};
const model::ResetHook hook([] { confirmFailed.fill(false); });

// Sends a request made from the current slot's image, when the slot has a window.
template <class Make> SetStatus SendFromImage(Make make)
{
    if (!editor::DevWindow(model::CurDev))
        return SetStatus::Refused;
    return SendRequest(model::CurDev, make(model::DevMem[model::CurDev]));
}

} // namespace

SetStatus SetAutoMixerActive()
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    if (!w)
        return SetStatus::Refused;
    return SendRequest(model::CurDev,
                       params::SetAutoMixerActive(model::DevMem[model::CurDev], w->Check7->isChecked()));
}

SetStatus SendGainSharing()
{
    return SendFromImage(devlink::AmGainShareRequest);
}

SetStatus SendDuckerHold()
{
    return SendFromImage(devlink::DuckHoldRequest);
}

SetStatus SendDuckerLevels()
{
    return SendFromImage(devlink::DuckLevelsRequest);
}

PriorityBoxes EditorPriorityBoxes(const editor::FrmCtrl& w)
{
    PriorityBoxes boxes{};
    for (int i = 0; i < 8; ++i)
        boxes[size_t(i)] = w.Check8[i]->isChecked();
    return boxes;
}

SetStatus ConfirmPriority(int slot, const PriorityBoxes& boxes)
{
    const SetStatus s = SendRequest(slot, params::SetDuckerPriority(model::DevMem[slot], boxes));
    confirmFailed[size_t(slot)] = s == SetStatus::Failed;
    return s;
}

bool ConfirmRed(int slot, const PriorityBoxes& boxes)
{
    return ConfirmPending(boxes, model::DevMem[slot],
                          confirmFailed[size_t(slot)] ? SetStatus::Failed : SetStatus::Sent);
}

void ShowRed(QPushButton* button, bool red)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, red ? QColor(255, 0, 0) : QPalette().color(QPalette::Button));
    button->setPalette(p);
    button->update();
}

bool ShowsRed(const QPushButton* button)
{
    return button->palette().color(QPalette::Button) == QColor(255, 0, 0);
}

} // namespace params
