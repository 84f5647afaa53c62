// The main window's layout, toolbar state, start-up and resize.
#include "app/MDIFrmMain.h"

#include "editor/Registry.h"
#include "link/CommLinks.h"
#include "link/DataFiles.h"
#include "link/DeviceSlots.h"
#include "link/windows/DevicePanels.h"
#include "link/windows/EditorRegistry.h"
#include "link/windows/FrmDevice.h"
#include "model/DevImage.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QResizeEvent>
#include <QScreen>

namespace app {
namespace {

struct ButtonSpec {
    const char* caption;
    const char* toolTip;
    double left;
    double width;
};

// Twips inside the toolbar strip; every button is 375 twips high at top 0.
// The Exit button's left edge follows the window's width.
constexpr ButtonSpec buttonSpecs[MDIFrmMain::CommandCount] = {
    {"Load Project", "Load project", 1440, 1215},
    {"Save Project", "Save project", 2760, 1215},
    {"Add Device", "Add new device", 4080, 1215},
    {"Remove Device", "Remove all device(s)", 5400, 1455},
    {"Connect All", "Connect all device(s)", 6960, 1455},
    {"USB - COM 11", "Select USB/TCP-IP", 120, 1215},
    {"Exit", "Exit", 12600, 855},
    {"ID && IP", "Configure ID-RS485 and IP-Address", 8520, 975},
    {"IP Search", "Search IP address", 8520, 975},
};
constexpr double ButtonHeightTwips = 375;
constexpr double ToolbarPaddingTwips = 60;

} // namespace

std::function<void()>& MDIFrmMain::ProgramEnd()
{
    static std::function<void()> end;
    return end;
}

MDIFrmMain::MDIFrmMain()
{
    setWindowTitle("Velmora");
    setObjectName("MDIFrmMain");
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName("Toolbar");
    toolbar_->setFixedHeight(ui::TwipsToPx(ButtonHeightTwips + 2 * ToolbarPaddingTwips));
    for (int i = 0; i < CommandCount; ++i) {
        const ButtonSpec& spec = buttonSpecs[i];
        auto* button = new QPushButton(spec.caption, toolbar_);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setToolTip(spec.toolTip);
        button->setGeometry(ui::TwipsRect(spec.left, ToolbarPaddingTwips, spec.width, ButtonHeightTwips));
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = button;
    }
    // Tab runs through the toolbar from left to right ("ID & IP" and "IP
    // Search" share a place; at most one of them shows).
    const int tabOrder[] = {ConnectionCmd, LoadProjectCmd, SaveProjectCmd, AddDeviceCmd, RemoveDeviceCmd,
                            ConnectAllCmd, IdIpCmd,        IpSearchCmd,    ExitCmd};
    for (int k = 0; k + 1 < CommandCount; ++k)
        setTabOrder(Command1[tabOrder[k]], Command1[tabOrder[k + 1]]);
    setMenuWidget(toolbar_);

    area_ = new QMdiArea(this);
    area_->setObjectName("DeviceArea");
    // A window that reaches beyond the visible area stays reachable.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);

    Timer7 = new QTimer(this);
    connect(Timer7, &QTimer::timeout, this, &MDIFrmMain::Timer7_Timer);
    SetStartSize();
    devlink::SetMainWindowSide(this);
    // The device panels' Edit opens the channel editor through this opener.
    devlink::SetEditorOpener(editor::OpenEditor);
}

MDIFrmMain::~MDIFrmMain()
{
    if (devlink::MainSide() == this)
        devlink::SetMainWindowSide(nullptr);
}

void MDIFrmMain::SetProgramEnd(std::function<void()> end)
{
    ProgramEnd() = std::move(end);
}

void MDIFrmMain::SetAddDeviceEnabled(bool enabled)
{
    Command1[AddDeviceCmd]->setEnabled(enabled);
}

void MDIFrmMain::SetConnectionCaption(const QString& caption)
{
    Command1[ConnectionCmd]->setText(caption);
}

bool MDIFrmMain::MDIForm_Load()
{
    model::ToolbarBusy = false;
    model::CtrlWindowCount = -1;
    model::CommIdle = true;
    model::CurRS485ID = 1;
    model::CurIP = {192, 168, 0, 1};
    model::ModelIndex.fill(0);
    if (!devlink::InitCommLinks())
        return false;

    model::InitCfg = devlink::ReadInitCfg();
    if (!model::IsSerialType(model::InitCfg.ConnType))
        model::InitCfg.ConnType = model::ConnTcp;
    SetConnectionCaption(devlink::ConnectionButtonCaption(model::InitCfg.ConnType, model::InitCfg.ComPort));
    model::CurConnType = model::InitCfg.ConnType;
    model::NomAtt.fill(model::NomAttStart);

    devlink::ClearDeviceTable();
    model::DeviceTable = devlink::ReadStartIni();
    const devlink::ImageList images = devlink::ReadStartBf();
    std::copy(images.begin(), images.end(), model::DevMemStore.begin());
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        const model::DeviceEntry& entry = model::DeviceTable[slot];
        keptImage_[slot] = entry.Used && entry.ConnType != model::CurConnType;
        if (entry.Used && entry.ConnType == model::CurConnType)
            model::DevMem[slot] = model::DevMemStore[slot];
    }
    ReopenPanels();
    restoredBeforeShow_ = !isVisible();

