// Delay setters on the editor's controls.
#include "params/gui/DelayGui.h"

#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "params/Delay.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/UpDown.h"

#include <QGroupBox>
#include <QLabel>

namespace params {

namespace {

editor::FrmCtrl* Window(int o)
{
    return o >= 0 && o < 8 ? editor::DevWindow(model::CurDev) : nullptr;
}

DelayTexts Shown(const editor::FrmCtrl& w, int slot, int o)
{
    return ShownDelay(w.UpDown2[o]->value(), w.UpDown1[o]->value(), model::DevRec[slot].DelayUnit);
}

void ShowCaptionAndText(editor::FrmCtrl& w, int o, const DelayTexts& texts)
{
    w.Frame3[o]->setTitle(texts.caption);
    w.Text2[o]->setTextSilently(texts.text);
    w.Text2[o]->repaint();
}

} // namespace

SetStatus SetDelay(int o)
{
    editor::FrmCtrl* w = Window(o);
    if (!w)
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const DelayResult r = SetDelay(model::DevMem[slot], model::DevRec[slot], model::DelayByp[slot], o,
                                   w->UpDown2[o]->value(), w->UpDown1[o]->value());
    ShowCaptionAndText(*w, o, r.texts);
    const SetStatus s = SendRequest(slot, r.request);
    if (Succeeded(s)) {
        model::DelaySamples[slot][o] = r.samples;
        w->Label100[220 + o]->setToolTip(r.texts.tip);
    }
    return s;
}

SetStatus ToggleDelayBypass(int o)
{
    if (!Window(o))
        return SetStatus::Refused;
    const int slot = model::CurDev;
    const DelayBypassResult r = ToggleDelayBypass(model::DevMem[slot], model::DelayByp[slot], o);
    const SetStatus s = SendRequest(slot, r.request);
    if (Succeeded(s)) {
        model::DelaySamples[slot][o] = r.samples;
        ShowDelayBypass(o);
    }
    return s;
}

void ShowDelayBypass(int o)
{
    if (editor::FrmCtrl* w = Window(o))
        w->Command8[o]->ShowBypassed(model::DelayByp[model::CurDev][o] != 0);
}

void SetDelayUnit(double unit)
{
    editor::FrmCtrl* w = editor::DevWindow(model::CurDev);
    if (!w)
        return;
    const int slot = model::CurDev;
    model::DevRec[slot].DelayUnit = unit;
    for (int o = 0; o < 8; ++o) {
        const DelayTexts texts = Shown(*w, slot, o);
        ShowCaptionAndText(*w, o, texts);
        w->Label100[220 + o]->setToolTip(texts.tip);
    }
}

QString ShownDelayText(int slot, int o)
{
    editor::FrmCtrl* w = editor::DevWindow(slot);
    return w && o >= 0 && o < 8 ? Shown(*w, slot, o).text : QString();
}

} // namespace params
