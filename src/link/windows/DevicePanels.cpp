// Device panels inside the main window.
#include "link/windows/DevicePanels.h"

#include "link/windows/FrmDevice.h"
#include "link/windows/MainWindowSide.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "ui/Twips.h"

#include <QMdiArea>
#include <algorithm>
#include <cmath>

namespace devlink {

std::array<QPointer<FrmDevice>, model::SlotCount> DevPanel;

namespace {
const model::ResetHook hook([] {
    for (auto& panel : DevPanel)
        delete panel.data();
    DevPanel = {};
});
} // namespace

void ShowDevice(int slot)
{
    MainWindowSide* mainSide = MainSide();
    if (!model::IsSlot(slot) || !mainSide)
        return;
    model::NewPanelDev = int16_t(slot);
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

namespace {

// The room panels have: the area inside its frame, scroll bars included (they
// show only while a window reaches past it), or while the main window has not
// been laid out yet (the start-up places panels before it shows) the main window.
QSize PanelRoom()
{
    const MainWindowSide* side = MainSide();
    QMdiArea* area = side ? const_cast<MainWindowSide*>(side)->DeviceArea() : nullptr;
    if (!area)
        return {};
    return area->isVisible() ? area->contentsRect().size() : area->window()->size();
}

// A place in twips kept between 0 and the room left beside the panel.
double Within(double twips, int roomPx, int panelPx)
{
    const double most = std::max(0.0, ui::PxToTwips(roomPx - panelPx));
    return std::isfinite(twips) ? std::clamp(twips, 0.0, most) : 0.0;
}

} // namespace

void RestorePanelPlace(int slot, double left, double top)
{
    if (!model::IsSlot(slot) || !DevPanel[slot])
        return;
    const QSize room = PanelRoom();
    const FrmDevice& panel = *DevPanel[slot];
    MovePanelTwips(slot, Within(left, room.width(), panel.width()),
                   Within(top, room.height(), panel.height()));
}

void ArrangeDeviceWindows()
{
    int row = 0;
    int column = 0;
    for (int slot = 0; slot < model::SlotCount; ++slot) {
        if (!model::DeviceTable[slot].Used || !DevPanel[slot])
            continue;
        const FrmDevice& panel = *DevPanel[slot];
        const float top = float(ui::PxToTwips(panel.height()) + 40) * float(row);
        const float left = float(ui::PxToTwips(panel.width()) + 40) * float(column);
        MovePanelTwips(slot, left, top);
        if (++row == 16) {
            ++column;
            row = 0;
        }
    }
}

} // namespace devlink
