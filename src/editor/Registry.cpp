// The editor windows by slot and the opening from the device panel.
#include "editor/Registry.h"

#include "editor/FrmCtrl.h"
#include "link/windows/DeviceWindows.h"
#include "link/windows/EditorRegistry.h"
#include "model/DeviceTable.h"
#include "model/EditorState.h"
#include "model/Reset.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <array>

namespace editor {

namespace {

// The windows, made on first use and kept for the whole run. The link's
// editor registry is where every caller finds them; this list only keeps the
// objects reachable across a reset of that registry between tests.
std::array<QPointer<FrmCtrl>, model::SlotCount> made;

// Between tests the windows stay, as they do for a run: closed, their timers stopped.
const model::ResetHook hook([] {
    for (auto& w : made)
        if (w) {
            w->Timer1.stop();
            w->hide();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                sub->hide();
        }
});

// Minimise and close, no maximise. The close button, the window menu and its
// Close (Ctrl+F4) come only with the system menu.
constexpr Qt::WindowFlags HostFlags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint;

// The editor's windows live in the main window's document area when there
// is one.
void Host(FrmCtrl* w)
{
    devlink::MainWindowSide* side = devlink::MainSide();
    if (w->parentWidget() || !side || !side->DeviceArea())
        return;
    QMdiSubWindow* sub = side->DeviceArea()->addSubWindow(w, HostFlags);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, w, [w](Qt::WindowStates, Qt::WindowStates now) {
        if ((now & Qt::WindowActive) && w->isOpen())
            w->Form_Activate();
    });
}

// Moves a shown window to where it lies whole inside the visible area, as
// near to its place as it can; a window larger than the area goes to the
// left or top edge, and the area's scroll bars reach the rest.
void KeepInside(QMdiSubWindow* sub)
{
    const QSize room = sub->mdiArea()->viewport()->size();
    const auto within = [](int at, int size, int roomSize) {
        return std::clamp(at, 0, std::max(0, roomSize - size));
    };
    sub->move(within(sub->x(), sub->width(), room.width()), within(sub->y(), sub->height(), room.height()));
}

} // namespace

FrmCtrl* DevWindow(int slot)
{
    return devlink::DevWindow<FrmCtrl>(slot);
}

FrmCtrl* EnsureWindow(int slot)
{
    if (!model::IsSlot(slot))
        return nullptr;
    if (!made[slot])
        made[slot] = new FrmCtrl(slot);
    if (devlink::EditorWindowOf(slot) != made[slot])
        devlink::SetEditorWindow(slot, made[slot]);
    return made[slot];
}

bool OpenEditor(int slot)
{
    FrmCtrl* w = EnsureWindow(slot);
    if (!w)
        return false;
    Host(w);
    try {
        w->Form_Load();
    } catch (const std::exception&) {
        w->Timer1.stop();
        model::DevWindowHandle[slot] = model::NoWindowHandle;
        w->hide();
        return false;
    }
    w->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->show();
        sub->adjustSize();
        KeepInside(sub);
    }
    w->activateWindow();
    return true;
}

QSize HostedEditorSize()
{
    // Measured on a stand-in of the editor's size in an area of its own, so
    // that the style decides the frame as it does for the real window.
    QMdiArea area;
    auto* standIn = new QWidget;
    standIn->setFixedSize(FrmCtrl::FixedSize());
    return area.addSubWindow(standIn, HostFlags)->minimumSizeHint();
}

} // namespace editor
