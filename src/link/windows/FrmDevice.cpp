// The device panel's window: its controls, captions, Connect and Disconnect,
// Edit, nick name and Delete.
#include "link/windows/FrmDevice.h"

#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "link/ModRxTx.h"
#include "link/windows/DevicePanels.h"
#include "link/windows/EditorRegistry.h"
#include "link/windows/FrmNickName.h"
#include "link/windows/MainWindowSide.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPixmap>

namespace devlink {

namespace {

// Standard panel size in twips; the constructor converts it to pixels with ui::TwipsToPx, and
// PositionTwips reports the place back in twips, so size and place share one unit.
constexpr double PanelWidthTwips = 3450;
constexpr double PanelHeightTwips = 615;

// Changes only the WindowText role, the role a QLabel draws its text with; the label keeps its
// other colours.
void setForeColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Builds a command label that looks like a link: pointing-hand cursor, underlined font and black
// text. The parent owns it.
ClickLabel* commandLabel(const QString& text, QWidget* parent)
{
    auto* label = new ClickLabel(text, parent);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    setForeColour(label, PanelBlack);
    return label;
}

} // namespace

// The slot indexes DeviceTable without a check, so it must be a valid slot.
FrmDevice::FrmDevice(int slot) : slot_(slot)
{
    // Closing the panel deletes it once closeEvent accepts the close, and the QPointer in DevPanel
    // then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    // One object name per slot, for example "FrmDevice3" for slot 3.
    setObjectName(QStringLiteral("FrmDevice%1").arg(slot));
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // No icon in the caption: the panel's caption is its connection state.
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(12);
    Label1 = commandLabel("Connect", body);
    Label2 = commandLabel("Edit", body);
    // Label10 shows the nick name and answers only a double click, which opens the nick-name
    // dialog.
    Label10 = new ClickLabel(body);
    Label10->setPress(ClickLabel::Press::DoubleClick);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10->setToolTip("double click to edit a nick name");
    ProgressBar1 = new QProgressBar(body);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(10);
    // The bar takes only the room the labels leave; the nick name stays whole.
    ProgressBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(Label1);
    row->addWidget(Label2);
    row->addWidget(ProgressBar1, 1);
    row->addWidget(Label10, 1);
    setWidget(body);

    // Load.
    ProgressBar1->hide();
    // Creating a panel makes its slot PanelDev, as each panel action below does first.
    model::PanelDev = int16_t(slot);
    resize(ui::TwipsToPx(PanelWidthTwips), ui::TwipsToPx(PanelHeightTwips));
    move(0, 0);
    // A new panel starts offline: this caption, and "Connect" in black from commandLabel.
    setWindowTitle(Caption(slot, false));
    Label10->setText(model::DeviceTable[slot].Name);
    // Registers this panel as the slot's views, through which link code reports progress,
    // connection state and nick name; the destructor and closeEvent take the registration back.
    SetConnectView(slot, this);
    SetPanelOfflineView(slot, this);

    connect(Label1, &ClickLabel::clicked, this, &FrmDevice::Label1_Click);
    connect(Label2, &ClickLabel::clicked, this, &FrmDevice::Label2_Click);
    connect(Label10, &ClickLabel::doubleClicked, this, &FrmDevice::Label10_DblClick);
    // Activation: a panel inside the main window's area is never the active
    // window itself; the area activates it as one of its sub-windows.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Only the change into the active state sets PanelDev; other state changes while
                // the panel stays active leave PanelDev as other code set it.
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    model::PanelDev = int16_t(slot_);
            });
}

FrmDevice::~FrmDevice()
{
    // Clears a registration only while it still points at this panel, so a newer panel that
    // already registered for the same slot keeps its place.
    if (ConnectViewOf(slot_) == this)
        SetConnectView(slot_, nullptr);
    if (PanelOfflineViewOf(slot_) == this)
        SetPanelOfflineView(slot_, nullptr);
}

// The form depends on the global CurConnType, not on the entry's ConnType. For example: " USB -
// Online"; " RS485 - ID:" + FormatId(ID) + " - Offline"; or, for TCP/IP, " IP:" + IPText + " -
// Offline".
QString FrmDevice::Caption(int slot, bool online)
{
    const model::DeviceEntry& entry = model::DeviceTable[slot];
    const QString state = online ? " - Online" : " - Offline";
    switch (model::CurConnType) {
    case model::ConnUsb:
        return " USB" + state;
    case model::ConnRs485:
        return " RS485 - ID:" + model::FormatId(entry.ID) + state;
    default:
        return " IP:" + entry.IPText + state;
    }
}

// PanelDev is set before the busy check, so even a refused click makes this slot current. Both
// guards hold their flags only while the editor opens.
void FrmDevice::Label2_Click()
{
    model::PanelDev = int16_t(slot_);
    if (model::ToolbarBusy)
        return;
    const model::FlagGuard toolbarBusy(model::ToolbarBusy, true);
    const model::FlagGuard ctrlBusy(model::CtrlBusy, true);
    OpenDeviceEditor(slot_);
}

void FrmDevice::Label10_DblClick()
{
    model::PanelDev = int16_t(slot_);
    model::NickDev = model::PanelDev;
    // The dialog reads NickDev in its Form_Load, so NickDev has to be set before it is built.
    FrmNickName dialog(this);
    dialog.exec();
}

void FrmDevice::UpdatePanel()
{
    // Only State 1 counts as connected; any other value shows the panel offline.
    const bool connected = model::DeviceTable[slot_].State == 1;
    ShowConnectionState(connected, Caption(slot_, connected));
    ProgressBar1->hide();
}

