// The response graph view of each output page: magnitude or phase, the dB
// step and the offset, the scale values the plotting reads, and the labels.
#include "editor/GraphView.h"

#include "editor/FrmCtrl.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "eq/GraphScale.h"
#include "eq/windows/OutputPlot.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "ui/controls/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace editor {

namespace {

// "Mag" or "Phase" picked on output o: its curve drawn in the view, its
// labels and its scale frames shown with the magnitude only.
void ShowView(FrmCtrl& w, int o, bool magnitude)
{
    HandleView(w, [&] {
        eq::GraphBandEqOut(w, 5 * o);
        LoadLabelGraph(w, o);
        w.Frame30[o]->setVisible(magnitude);
        w.Frame31[o]->setVisible(magnitude);
    });
}

} // namespace

void WireGraphView(FrmCtrl& w)
{
    // A page the user picks (click or keyboard); SetTab's writes are silent.
    QObject::connect(w.SSTab1, &QTabWidget::currentChanged, &w, [&w] { SSTab1_Click(w); });
    for (int o = 0; o < 8; ++o) {
        QObject::connect(w.UpDown4[o], &ui::UpDown::changed, &w, [&w, o] { UpDown4_Change(w, o); });
        QObject::connect(w.UpDown5[o], &ui::UpDown::changed, &w, [&w, o] { UpDown5_Change(w, o); });
        QObject::connect(w.Option3[o], &QRadioButton::clicked, &w, [&w, o] { Option3_Click(w, o); });
        QObject::connect(w.Option4[o], &QRadioButton::clicked, &w, [&w, o] { Option4_Click(w, o); });
    }
}

void SetOffset(FrmCtrl& w, int o)
{
    const int slot = w.slot();
    const int u = w.UpDown5[o]->value();
    const int s = w.UpDown4[o]->value();
    const int16_t offset = int16_t((13 - u) * 10 - 10);
    eq::OutOffset[slot][o] = offset;
    w.Label18[o]->setText(" " + model::NumberText(double(-offset)));
    const float step = float(s + 1) * 0.5f;
    eq::OutStep[slot][o] = step;
    w.Label16[o]->setText(" " + model::NumberText(step * 10.0f));
    eq::OutMagScale[slot][o] = (191 / model::GraphDpiFactor) / (double(step) * 60);
    for (int m = 0; m < 7; ++m)
        w.Label17[7 * o + m]->setText(model::NumberText(step * float(30 - 10 * m) - float(offset)));
}

void LoadLabelGraph(FrmCtrl& w, int o)
{
    const bool magnitude = w.Option3[o]->isChecked();
    for (int m = 0; m < 7; ++m)
        w.Label17[7 * o + m]->setVisible(magnitude);
    for (int k = 0; k < 9; ++k)
        w.Label9[9 * o + k]->setVisible(!magnitude);
}

void UpDown4_Change(FrmCtrl& w, int o)
{
    if (model::Updating)
        return;
    SetOffset(w, o);
    eq::RedrawGraphOut(w, 8 + o);
}

void UpDown5_Change(FrmCtrl& w, int o)
{
    UpDown4_Change(w, o);
}

void Option3_Click(FrmCtrl& w, int o)
{
    ShowView(w, o, true);
}

void Option4_Click(FrmCtrl& w, int o)
{
    ShowView(w, o, false);
}

void SSTab1_Click(FrmCtrl& w)
{
    HandleView(w, [&] {
        const int page = w.Tab();
        if (page >= 1 && page <= 8)
            eq::RedrawGraphOut(w, page + 7);
    });
}

} // namespace editor