    Timer7->start(1000);
    return true;
}

// Gives every used slot of the current connection type its frame address and a
// panel at its stored place, offline (start-up and Load Project alike).
void MDIFrmMain::ReopenPanels()
{
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        model::DeviceEntry& entry = model::DeviceTable[slot];
        if (!entry.Used || entry.ConnType != model::CurConnType)
            continue;
        switch (model::CurConnType) {
        case model::ConnUsb:
            model::DevId[slot] = 0;
            break;
        case model::ConnRs485:
            model::DevId[slot] = entry.ID;
            break;
        default:
            model::DevId[slot] = slot;
            for (int k = 0; k < 4; ++k)
                model::CurIP[k] = entry.IP[k];
            entry.IPText = QStringLiteral("%1.%2.%3.%4")
                               .arg(entry.IP[0])
                               .arg(entry.IP[1])
                               .arg(entry.IP[2])
                               .arg(entry.IP[3]);
            break;
        }
        entry.State = 0;
        devlink::ShowDevice(slot);
        devlink::RestorePanelPlace(slot, entry.WinLeft, entry.WinTop);
        if (model::CurConnType == model::ConnUsb)
            SetAddDeviceEnabled(false);
    }
    if (model::CurConnType != model::ConnUsb)
        SetAddDeviceEnabled(true);
}

void MDIFrmMain::Timer7_Timer()
{
    bool hasDevice = false;
    for (const model::DeviceEntry& entry : model::DeviceTable)
        if (entry.Used) {
            hasDevice = true;
            break;
        }
    const bool editorOpen = model::CtrlWindowCount >= 0;
    Command1[LoadProjectCmd]->setEnabled(!editorOpen);
    Command1[SaveProjectCmd]->setEnabled(editorOpen || hasDevice);
    Command1[RemoveDeviceCmd]->setEnabled(!editorOpen && hasDevice);
    Command1[ConnectAllCmd]->setEnabled(!editorOpen && hasDevice);
    Command1[ConnectionCmd]->setEnabled(!editorOpen && !hasDevice);

    Command1[IdIpCmd]->setVisible(model::CurConnType == model::ConnUsb);
    Command1[IpSearchCmd]->setVisible(model::CurConnType == model::ConnTcp);
    Command1[IdIpCmd]->setEnabled(model::DeviceTable[0].Used && model::DeviceTable[0].State == 1);
    Timer7->setInterval(1000);
}

void MDIFrmMain::SetStartSize()
{
    const int frame = 2 * area_->frameWidth();
    const QSize start = editor::HostedEditorSize() + QSize(frame, frame + toolbar_->height());
    resize(start);
    // The window manager's frame is not known before the window shows; the
    // area scrolls over what it may cover.
    const QScreen* where = screen();
    if (where && (start.width() > where->availableGeometry().width() ||
                  start.height() > where->availableGeometry().height()))
        setWindowState(windowState() | Qt::WindowMaximized);
}

double MDIFrmMain::ExitLeftTwips(double windowWidthTwips)
{
    return std::max(windowWidthTwips, 10635.0) - buttonSpecs[ExitCmd].width - 200;
}

void MDIFrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
    SettleRestoredPanels();
}

void MDIFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    SettleRestoredPanels();
}

// The start-up places the panels before the window shows, against its start
// size; a window maximised on a small screen takes its size only after it
// shows (from the window system, possibly after a first resize at its start
// size). Then the panels take their stored places again, against the area.
void MDIFrmMain::SettleRestoredPanels()
{
    if (!restoredBeforeShow_ || !isVisible())
        return;
    const QScreen* where = screen();
    const QSize room = where ? where->availableGeometry().size() : QSize();
    if (where && (frameGeometry().width() > room.width() || frameGeometry().height() > room.height()))
        return;
    restoredBeforeShow_ = false;
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        const model::DeviceEntry& entry = model::DeviceTable[slot];
        if (devlink::DevPanel[slot])
            devlink::RestorePanelPlace(slot, entry.WinLeft, entry.WinTop);
    }
}

void MDIFrmMain::MDIForm_Resize()
{
    if (isMinimized())
        return;
    const double left = ExitLeftTwips(ui::PxToTwips(frameGeometry().width()));
    QPushButton* exitButton = Command1[ExitCmd];
    exitButton->move(ui::TwipsToPx(left), exitButton->y());
}

} // namespace app
