// Device panels inside the main window, and the connection-type switch.
#include "link/windows/DeviceWindows.h"

#include "link/windows/FrmDevice.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "seams/Seams.h"
#include "ui/Twips.h"

#include <QMdiArea>

namespace devlink {

// QPointer entries read null once their panel is destroyed, so a closed panel counts as absent.
std::array<QPointer<FrmDevice>, model::SlotCount> DevPanel;

namespace {
MainWindowSide* mainSide = nullptr;

// Deleting through data() on a null entry does nothing; the assignment then clears every entry.
const model::ResetHook hook([] {
    for (auto& panel : DevPanel)
        delete panel.data();
    DevPanel = {};
});
} // namespace

void SetMainWindowSide(MainWindowSide* side)
{
    mainSide = side;
}
MainWindowSide* MainSide()
{
    return mainSide;
}

// Any value other than USB or RS485, unknown ones included, is named TCP/IP.
QString ConnectionTypeName(int type)
{
    switch (type) {
    case model::ConnUsb:
        return QStringLiteral("USB");
    case model::ConnRs485:
        return QStringLiteral("RS485");
    default:
        return QStringLiteral("TCP/IP");
    }
}

QString ConnectionCaption(int type, int comPort)
{
    switch (type) {
    case model::ConnUsb:
        // USB on port 3 gives "USB-COM3".
        return QStringLiteral("USB-COM%1").arg(comPort);
    case model::ConnRs485:
        return QStringLiteral("RS485-COM%1").arg(comPort);
    default:
        return QStringLiteral("TCP/IP");
    }
}

void ShowDevice(int slot)
{
    if (!model::IsSlot(slot) || !mainSide)
        return;
    // NewPanelDev is set even when the panel already exists and is only shown again.
    model::NewPanelDev = int16_t(slot);
    // A slot gets one panel for as long as it lives; later calls reuse it.
    if (!DevPanel[slot]) {
        auto* panel = new FrmDevice(slot);
        mainSide->DeviceArea()->addSubWindow(panel);
        DevPanel[slot] = panel;
    }
    DevPanel[slot]->show();
}

void MovePanelTwips(int slot, double left, double top)
{
    if (model::IsSlot(slot) && DevPanel[slot])
        DevPanel[slot]->move(ui::TwipsToPx(left), ui::TwipsToPx(top));
}

void ArrangeDeviceWindows()
{
    int row = 0;
    int column = 0;
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        if (!model::DeviceTable[slot].Used || !DevPanel[slot])
            continue;
        const FrmDevice& panel = *DevPanel[slot];
        // Each row is one panel height plus 40 twips lower: the third row (row 2) sits at 2 *
        // (height + 40).
        const float top = float(ui::PxToTwips(panel.height()) + 40) * float(row);
        const float left = float(ui::PxToTwips(panel.width()) + 40) * float(column);
        MovePanelTwips(slot, left, top);
        if (++row == 16) {
            ++column;
            row = 0;
        }
    }
}

namespace {
EditorOpener editorOpener;
} // namespace

void SetEditorOpener(EditorOpener opener)
{
    editorOpener = std::move(opener);
}

void ShowEditLabelOpen(int slot, bool open)
{
    if (!model::IsSlot(slot) || !DevPanel[slot])
        return;
    FrmDevice& panel = *DevPanel[slot];
    QPalette p = panel.Label2->palette();
    // Red marks the slot's editor as open, black as closed; repaint() redraws at once instead of
    // waiting for the event loop.
    p.setColor(QPalette::WindowText, open ? QColor(255, 0, 0) : QColor(0, 0, 0));
    panel.Label2->setPalette(p);
    panel.Label2->repaint();
}

void OpenDeviceEditor(int slot)
{
    if (!model::IsSlot(slot))
        return;
    // CtrlBusy is set to true under a guard held for the whole call, the opener's run included.
    const model::FlagGuard busy(model::CtrlBusy, true);
    if (model::EditorOpen[slot]) {
        ui::ShowMessage("The window is already open", "Speakers Edit", ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
        return;
    }
    // Without an installed opener nothing changes and no message is shown.
    if (!editorOpener)
        return;
    // The open state is set before the opener runs, so the opener already sees the slot's editor
    // as open.
    model::EditorOpen[slot] = true;
    model::OpenDevIndex = int16_t(slot);
    ++model::CtrlWindowCount;
    ShowEditLabelOpen(slot, true);
    if (editorOpener(slot))
        return;
    // A failed load leaves nothing behind that would keep the slot's editor
    // from opening again or the toolbar locked.
    model::EditorOpen[slot] = false;
    --model::CtrlWindowCount;
    ShowEditLabelOpen(slot, false);
    // A failed open also sets CommIdle, besides undoing the three changes above.
    model::CommIdle = true;
    ui::ShowMessage("The editor window could not be opened", "Speakers Edit", ui::MsgIcon::Exclamation,
                    ui::MsgButtons::Ok);
}

bool SwitchConnection(int fromType, int toType)
{
    const QString question = "The selected project need a " + ConnectionTypeName(toType) +
                             " connection, do you want to switch from " + ConnectionTypeName(fromType) +
                             " to " + ConnectionTypeName(toType) + " mode?";
    if (ui::ShowMessage(question, "Load Project", ui::MsgIcon::None, ui::MsgButtons::YesNo) !=
        ui::MsgAnswer::Yes) {
        model::ToolbarBusy = false;
        if (mainSide)
            mainSide->SetBusyPointer(false);
        return false;
    }
    // Both the working and the configured connection type change, and the caption takes the
    // configured port number.
    model::CurConnType = int16_t(toType);
    model::InitCfg.ConnType = int16_t(toType);
    if (mainSide)
        mainSide->SetConnectionCaption(ConnectionCaption(toType, model::InitCfg.ComPort));
    return true;
}

} // namespace devlink
