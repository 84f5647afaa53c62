// The filter-type dialog.
#include "eq/windows/FrmSelFilter.h"

#include "eq/CurveStore.h"
#include "eq/EqHandOver.h"
#include "model/DeviceArrays.h"
#include "model/Globals.h"
#include "ui/Twips.h"
#include "ui/controls/Naming.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace eq {

namespace {

// Only the value 1 selects the input window; any other value reads SelBand as an output band.
bool ForInput()
{
    return SelFilterFromEqIn == 1;
}

// The band's current type; a type outside the list selects nothing.
int CurrentType()
{
    // Input bands read EqInType; output bands read the current device's row of OutEqType, and a
    // device or band out of range gives -1.
    if (ForInput())
        return SelBand >= 0 && SelBand < InputBands ? EqInType[SelBand] : -1;
    const int dev = model::CurDev;
    if (dev < 0 || dev >= model::SlotCount || SelBand < 0 || SelBand >= OutputBands)
        return -1;
    return model::OutEqType[dev][SelBand];
}

} // namespace

// Form_Load runs at the end of construction, so SelBand and SelFilterFromEqIn must be set before
// the dialog is built.
FrmSelFilter::FrmSelFilter(BandApply apply, QWidget* parent) : QDialog(parent), apply_(std::move(apply))
{
    ui::NameControl(this, "FrmSelFilter", -1);
    setWindowTitle("Select Filter Type");
    setFixedSize(ui::TwipsToPx(3300), ui::TwipsToPx(1800));
    Label1 = new QLabel("Filter Type", this);
    Label1->setGeometry(ui::TwipsRect(240, 150, 2800, 300));
    ui::NameControl(Label1, "Label1", -1);
    Combo1 = new QComboBox(this);
    Combo1->addItems({"Peaking_Eq", "Hi-Shelv_Q", "Lo-Shelv_Q"});
    Combo1->setGeometry(ui::TwipsRect(240, 540, 2800, 330));
    ui::NameControl(Combo1, "Combo1", -1, "Filter type");
    const char* const captions[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setGeometry(ui::TwipsRect(240 + 1440 * i, 1140, 1360, 420));
        ui::NameControl(Command1[i], "Command1", i);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setDefault(true);
    Form_Load();
}

void FrmSelFilter::Form_Load()
{
    // A band number outside the output bands reads as the first band.
    const int b = ForInput() ? SelBand : (SelBand >= 0 && SelBand < OutputBands ? SelBand % 5 : 0);
    // For an output band the label shows SelBand % 5 plus one: band 7 gives 7 % 5 = 2, shown as
    // "Type Filter 3". An input band is shown unchecked.
    Label1->setText("Type Filter " + QString::number(b + 1));
    // A type outside 0..2 leaves the list with no selection, and OK then acts as Cancel.
    Combo1->setCurrentIndex(CurrentType() >= 0 && CurrentType() < 3 ? CurrentType() : -1);
}

void FrmSelFilter::Command1_Click(int index)
{
    // OK hands SelBand, not the label's number, to the apply and then accepts; Cancel, or OK with
    // nothing selected, rejects.
    if (index == 0 && Combo1->currentIndex() >= 0) {
        if (apply_)
            apply_(SelBand, Combo1->currentIndex());
        accept();
        return;
    }
    reject();
}

} // namespace eq
