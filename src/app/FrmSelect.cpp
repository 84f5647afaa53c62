// The connection-type dialog and its use of init.cfg.
#include "app/FrmSelect.h"

#include "link/DataFiles.h"
#include "link/windows/DeviceWindows.h"
#include "link/windows/FrmSearchCom.h"
#include "model/Globals.h"
#include "seams/Seams.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace app {

FrmSelect::FrmSelect(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Select");
    setObjectName("FrmSelect");
    auto* layout = new QVBoxLayout(this);

    Frame5 = new QGroupBox("Select Connection", this);
    auto* options = new QHBoxLayout(Frame5);
    // Form_Load and Option2_Click use a button's index as its connection type, so this order must
    // match the ConnType values (0 USB, 1 RS485).
    const char* names[] = {"USB", "RS485", "TCP/IP"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(names[i], Frame5);
        options->addWidget(Option2[i]);
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
    layout->addWidget(Frame5);

    Frame1 = new QGroupBox("Select COM", this);
    auto* port = new QHBoxLayout(Frame1);
    Combo1 = new QComboBox(Frame1);
    Command2 = new QPushButton("Search", Frame1);
    Command2->setToolTip("Search COM connected to PC");
    port->addWidget(Combo1, 1);
    port->addWidget(Command2);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &FrmSelect::Command2_Click);
    layout->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    Command1[1] = new QPushButton("Exit", this);
    // Exit sits on the left and OK on the right, with the stretch between them.
    Command1[0] = new QPushButton("OK", this);
    buttons->addWidget(Command1[1]);
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    // Enter confirms the choice; it never starts a search of every port.
    Command2->setAutoDefault(false);
    Command1[1]->setAutoDefault(false);
    Command1[0]->setDefault(true);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
}

void FrmSelect::Form_Load()
{
    model::InitCfg = devlink::ReadInitCfg();
    // A combo index equals its COM number: entry 0 is " NONE " and entry n is "COM n". That is why
    // ComPort is stored as the index itself.
    Combo1->addItem(" NONE ");
    for (int n = 1; n <= 32; ++n)
        Combo1->addItem(QStringLiteral("COM %1").arg(n));
    // A port without an entry (above 32, or negative) reads as no port.
    const int port = model::InitCfg.ComPort;
    // For example, ComPort 40 or -1 selects entry 0.
    Combo1->setCurrentIndex(port >= 0 && port <= 32 ? port : 0);
    // Combo1_Click moves entry 0 to COM 1, so a stored port of 0 opens as COM 1 and NONE is never
    // left selected.
    Combo1_Click();
    const int type = model::InitCfg.ConnType;
    // A stored type that is not serial opens as TCP/IP, which keeps the Option2 index in range.
    model::CurConnType = int16_t(model::IsSerialType(type) ? type : model::ConnTcp);
    Option2[model::CurConnType]->setChecked(true);
    Option2_Click(model::CurConnType);
}

void FrmSelect::Combo1_Click()
{
    if (Combo1->currentIndex() < 1)
        Combo1->setCurrentIndex(1);
}

void FrmSelect::Option2_Click(int index)
{
    // A click changes InitCfg.ConnType in memory right away. Only OK writes it to init.cfg.
    model::InitCfg.ConnType = int16_t(index == 0 || index == 1 ? index : model::ConnTcp);
    EnablePortChoice(index == 0 || index == 1);
}

void FrmSelect::EnablePortChoice(bool enabled)
{
    Frame1->setEnabled(enabled);
    Command2->setEnabled(enabled);
}

void FrmSelect::Command2_Click()
{
    // The flag is cleared so that a search which sets nothing reads as not found.
    model::PortFound = false;
    {
        devlink::FrmSearchCom search(Option2[0]->isChecked(), this);
        search.exec();
    }
    if (!model::PortFound) {
        ui::ShowMessage(" COM not found", "Search COM", ui::MsgIcon::Information);
        return;
    }
    // The port found is a COM number, and so also the combo index for that port.
    Combo1->setCurrentIndex(model::FoundPort);
    model::InitCfg.ComPort = model::FoundPort;
}

void FrmSelect::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    model::InitCfg.ComPort = int16_t(Combo1->currentIndex());
    if (Option2[0]->isChecked())
        model::InitCfg.ConnType = model::ConnUsb;
    else if (Option2[1]->isChecked())
        model::InitCfg.ConnType = model::ConnRs485;
    else
        model::InitCfg.ConnType = model::ConnTcp;
    // The toolbar caption changes only when a main window has registered itself.
    if (devlink::MainSide())
        devlink::MainSide()->SetConnectionCaption(
            devlink::ConnectionButtonCaption(model::InitCfg.ConnType, model::InitCfg.ComPort));
    model::CurConnType = model::InitCfg.ConnType;
    // A failed write still accepts the dialog: the choice stays current for this run but is lost
    // for the next.
    if (!devlink::WriteInitCfg(model::InitCfg))
        ui::ShowMessage("The connection settings could not be saved in init.cfg.", "Select",
                        ui::MsgIcon::Exclamation);
    accept();
}

} // namespace app
