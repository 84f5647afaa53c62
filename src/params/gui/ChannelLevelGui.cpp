// Channel level setters on the editor's controls.
#include "params/gui/ChannelLevelGui.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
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

editor::FrmCtrl* Window()
{
    return editor::DevWindow(model::CurDev);
}

SetStatus Send(const devlink::Request& request)
{
    return SendRequest(model::CurDev, request);
}

SetStatus Gain(int ch, bool channelFrame)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const LevelChange change = StoreChannelGain(model::DevMem[slot], model::DevRec[slot], ch,
                                                w->Slider1[ch]->position(), channelFrame);
    w->Text1[ch]->setTextSilently(change.text);
    w->Text1[ch]->repaint();
    const SetStatus s = Send(change.request);
    if (Succeeded(s))
        w->Label100[240 * (ch / 8) + ch % 8]->setToolTip(change.text + " dB");
    return s;
}

} // namespace

SetStatus ToggleLevelBypass(int ch)
{
    if (!Window())
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const SetStatus s = Send(StoreLevelBypass(model::DevMem[slot], model::LevelByp[slot], ch));
    if (Succeeded(s))
        ShowLevelBypass(ch);
    return s;
}

void ShowLevelBypass(int ch)
{
    if (editor::FrmCtrl* w = Window())
        w->Command90[ch]->ShowBypassed(model::LevelByp[model::CurDev][ch] != 0);
}

SetStatus SetChannelGain(int ch)
{
    return Gain(ch, false);
}

SetStatus ApplyChannelGain(int ch)
{
    return Gain(ch, true);
}

SetStatus SetPhase(int ch)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const SetStatus s =
        Send(StorePhase(model::DevMem[slot], model::DevRec[slot], ch, w->Check2[ch]->isChecked()));
    if (Succeeded(s) && ch >= 8)
        w->Label100[260 + ch - 8]->setToolTip(model::DevRec[slot].Phase[ch] == 0 ? "0'" : "180'");
    return s;
}

SetStatus SetMute(int ch)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const SetStatus s = Send(StoreMute(model::DevMem[slot], model::DevRec[slot], ch, w->Check1[ch]->value()));
    if (Succeeded(s)) {
        const bool muted = model::DevRec[slot].Mute[ch] != 0;
        w->Line6[ch]->setVisible(muted);
        w->Line7[ch]->setVisible(muted);
    }
    return s;
}

SetStatus SetMasterVolume(int k)
{
    editor::FrmCtrl* w = Window();
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const LevelChange change =
        StoreMaster(model::DevMem[slot], model::DevRec[slot], k, w->Slider100[k]->position());
    w->Text100[k]->setTextSilently(change.text);
    w->Text100[k]->repaint();
    return Send(change.request);
}

void ShowPresetLabel()
{
    if (editor::FrmCtrl* w = Window())
        w->Label8->setText(PresetLabel(devlink::PresetNo[model::CurDev], model::DevRec[model::CurDev]));
}

} // namespace params
