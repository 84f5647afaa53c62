// Crossover setters on the editor's controls.
#include "params/gui/CrossoverGui.h"

#include "editor/face/Editor.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/Globals.h"
#include "params/Crossover.h"
#include "ui/controls/NumBox.h"

#include <QComboBox>
#include <QLabel>

namespace params {

SetStatus SetCrossover(editor::Editor& w, int f)
{
    // Eight outputs with two filters each give indices 0..15.
    if (f < 0 || f > 15)
        return SetStatus::Refused;
    const int slot = w.slot();
    const QString typed = w.Text8[f]->text();
    const CrossoverResult r =
        SetCrossover(model::DevMem[slot], model::DevRec[slot], f, typed, w.Combo2[f]->currentIndex());
    // The box is rewritten only when the setter's text differs from what was typed.
    if (r.frequencyText != typed) {
        w.Text8[f]->setTextSilently(r.frequencyText);
        w.Text8[f]->repaint();
    }
    // The tip shows the controls as they stand, sent or not.
    ShowCrossoverTip(w, f);
    return SendRequest(slot, r.request);
}

void ShowCrossoverTip(editor::Editor& w, int f)
{
    if (f < 0 || f > 15)
        return;
    // h is the even filter of the pair: f = 5 gives h = 4, and filters 4 and 5 both feed tip
    // Label100[210 + 2].
    const int h = f - f % 2;
    w.Label100[210 + f / 2]->setToolTip(CrossoverTip(w.Text8[h]->text(), w.Combo2[h]->currentIndex(),
                                                     w.Text8[h + 1]->text(),
                                                     w.Combo2[h + 1]->currentIndex()));
}

QString StoredCrossoverText(int slot, int f)
{
    // Reads the image only; nothing is stored or sent.
    return CrossoverFromImage(model::DevMem[slot], f).frequencyText;
}

} // namespace params
