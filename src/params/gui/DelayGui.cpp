// Delay setters on the editor's controls.
#include "params/gui/DelayGui.h"

#include "editor/face/Editor.h"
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

bool ValidOutput(int o)
{
    return o >= 0 && o < 8;
}

DelayTexts Shown(const editor::Editor& w, int slot, int o)
{
    // Built from the up-downs and the record's unit, so the texts show what the controls hold, not
    // what was sent.
    return ShownDelay(w.UpDown2[o]->value(), w.UpDown1[o]->value(), model::DevRec[slot].DelayUnit);
}

void ShowCaptionAndText(editor::Editor& w, int o, const DelayTexts& texts)
{
    w.Frame3[o]->setTitle(texts.caption);
    w.Text2[o]->setTextSilently(texts.text);
    w.Text2[o]->repaint();
}

} // namespace

SetStatus SetDelay(editor::Editor& w, int o)
{
    if (!ValidOutput(o))
        return SetStatus::Refused;
    const int slot = w.slot();
    const DelayResult r = SetDelay(model::DevMem[slot], model::DevRec[slot], model::DelayByp[slot], o,
                                   w.UpDown2[o]->value(), w.UpDown1[o]->value());
    // Caption and text show before sending. DelaySamples and the tip change only after a
    // successful exchange, so they follow what the processor took.
    ShowCaptionAndText(w, o, r.texts);
    const SetStatus s = SendRequest(slot, r.request);
    if (Succeeded(s)) {
        // The graph reads DelaySamples, so it keeps the old delay when the frame fails.
        model::DelaySamples[slot][o] = r.samples;
        w.Label100[220 + o]->setToolTip(r.texts.tip);
    }
    return s;
}

SetStatus ToggleDelayBypass(editor::Editor& w, int o)
{
    if (!ValidOutput(o))
        return SetStatus::Refused;
    const int slot = w.slot();
    const DelayBypassResult r = ToggleDelayBypass(model::DevMem[slot], model::DelayByp[slot], o);
    const SetStatus s = SendRequest(slot, r.request);
    if (Succeeded(s)) {
        // The bypass result carries its own sample count, and DelaySamples takes it the same way.
        model::DelaySamples[slot][o] = r.samples;
        ShowDelayBypass(w, o);
    }
    return s;
}

void ShowDelayBypass(editor::Editor& w, int o)
{
    if (ValidOutput(o))
        w.Command8[o]->ShowBypassed(model::DelayByp[w.slot()][o] != 0);
}

void SetDelayUnit(editor::Editor& w, double unit)
{
    const int slot = w.slot();
    // The unit is stored without a check. Every output is then redrawn from its up-downs,
    // including outputs whose last frame failed.
    model::DevRec[slot].DelayUnit = unit;
    for (int o = 0; o < 8; ++o) {
        const DelayTexts texts = Shown(w, slot, o);
        ShowCaptionAndText(w, o, texts);
        w.Label100[220 + o]->setToolTip(texts.tip);
    }
}

QString ShownDelayText(const editor::Editor& w, int o)
{
    // An output outside 0..7 gives an empty string.
    return ValidOutput(o) ? Shown(w, w.slot(), o).text : QString();
}

} // namespace params
