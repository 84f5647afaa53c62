// Matrix mixer setters on the editor's routing page.
#include "params/gui/RoutingGui.h"

#include "editor/face/Editor.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "params/MatrixMixer.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace params {

namespace {

int Selected(const editor::Editor& w)
{
    std::array<bool, 8> selected{};
    for (int o = 0; o < 8; ++o)
        selected[size_t(o)] = w.Option2[o]->isChecked();
    return SelectedOutput(selected);
}

// Text3(i) from Slider3(i), drawn at once so that it shows before the frame goes out.
void ShowLevelText(editor::Editor& w, int i)
{
    w.Text3[i]->setTextSilently(MixLevelTextOf(w.Slider3[i]->position()));
    w.Text3[i]->repaint();
}

} // namespace

SetStatus SetMixLevel(editor::Editor& w, int i)
{
    const int o = Selected(w);
    ShowLevelText(w, i);
    const devlink::Request request = params::SetMixLevel(
        model::DevMem[w.slot()], i, o, w.Slider3[i]->position(), w.Check9[8 * o + i]->isChecked());
    return SendRequest(w.slot(), request);
}

SetStatus SetMixOn(editor::Editor& w, int k)
{
    const bool on = w.Check9[k]->isChecked();
    const devlink::Request request = params::SetMixOn(model::DevMem[w.slot()], k, on);
    w.Line1000[k]->setVisible(on);
    return SendRequest(w.slot(), request);
}

void ShowMixOfOutput(editor::Editor& w, int o)
{
    const std::array<int, 8> positions = MixPositionsOfOutput(model::DevMem[w.slot()], o);
    for (int i = 0; i < 8; ++i) {
        {
            const model::FlagGuard updating(model::Updating, true);
            w.Slider3[i]->setPosition(positions[size_t(i)]);
        }
        ShowLevelText(w, i);
    }
}

SetStatus ResetAllRouting(editor::Editor& w)
{
    // Every control is written by code under Updating and silently, so no
    // handler sends a crosspoint that the Reset has not reached yet.
    return ResetRouting(w.slot(), model::DevMem[w.slot()], [&w](int k) {
        const int i = k % 8;
        const model::FlagGuard updating(model::Updating, true);
        {
            const QSignalBlocker block(w.Check9[k]);
            w.Check9[k]->setChecked(false);
        }
        w.Line1000[k]->hide();
        w.Slider3[i]->setPosition(0);
        ShowLevelText(w, i);
    });
}

} // namespace params