void FrmDevice::StartProgress(int maximum)
{
    // repaint paints at once, without waiting for the event loop, so the bar shows before the
    // connect work starts.
    ProgressBar1->setMaximum(maximum);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->repaint();
}

void FrmDevice::AdvanceProgress()
{
    // A step past the maximum is dropped and the bar stays full.
    if (ProgressBar1->value() < ProgressBar1->maximum()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        ProgressBar1->repaint();
    }
}

void FrmDevice::HideProgress()
{
    ProgressBar1->hide();
}

void FrmDevice::ShowConnectionState(bool connected, const QString& caption)
{
    // Connected shows "Disconnect" in red; otherwise "Connect" in black.
    Label1->setText(connected ? "Disconnect" : "Connect");
    setForeColour(Label1, connected ? PanelRed : PanelBlack);
    setWindowTitle(caption);
    repaint();
}

void FrmDevice::ShowOffline(const QString& caption)
{
    ShowConnectionState(false, caption);
}

void FrmDevice::ShowNickName(const QString& name)
{
    Label10->setText(name);
}

void FrmDevice::RestorePointer()
{
    // Drops the panel's own cursor so that it takes its parent's again.
    unsetCursor();
}

QPointF FrmDevice::PositionTwips() const
{
    // Uses the place relative to the parent, converted to twips.
    return QPointF(ui::PxToTwips(x()), ui::PxToTwips(y()));
}

void FrmDevice::closeEvent(QCloseEvent* event)
{
    // A refused close keeps the panel and its registrations as they are.
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    SetConnectView(slot_, nullptr);
    SetPanelOfflineView(slot_, nullptr);
    // Only the slot's current panel clears the slot's entry in DevPanel.
    if (DevPanel[slot_] == this)
        DevPanel[slot_] = nullptr;
    QMdiSubWindow::closeEvent(event);
}

// Returns false without a message while the slot's editor is open. While RemovingDevices is set,
// the confirmation is skipped. A used, connected device is released before the slot is cleared.
// CtrlBusy stays raised for the whole check.
bool FrmDevice::Form_QueryUnload()
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    model::PanelDev = int16_t(slot_);
    if (EditorIsOpen(slot_))
        return false;
    if (!model::RemovingDevices &&
        ui::ShowMessage("                Are you sure?", "Delete Device", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return false;
    const model::DeviceEntry& entry = model::DeviceTable[slot_];
    if (entry.Used && entry.State == 1)
        ReleaseDevice();
    ClearDevice(slot_);
    // Only under USB does deleting a panel turn the toolbar's Add Device button back on.
    if (model::CurConnType == model::ConnUsb && MainSide())
        MainSide()->SetAddDeviceEnabled(true);
    return true;
}

namespace {

// Progress maximum of the panel's Connect: 912 / 8 + 32 + 14.
constexpr int PanelProgressMaximum = 160;

} // namespace

void FrmDevice::Label1_Click()
{
    // A click while the toolbar is busy changes nothing, not even PanelDev.
    if (model::ToolbarBusy)
        return;
    const model::FlagGuard ctrlBusy(model::CtrlBusy, true);
    const model::FlagGuard toolbarBusy(model::ToolbarBusy, true);
    model::PanelDev = int16_t(slot_);
    if (EditorIsOpen(slot_))
        return;
    // The panel shows the busy pointer until Connect or Disconnect returns.
    const ui::BusyPointer busy(this);
    if (model::DeviceTable[slot_].State == 1)
        Disconnect();
    else
        Connect();
}

void FrmDevice::Disconnect()
{
    // After No, nothing changes. A frame that fails on a serial link also leaves State and the
    // panel untouched.
    if (ui::ShowMessage("               Are you sure?", "Disconnect device", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    model::DeviceEntry& entry = model::DeviceTable[slot_];
    if (model::SerialLinkInUse()) {
        if (SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
            return;
        entry.State = 0;
    } else {
        // On TCP/IP the main window shows the busy pointer. A slot that is not connected only has
        // its State reset.
        const ui::BusyPointer busy(MainSide() ? MainSide()->PointerWindow() : nullptr);
        if (TcpLink().TcpIsConnected(slot_)) {
            if (SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0) != 0)
                return;
            TcpLink().TcpDisconnect(slot_);
        }
        entry.State = 0;
    }
    UpdatePanel();
}

void FrmDevice::Connect()
{
    StartProgress(PanelProgressMaximum);
    // A link that fails to open leaves State as it was.
    if (!OpenDeviceLink(slot_, PanelOpen)) {
        HideProgress();
        return;
    }
    // The read counts only when ReadConnectedDevice succeeds and CommFail is not set afterwards.
    const bool read = ReadConnectedDevice(slot_) && !model::CommFail;
    if (read)
        ui::Pause(50);
    HideProgress();
    // State becomes 0 after a failed read. DevOffline is cleared in both cases.
    model::DeviceTable[slot_].State = read ? 1 : 0;
    model::DevOffline[slot_] = false;
    UpdatePanel();
}

// Releases a connected device whose panel is being closed. On a serial link
// the frame's result does not matter; on TCP/IP the connection is closed
// even when the frame failed: the slot is cleared afterwards, so nothing may stay open under its
// number (the exit would otherwise release a device the project no longer has).
void FrmDevice::ReleaseDevice()
{
    model::DeviceEntry& entry = model::DeviceTable[slot_];
    if (model::SerialLinkInUse()) {
        SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0);
    } else if (TcpLink().TcpIsConnected(slot_)) {
        SendFrame(slot_, CmdDisconnect, 0, 0, 0, 0, 0, 0, 0, 0);
        TcpLink().TcpDisconnect(slot_);
    }
    // State is reset whether or not the frame succeeded.
    entry.State = 0;
}

} // namespace devlink
