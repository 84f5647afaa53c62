// The COM-port search.
#include "link/windows/FrmSearchCom.h"

#include "comm/PortNames.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/ModRxTx.h"
#include "model/Globals.h"
#include "seams/Seams.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace devlink {

namespace {

constexpr int HighestPort = comm::HighestComPort;

// The serial port that was open is closed before the next one is tried, so at
// most one port is open at a time.
bool OpenPort(int n)
{
    comm::SerialLib& serial = SerialLink();
    if (serial.SerialIsOpen())
        serial.SerialClose();
    model::PortName = comm::ComPortName(n);
    return serial.SerialOpen(model::PortName, SerialBaud) == 0;
}

} // namespace

// The timer started by Form_Load fires only once an event loop runs, such as the one exec starts.
// So the search begins after the window is up, not inside this constructor.
FrmSearchCom::FrmSearchCom(bool identifyMode, QWidget* parent) : QDialog(parent), identifyMode_(identifyMode)
{
    setWindowTitle(QStringLiteral("Search COM"));
    Label1 = new QLabel(QStringLiteral("Searching COM connected to device....."), this);
    Label2 = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    Timer1 = new QTimer(this);
    // The timer repeats, but Timer1_Timer stops it before doing anything else, so the search runs
    // once.
    Timer1->setSingleShot(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(300);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Form_Load();
}

void FrmSearchCom::Form_Load()
{
    // The maximum equals the number of ports. IdentifyMode adds one per port tried, so the bar is
    // full only when every port has been tried.
    ProgressBar1->setMaximum(HighestPort);
    ProgressBar1->setValue(0);
    Timer1->setInterval(100);
    Timer1->start();
}

void FrmSearchCom::ShowPort(int n)
{
    Label2->setText(QStringLiteral("COM ") + QString::number(n));
    Label2->repaint();
}

void FrmSearchCom::Timer1_Timer()
{
    // The timer is stopped before the search. The search and the message box at its end can let
    // events run, and a running timer could then start a second search.
    Timer1->stop();
    // This is cleared first, so a search that finds nothing leaves PortFound false for the caller
    // to read after accept.
    model::PortFound = false;
    if (identifyMode_)
        IdentifyMode();
    else
        ListMode();
    accept();
}

void FrmSearchCom::IdentifyMode()
{
    // Ports are tried from 1 upwards, and the loop stops at the first one that answers. After the
    // break, port n is still open, because OpenPort closes a port only before opening the next.
    for (int n = 1; n <= HighestPort; ++n) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        ShowPort(n);
        // A port that refuses the first open is asked once more at once.
        if (!OpenPort(n) && SerialLink().SerialOpen(model::PortName, SerialBaud) != 0)
            continue;
        uint8_t cmd = CmdIdentify;
        uint8_t id = 0;
        // The identify frame goes to address 0. It is sent a second time only when the first try
        // fails, since || stops at the first true.
        if (TxCheckDev(cmd, id) || TxCheckDev(cmd, id)) {
            model::PortFound = true;
            model::FoundPort = static_cast<int16_t>(n);
            break;
        }
    }
    if (model::PortFound)
        ui::ShowMessage(QStringLiteral("COM ") + QString::number(model::FoundPort),
                        QStringLiteral("Search COM"), ui::MsgIcon::Information);
}

void FrmSearchCom::ListMode()
{
    std::vector<int> opened;
    QString list;
    for (int n = 1; n <= HighestPort; ++n) {
        // The bar is reset and its maximum set again on each pass, but the value ends at n, so the
        // bar shows the port being tried.
        ProgressBar1->setValue(0);
        ProgressBar1->setMaximum(HighestPort);
        ProgressBar1->setValue(n);
        ShowPort(n);
        // Each successful open closes the port opened before it. After the loop, the last port
        // that opened is the one left open.
        if (!OpenPort(n))
            continue;
        // The separator goes only between names, so two ports that open give their two names with
        // one line break between them.
        if (!opened.empty())
            list += QStringLiteral("\r\n");
        list += model::PortName;
        opened.push_back(n);
    }
    ProgressBar1->setValue(0);
    Label2->hide();
    if (opened.empty()) {
        model::PortFound = false;
        return;
    }
    ui::ShowMessage(QStringLiteral("Found:\r\n") + list, QStringLiteral("Search COM"),
                    ui::MsgIcon::Information);
    model::PortFound = true;
    // opened is filled in rising port order, so front() is the lowest port that opened, even
    // though a later one is left open.
    model::FoundPort = static_cast<int16_t>(opened.front());
}

bool FrmSearchCom::TxCheckDev(uint8_t& CMD, uint8_t& Id)
{
    try {
        // The frame is 13 bytes long. The address goes in byte 2, the command in byte 3, and byte
        // 11 is always 1.
        FrameBuf = {0xF0, 0x46, Id, CMD, 0, 0, 0, 0, 0, 0, 0, 1, 0xF7};
        // The call writes the reply into the array it is given, so it gets a copy. FrameBuf keeps
        // the frame that was sent.
        std::array<uint8_t, 13> exchange = FrameBuf;
        // The identify answer comes fast; a longer wait only for other commands.
        const bool quick = CMD == CmdProbe || CMD == CmdIdentify;
        const int result =
            SerialLink().SerialSendReceive(exchange, quick ? 200 : 600, true, false, quick ? 5 : 0);
        if (result != 0)
            return false;
        std::copy(exchange.begin(), exchange.end(), RxBuf.begin());
        // Only these two commands are checked. For them, the reply is valid when a set byte
        // repeats the value the frame carries in byte 1. Any other command returns false even when
        // a reply arrived.
        if (CMD == CmdProbe)
            return RxBuf[4] == 0x46;
        if (CMD == CmdIdentify)
            return RxBuf[10] == 0x46;
        return false;
    } catch (...) {
        return false;
    }
}

} // namespace devlink
