// The network scan window.
#include "link/windows/FrmScan.h"

#include "comm/Settings.h"
#include "comm/TCPLib.h"
#include "link/Commands.h"
#include "link/FactoryPreset.h"
#include "link/ModRxTx.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace devlink {

namespace {

// Time limits handed to TCPLib for the scan's connects, the probe's connect and the probe's reply.
constexpr int ScanConnectMs = 300;
constexpr int ProbeConnectMs = 200;
constexpr int ProbeReplyMs = 200;

// One row of four octet boxes joined by points.
QHBoxLayout* OctetRow(const std::array<QLineEdit*, 8>& boxes, int first)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            row->addWidget(new QLabel(QStringLiteral(".")));
        row->addWidget(boxes[first + k]);
    }
    row->addStretch();
    return row;
}

void NotFoundMessage()
{
    ui::ShowMessage(QStringLiteral("Device not Found"), QStringLiteral("Scan Device"),
                    ui::MsgIcon::Exclamation);
}

} // namespace

// Boxes 0..3 are the From address and 4..7 the To address.
FrmScan::FrmScan(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Search device(s)"));
    for (int k = 0; k < 8; ++k) {
        Text1[k] = new QLineEdit(this);
        Text1[k]->setMaxLength(3);
        // Each box is wide enough for four digits plus a margin.
        Text1[k]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        Text1[k]->setAlignment(Qt::AlignCenter);
    }
    // Boxes 4..6 are read-only and grey because Text1_Change copies boxes 0..2 into them; in the
    // To row only the last octet is typed.
    for (int k = 4; k <= 6; ++k) {
        Text1[k]->setReadOnly(true);
        Text1[k]->setFocusPolicy(Qt::NoFocus);
        QPalette grey = Text1[k]->palette();
        grey.setColor(QPalette::Base, QColor(212, 208, 200));
        Text1[k]->setPalette(grey);
    }
    Label3 = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Scanning Devices ..."), this);
    List1 = new QListWidget(this);
    // Extended selection lets several found devices be added in one step.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Command1 = new QPushButton(QStringLiteral("Scan"), this);
    Command2[0] = new QPushButton(QStringLiteral("Cancel"), this);
    Command2[1] = new QPushButton(QStringLiteral("Add device(s) to Project"), this);

    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("From:"), this), 0, 0);
    range->addLayout(OctetRow(Text1, 0), 0, 1);
    range->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
    range->addLayout(OctetRow(Text1, 4), 1, 1);
    range->addWidget(Command1, 0, 2, 2, 1, Qt::AlignVCenter);
    auto* host = new QGroupBox(QStringLiteral("Host Address"), this);
    auto* hostLayout = new QHBoxLayout(host);
    hostLayout->addWidget(Label3);

    Frame3 = new QGroupBox(QStringLiteral("Device(s) found"), this);
    auto* found = new QVBoxLayout(Frame3);
    found->addWidget(List1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1);
    buttons->addStretch();
    buttons->addWidget(Command2[1]);
    buttons->addWidget(Command2[0]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(host);
    layout->addLayout(range);
    layout->addWidget(Frame3, 1);
    layout->addLayout(buttons);
    resize(380, 360);

    for (int k = 0; k < 8; ++k)
        connect(Text1[k], &QLineEdit::textChanged, this, [this, k] { Text1_Change(k); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (int k = 0; k < 2; ++k)
        connect(Command2[k], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
    // If the TCP start fails, loaded_ stays false and exec returns Rejected without showing the
    // dialog.
    Form_Load();
}

FrmScan::~FrmScan() = default;

int FrmScan::exec()
{
    return loaded_ ? QDialog::exec() : Rejected;
}

// Cancel and Escape end here, and both clear ScanFound, so no slot stays marked as found.
void FrmScan::reject()
{
    model::ScanFound.fill(false);
    QDialog::reject();
}

void FrmScan::Form_Load()
{
    // The dialog owns its own TCPLib instance for the scan and the probes.
    TCP1 = std::make_unique<comm::TCPLib>();
    if (TCP1->TcpInit(65, 13, 320) != 0) {
        ui::ShowMessage(QStringLiteral("Wrong TCP initialization!"), QStringLiteral("TCPLibDemo"),
                        ui::MsgIcon::Critical);
        return;
    }
    connect(TCP1.get(), &comm::TCPLib::ScanResponse, this, &FrmScan::ScanResponse);
    localAddresses_ = TCP1->TcpLocalAddresses();
    // The first local address is taken as the host; with none, the host is empty and only boxes 3
    // and 7 get text.
    hostAddress_ = localAddresses_.value(0);
    Label3->setText(hostAddress_);
    List1->clear();
    Label1->hide();
    const QStringList parts = hostAddress_.split(QLatin1Char('.'));
    for (int k = 0; k < 4; ++k)
        Text1[k]->setText(parts.value(k));
    Text1[3]->setText(QStringLiteral("1"));
    Text1[7]->setText(QStringLiteral("254"));
    loaded_ = true;
}

void FrmScan::Text1_Change(int index)
{
    // Only boxes 0..2 are copied, into boxes 4..6. A copy fires textChanged with index 4..6 and
    // returns here.
    if (model::Updating || index > 2)
        return;
    const model::FlagGuard updating(model::Updating, true);
    Text1[index + 4]->setText(Text1[index]->text());
}

// Accepts one to three ASCII digits: "007" gives 7, while "" or "12a" give nothing. Values up to
// 999 pass; ScanRange checks the range.
std::optional<int> FrmScan::ParseOctet(const QString& text)
{
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::optional<QStringList> FrmScan::ScanRange(const std::array<QString, 8>& texts)
{
    std::array<std::optional<int>, 8> v;
    // Boxes 4..6 are not read, since they only repeat 0..2.
    for (int k : {0, 1, 2, 3, 7})
        v[k] = ParseOctet(texts[k]);
    const auto in = [](const std::optional<int>& x, int low, int high) {
        return x && *x >= low && *x <= high;
    };
    const bool valid = in(v[0], 1, 254) && in(v[1], 0, 254) && in(v[2], 0, 254) && in(v[3], 1, 254) &&
                       in(v[7], 1, 254) && *v[7] > *v[3];
    if (!valid)
        return std::nullopt;
    // The addresses are built from the numbers, never from the typed texts.
    const QString prefix = QStringLiteral("%1.%2.%3.").arg(*v[0]).arg(*v[1]).arg(*v[2]);
    QStringList hosts;
    for (int host = *v[3]; host <= *v[7]; ++host)
        hosts << prefix + QString::number(host);
    return hosts;
}

void FrmScan::SetScanning(bool scanning)
{
    // During a scan the found list and both lower buttons are disabled; the Scan button stays
    // enabled.
    Frame3->setEnabled(!scanning);
    Command2[0]->setEnabled(!scanning);
    Command2[1]->setEnabled(!scanning);
    // busy_ holds the busy pointer exactly as long as the scan runs.
    if (scanning)
        busy_.emplace(this);
    else
        busy_.reset();
    Label1->setVisible(scanning);
}

void FrmScan::Command1_Click()
{
    // A loopback host is refused before the range is read.
    if (hostAddress_ == QLatin1String("127.0.0.1")) {
        ui::ShowMessage(QStringLiteral("IP address not correct"), QString());
        return;
    }
    try {
        std::array<QString, 8> texts;
        for (int k = 0; k < 8; ++k)
            texts[k] = Text1[k]->text();
        const std::optional<QStringList> hosts = ScanRange(texts);
        if (!hosts) {
            ui::ShowMessage(QStringLiteral("Wrong IP address"), QStringLiteral("Scan"),
                            ui::MsgIcon::Critical);
            return;
        }
        SetScanning(true);
        // Repainting now makes "Scanning Devices ..." visible before the scan starts.
        Label1->repaint();
        // The answers come back through ScanResponse, also when none answered.
        TCP1->TcpScan(*hosts, comm::ProcessorTcpPort, ScanConnectMs, false);
    } catch (...) {
        // Any exception while the range is read or the scan starts ends the scanning state and
        // reports a wrong address.
        SetScanning(false);
        ui::ShowMessage(QStringLiteral("Wrong IP address"), QStringLiteral("Scan"), ui::MsgIcon::Critical);
    }
}

void FrmScan::ScanResponse(const QStringList& HostFound)
{
    int position = -1;
    List1->clear();
    // An empty list or an empty first entry counts as no device found.
    if (HostFound.value(0).isEmpty()) {
        NotFoundMessage();
    } else {
        // position counts the hosts listed so far and serves as each probe's connection number.
        // For example, with A, B and C where B does not answer: A gets 0, B tries 1 and fails, C
        // reuses 1.
        for (const QString& address : HostFound) {
            ++position;
            if (ProbeHost(static_cast<int16_t>(position), address)) {
                List1->insertItem(position, address);
                hostTable_[position] = address;
            } else {
                --position; // the next host reuses the connection number
            }
        }
        if (position == -1)
            NotFoundMessage();
    }
    SetScanning(false);
}

bool FrmScan::ProbeHost(int16_t id, const QString& address)
{
    // Both flags are turned on before each probe so that the frame can be sent.
    model::TxInhibit = false;
    model::CommEnabled = true;
    // An earlier connection under the same number is dropped first; a successful probe leaves its
    // connection open.
    if (TCP1->TcpIsConnected(id))
        TCP1->TcpDisconnect(id);
    if (TCP1->TcpConnect(id, address, comm::ProcessorTcpPort, ProbeConnectMs) != 0)
        return false;
    uint8_t cmd = CmdIdentify;
    uint8_t d[8] = {};
    return load_frame_TEST(id, cmd, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

bool FrmScan::load_frame_TEST(int16_t& Id, uint8_t& CMD, uint8_t& Data0, uint8_t& Data1, uint8_t& Data2,
                              uint8_t& Data3, uint8_t& Data4, uint8_t& Data5, uint8_t& Data6, uint8_t& Data7)
{
    // A 13-byte frame: two fixed lead bytes, the low byte of Id, the command, eight data bytes and
    // a fixed end byte. The reference parameters are only read.
    FrameBuf = {0xF0,  0x46, static_cast<uint8_t>(Id), CMD, Data0, Data1, Data2, Data3, Data4, Data5, Data6,
                Data7, 0xF7};
    std::array<uint8_t, 13> exchange = FrameBuf;
    // The copy is sent and then holds the answer. Only a successful exchange overwrites RxBuf.
    if (TCP1->TcpSendReceive(Id, exchange, ProbeReplyMs, true, false) != 0)
        return false;
    std::copy(exchange.begin(), exchange.end(), RxBuf.begin());
    return true;
}

void FrmScan::Command2_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // Add with an empty list does nothing, and the dialog stays open.
    if (List1->count() == 0)
        return;
    if (List1->selectedItems().isEmpty()) {
        ui::ShowMessage(QStringLiteral("Please select an IP device"), QStringLiteral("Add device to project"),
                        ui::MsgIcon::Exclamation);
        return;
    }
    model::ScanFound.fill(false);
    for (int i = 0; i < List1->count(); ++i) {
        // Selected hosts are added in list order. The first host that cannot be added stops the
        // loop, and the dialog is still accepted with the hosts added so far marked.
        if (List1->item(i)->isSelected() && !AddHost(List1->item(i)->text()))
            break;
    }
    accept();
}

bool FrmScan::AddHost(const QString& address)
{
    // An address already in any entry's IPText counts as done and adds nothing.
    for (const model::DeviceEntry& entry : model::DeviceTable)
        if (entry.IPText == address)
            return true; // already in the project: skipped
    int slot = 0;
    while (slot < model::SlotCount && model::DeviceTable[slot].Used)
        ++slot;
    if (slot == model::SlotCount) {
        // A full table leaves DialogSlot at 255.
        DialogSlot = 255;
        ui::ShowMessage(QStringLiteral("Already 64 devices inserted"), QStringLiteral("Add Device"),
                        ui::MsgIcon::Exclamation);
        return false;
    }
    DialogSlot = static_cast<int16_t>(slot);
    const QStringList parts = address.split(QLatin1Char('.'));
    model::DeviceEntry entry;
    entry.IPText = address;
    for (int k = 0; k < 4; ++k) {
        entry.IP[k] = static_cast<uint8_t>(parts.value(k).toInt());
        model::CurIP[k] = static_cast<int16_t>(entry.IP[k]);
    }
    entry.State = 0;
    entry.Used = true;
    entry.WinLeft = 0;
    entry.WinTop = 0;
    entry.Name = QStringLiteral("no-name");
    entry.ID = 255;
    entry.ConnType = model::ConnTcp;
    // The slot gets a fresh entry: offline, placed at 0, 0, named "no-name", ID 255, TCP type.
    model::DeviceTable[slot] = entry;
    // ScanFound marks the slot for the dialog's caller. DevId equals the slot, and the slot then
    // loads the factory preset.
    model::ScanFound[slot] = true;
    model::DevId[slot] = slot;
    LoadFactoryPreset(slot);
    return true;
}

} // namespace devlink
