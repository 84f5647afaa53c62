// The "USB/RS485 Setup" dialog.
#include "link/windows/FrmWallPanel.h"

#include "link/CommandData.h"
#include "link/ModRxTx.h"
#include "link/OfflineGuard.h"
#include "model/DevRecord.h"
#include "model/Globals.h"
#include "ui/ButtonRow.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace devlink {

FrmWallPanel::FrmWallPanel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("USB/RS485 Setup"));
    Combo1 = new QComboBox(this);
    Combo1->addItem(QStringLiteral("USB/RS485 Manual "));
    Combo1->addItem(QStringLiteral("USB/RS485 Automatic"));
    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    layout->addLayout(ui::ButtonRow({Command1[0], Command1[1]}));
    setMinimumWidth(260);

    // Each button passes its index, so Command1_Click(0) is OK and Command1_Click(1) is Cancel.
    for (int k = 0; k < 2; ++k)
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
    Form_Load();
}

void FrmWallPanel::Form_Load()
{
    // mode is a reference, so clamping it also changes the stored record, not just what the box
    // shows.
    double& mode = model::DevRec[model::CurDev].WallPanelMode;
    if (mode > 1.0)
        mode = 1.0;
    // A value above 1 is first cut to 1, and the value is then rounded to a box index. For
    // example, 0.7 rounds to 1, "Automatic".
    Combo1->setCurrentIndex(static_cast<int>(std::nearbyint(mode)));
}

void FrmWallPanel::Command1_Click(int index)
{
    // Any index but 0 acts as Cancel. It sends nothing and leaves the stored mode as it is.
    if (index != 0) {
        reject();
        return;
    }
    const int slot = model::CurDev;
    // A processor that is not connected is refused. The window stays open and nothing is stored.
    if (RefuseWhenOffline(slot, windowTitle()))
        return;
    const int chosen = Combo1->currentIndex() == 1 ? 1 : 0;
    // The mode is stored before sending, so it stays changed even when the send fails and the
    // window stays open.
    model::DevRec[slot].WallPanelMode = chosen;
    // The window closes only when SendFrame returns 0. On failure, the user can retry or cancel.
    if (SendFrame(slot, SetupModeRequest(static_cast<uint8_t>(chosen))) == 0)
        accept();
}

} // namespace devlink
