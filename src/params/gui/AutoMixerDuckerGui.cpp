// Automixer and ducker setters on the editor's overview page.
#include "params/gui/AutoMixerDuckerGui.h"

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

// Sends a request made from the image of the window's slot.
template <class Make> SetStatus SendFromImage(editor::Editor& w, Make make)
{
    return SendRequest(w.slot(), make(model::DevMem[w.slot()]));
}

} // namespace

SetStatus SetAutoMixerActive(editor::Editor& w)
{
    return SendFromImage(
        w, [&w](model::DevImage& image) { return params::SetAutoMixerActive(image, w.Check7->isChecked()); });
}

SetStatus SendGainSharing(editor::Editor& w)
{
    return SendFromImage(w, devlink::AmGainShareRequest);
}

SetStatus SendDuckerHold(editor::Editor& w)
{
    return SendFromImage(w, devlink::DuckHoldRequest);
}

SetStatus SendDuckerLevels(editor::Editor& w)
{
    return SendFromImage(w, devlink::DuckLevelsRequest);
}

PriorityBoxes EditorPriorityBoxes(const editor::Editor& w)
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
