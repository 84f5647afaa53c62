// Channel level setters on the editor's controls.
#include "params/gui/ChannelLevelGui.h"

#include "editor/face/Editor.h"
#include "link/DeviceIdentity.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "params/ChannelLevel.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QLabel>

namespace params {

namespace {

// channelFrame is passed on to StoreChannelGain; the two public gain setters differ only in that
// flag. The text is shown before sending, so the box follows the slider even when the exchange
// fails; only the tip waits for success.
SetStatus Gain(editor::Editor& w, int ch, bool channelFrame)
{
    const int slot = w.slot();
    const LevelChange change = StoreChannelGain(model::DevMem[slot], model::DevRec[slot], ch,
                                                w.Slider1[ch]->position(), channelFrame);
    w.Text1[ch]->setTextSilently(change.text);
    w.Text1[ch]->repaint();
    const SetStatus s = SendRequest(slot, change.request);
    if (Succeeded(s))
        w.Label100[240 * (ch / 8) + ch % 8]->setToolTip(change.text + " dB");
    return s;
}

} // namespace

SetStatus ToggleLevelBypass(editor::Editor& w, int ch)
{
    const int slot = w.slot();
    const SetStatus s = SendRequest(slot, StoreLevelBypass(model::DevMem[slot], model::LevelByp[slot], ch));
    // The bypass button follows LevelByp only once the exchange succeeded.
    if (Succeeded(s))
        ShowLevelBypass(w, ch);
    return s;
}

void ShowLevelBypass(editor::Editor& w, int ch)
{
    w.Command90[ch]->ShowBypassed(model::LevelByp[w.slot()][ch] != 0);
}

SetStatus SetChannelGain(editor::Editor& w, int ch)
{
    return Gain(w, ch, false);
}

SetStatus ApplyChannelGain(editor::Editor& w, int ch)
{
    return Gain(w, ch, true);
}

SetStatus SetPhase(editor::Editor& w, int ch)
{
    const int slot = w.slot();
    const SetStatus s = SendRequest(
        slot, StorePhase(model::DevMem[slot], model::DevRec[slot], ch, w.Check2[ch]->isChecked()));
    // Only outputs (ch 8..15) have a phase tip, at Label100[260..267]: channel 9 uses 261. The tip
    // reads the stored record, not the check box.
    if (Succeeded(s) && ch >= 8)
        w.Label100[260 + ch - 8]->setToolTip(model::DevRec[slot].Phase[ch] == 0 ? "0'" : "180'");
    return s;
}

SetStatus SetMute(editor::Editor& w, int ch)
{
    const int slot = w.slot();
    const SetStatus s =
        SendRequest(slot, StoreMute(model::DevMem[slot], model::DevRec[slot], ch, w.Check1[ch]->value()));
    if (Succeeded(s)) {
        // Both lines follow the stored Mute flag, not the control's value.
        const bool muted = model::DevRec[slot].Mute[ch] != 0;
        w.Line6[ch]->setVisible(muted);
        w.Line7[ch]->setVisible(muted);
    }
    return s;
}

SetStatus SetMasterVolume(editor::Editor& w, int k)
{
    const int slot = w.slot();
    const LevelChange change =
        StoreMaster(model::DevMem[slot], model::DevRec[slot], k, w.Slider100[k]->position());
    // Unlike channel gain, the master sets no tip and shows its text whatever the exchange does.
    w.Text100[k]->setTextSilently(change.text);
    w.Text100[k]->repaint();
    return SendRequest(slot, change.request);
}

void ShowPresetLabel(editor::Editor& w)
{
    w.Label8->setText(PresetLabel(devlink::PresetNo[w.slot()], model::DevRec[w.slot()]));
}

} // namespace params
