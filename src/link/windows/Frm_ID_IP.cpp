// The network settings dialog.
#include "link/windows/Frm_ID_IP.h"

#include "link/CommandData.h"
#include "link/DeviceIdentity.h"
#include "link/ModRxTx.h"
#include "link/OfflineGuard.h"
#include "link/windows/AddDeviceDialog.h"
#include "model/Globals.h"
#include "seams/Seams.h"
#include "ui/ButtonRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace devlink {

namespace {

// The processor takes each item as a pair of frames; it answers both, and
// needs a second after each item before the next.
constexpr int PairPauseMs = 30;
// With both pauses, each item takes at least 1030 ms. OK sends two items, so it blocks for a
// little over two seconds plus the send time.
constexpr int ItemPauseMs = 1000;

} // namespace

Frm_ID_IP::Frm_ID_IP(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configure ID-RS485 and IP Address"));
    Combo5 = NumberCombo(223, true, this);
    Combo6 = NumberCombo(255, false, this);
    Combo7 = NumberCombo(255, false, this);
    // Unlike the Add Device IP box, the last octet here allows up to 255.
    Combo4 = NumberCombo(255, true, this);
    Combo1 = NumberCombo(64, true, this);
    Check1 = new QCheckBox(QStringLiteral("dhcp"), this);
    Label2 = new QLabel(this);
    Label5 = new QLabel(this);
    Label4 = new QLabel(this);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);

    // Frame14 holds only the four octet boxes, so Check1_Click can disable them as a group when
    // dhcp is ticked.
    Frame14 = new QGroupBox(QStringLiteral("Select new IP Address"), this);
    auto* octets = new QHBoxLayout(Frame14);
    QComboBox* order[] = {Combo5, Combo6, Combo7, Combo4};
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            octets->addWidget(new QLabel(QStringLiteral("."), Frame14));
        octets->addWidget(order[k]);
    }

    auto* ipFrame = new QGroupBox(QStringLiteral("Configure IP-Address"), this);
    auto* ipLayout = new QVBoxLayout(ipFrame);
    ipLayout->addWidget(Label2);
    ipLayout->addWidget(Label5);
    ipLayout->addWidget(Check1);
    ipLayout->addWidget(Frame14);

    auto* newId = new QGroupBox(QStringLiteral("Select new ID"), this);
    auto* newIdLayout = new QHBoxLayout(newId);
    newIdLayout->addWidget(Combo1);
    newIdLayout->addStretch();
    auto* idFrame = new QGroupBox(QStringLiteral("Configure ID-RS485"), this);
    auto* idLayout = new QVBoxLayout(idFrame);
    idLayout->addWidget(Label4);
    idLayout->addWidget(newId);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ipFrame);
    layout->addWidget(idFrame);
    layout->addLayout(ui::ButtonRow({Command1, Command2}));

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Form_Load();
}

void Frm_ID_IP::Form_Load()
{
    // This window works on PanelDev, not CurDev. Form_Load and Command1_Click both read and write
    // that slot.
    const int slot = model::PanelDev;
    const auto& ip = NetIP[slot];
    // A first octet above 223 has no entry in its box; the box then shows its
    // highest entry rather than nothing. Index 0 of the ID box and of the first
    // and last octet boxes becomes 1, also here.
    SelectNumber(Combo5, ip[0]);
    SelectNumber(Combo6, ip[1]);
    SelectNumber(Combo7, ip[2]);
    SelectNumber(Combo4, ip[3]);
    SelectNumber(Combo1, NetID[slot]);

    Label2->setText(QStringLiteral("MAC = ") + DevMAC[slot]);
    // The label shows the stored address as numbers, so an octet the boxes cannot show still
    // appears here exactly.
    Label5->setText(QStringLiteral("Current IP = %1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]));
    Label4->setText(QStringLiteral("Current ID = ") + QString::number(NetID[slot]));
    Check1->setChecked(NetDHCP[slot] != 0);
    // Check1_Click is called directly because setChecked does not emit clicked. Without this call,
    // the octet boxes would stay enabled with dhcp ticked.
    Check1_Click();
}

void Frm_ID_IP::Check1_Click()
{
    // A disabled box keeps its value, and Command1_Click still reads and sends the octets when
    // dhcp is on.
    Frame14->setEnabled(!Check1->isChecked());
}

bool Frm_ID_IP::SendNetItem(int slot, const Request& first, const Request& second)
{
    // The first frame that fails stops the item at once, with no pause, and the item reports
    // false.
    if (SendFrame(slot, first) != 0)
        return false;
    ui::Pause(PairPauseMs);
    if (SendFrame(slot, second) != 0)
        return false;
    ui::Pause(ItemPauseMs);
    return true;
}

void Frm_ID_IP::Command1_Click()
{
    const int slot = model::PanelDev;
    // Nothing would reach a processor that is not connected; storing the
    // values and closing would pretend it had taken them.
    if (RefuseWhenOffline(slot, windowTitle()))
        return;
    // The stored ID and address are replaced before anything is sent. If a send fails they stay
    // changed, and the window stays open.
    NetID[slot] = static_cast<int16_t>(Combo1->currentIndex());
    auto& ip = NetIP[slot];
    ip = {static_cast<int16_t>(Combo5->currentIndex()), static_cast<int16_t>(Combo6->currentIndex()),
          static_cast<int16_t>(Combo7->currentIndex()), static_cast<int16_t>(Combo4->currentIndex())};

    // The ID box index runs from 0 to 64, so it fits in the byte.
    const auto id = static_cast<uint8_t>(NetID[slot]);
    // The ID item goes first. If it fails, neither the DHCP flag is stored nor the address sent.
    if (!SendNetItem(slot, SetNetIdRequest(id, true), SetNetIdRequest(id, false)))
        return;
    // The DHCP flag is stored only once the ID item has gone through, and before the address item
    // is tried.
    NetDHCP[slot] = Check1->isChecked() ? 1 : 0;
    const std::array<uint8_t, 4> octets{static_cast<uint8_t>(ip[0]), static_cast<uint8_t>(ip[1]),
                                        static_cast<uint8_t>(ip[2]), static_cast<uint8_t>(ip[3])};
    const bool dhcp = NetDHCP[slot] != 0;
    // The address is sent even when dhcp is on; the flag goes in the same frames as the octets.
    if (!SendNetItem(slot, SetNetIpRequest(octets, dhcp, true), SetNetIpRequest(octets, dhcp, false)))
        return;
    // The window closes only after both items went through, which is at least about two seconds
    // after OK.
    accept();
}

void Frm_ID_IP::Command2_Click()
{
    // Cancel sends nothing and stores nothing.
    reject();
}

} // namespace devlink
