// The add-device dialogs' shared lists, buttons and OK rule.
#include "link/windows/AddDeviceDialog.h"

#include "link/DeviceSlots.h"
#include "seams/Seams.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace devlink {

QComboBox* NumberCombo(int last, bool zeroMeansOne, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // The index of each item equals the number it shows, which SelectNumber relies on.
    for (int n = 0; n <= last; ++n)
        combo->addItem(QString::number(n));
    combo->setMaxVisibleItems(16);
    combo->setCurrentIndex(-1); // so that selecting 0 at load runs the rule below
    if (zeroMeansOne)
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int index) {
            // The redirect triggers one more change, to index 1, which does not redirect again.
            if (index == 0)
                combo->setCurrentIndex(1);
        });
    return combo;
}

void SelectNumber(QComboBox* combo, int number)
{
    // Out-of-range numbers go to the nearest end: with last 32, 40 selects 32 and -3 selects 0.
    combo->setCurrentIndex(std::clamp(number, 0, combo->count() - 1));
}

AddDeviceDialog::AddDeviceDialog(const QString& title, const QString& frameCaption, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    Frame14 = new QGroupBox(frameCaption, this);
    layout->addWidget(Frame14);
    auto* buttons = new QHBoxLayout;
    Command1[0] = new QPushButton("OK", this);
    Command1[1] = new QPushButton("Cancel", this);
    Command1[0]->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    layout->addLayout(buttons);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AddDeviceDialog::Command1_Click(int index)
{
    if (index != 0) {
        DialogOK = false;
        reject();
        return;
    }
    DialogOK = true;
    // On an address already in use the dialog neither accepts nor rejects, so it stays open for
    // another choice.
    if (TakeAddressInUse()) {
        ui::ShowMessage(InUseText(), "Add Device", ui::MsgIcon::Exclamation);
        DialogOK = false;
        return;
    }
    DialogSlot = FindFreeSlot();
    // A full table closes the dialog through reject() with DialogOK false, after the message.
    if (DialogSlot == NoFreeSlot) {
        ui::ShowMessage(FullText(), "Add Device", ui::MsgIcon::Exclamation);
        DialogOK = false;
    }
    DialogOK ? accept() : reject();
}

} // namespace devlink
