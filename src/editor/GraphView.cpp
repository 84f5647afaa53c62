// The response graph view of each output page: magnitude or phase, the dB
// step and the offset, the scale values the plotting reads, and the labels.
#include "editor/FrmCtrl.h"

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

namespace editor {

void FrmCtrl::ConnectGraphView()
{
    for (int o = 0; o < 8; ++o) {
        connect(UpDown4[o], &ui::UpDown::changed, this, [this, o] { UpDown4_Change(o); });
        connect(UpDown5[o], &ui::UpDown::changed, this, [this, o] { UpDown5_Change(o); });
        connect(Option3[o], &QRadioButton::clicked, this, [this, o] { Option3_Click(o); });
        connect(Option4[o], &QRadioButton::clicked, this, [this, o] { Option4_Click(o); });
    }
}

void FrmCtrl::SetOffset(int o)
{
    const int slot = model::CurDev;
    const int u = UpDown5[o]->value();
    const int s = UpDown4[o]->value();
    const int16_t offset = int16_t((13 - u) * 10 - 10);
    eq::OutOffset[slot][o] = offset;
    Label18[o]->setText(" " + model::NumberText(double(-offset)));
    const float step = float(s + 1) * 0.5f;
    eq::OutStep[slot][o] = step;
    Label16[o]->setText(" " + model::NumberText(step * 10.0f));
    eq::OutMagScale[slot][o] = (191 / model::GraphDpiFactor) / (double(step) * 60);
    for (int m = 0; m < 7; ++m)
        Label17[7 * o + m]->setText(model::NumberText(step * float(30 - 10 * m) - float(offset)));
}

void FrmCtrl::LoadLabelGraph(int o)
{
    const bool magnitude = Option3[o]->isChecked();
    for (int m = 0; m < 7; ++m)
        Label17[7 * o + m]->setVisible(magnitude);
    for (int k = 0; k < 9; ++k)
        Label9[9 * o + k]->setVisible(!magnitude);
}

void FrmCtrl::UpDown4_Change(int o)
{
    if (model::Updating)
        return;
    SetOffset(o);
    eq::RedrawGraphOut(8 + o);
}

void FrmCtrl::UpDown5_Change(int o)
{
    UpDown4_Change(o);
}

void FrmCtrl::Option3_Click(int o)
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    eq::GraphBandEqOut(5 * o);
    LoadLabelGraph(o);
    Frame30[o]->setVisible(true);
    Frame31[o]->setVisible(true);
}

void FrmCtrl::Option4_Click(int o)
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    eq::GraphBandEqOut(5 * o);
    LoadLabelGraph(o);
    Frame30[o]->setVisible(false);
    Frame31[o]->setVisible(false);
}

void FrmCtrl::SSTab1_Click()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    LoadCorrectWindow();
    const int page = Tab();
    if (page >= 1 && page <= 8)
        eq::RedrawGraphOut(page + 7);
}

} // namespace editor
