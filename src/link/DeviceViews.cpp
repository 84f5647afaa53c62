// Per-slot registries of device panels and editor windows for the offline steps.
#include "link/DeviceViews.h"

#include "model/DeviceTable.h"
#include "model/Reset.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

namespace devlink {
namespace {

std::array<PanelOfflineView*, model::SlotCount> panels{};
std::array<QPointer<QWidget>, model::SlotCount> editors{};

const model::ResetHook hook([] {
    panels.fill(nullptr);
    editors.fill(nullptr);
});

} // namespace

PanelOfflineView* PanelOfflineViewOf(int slot)
{
    return model::IsSlot(slot) ? panels[slot] : nullptr;
}

void SetPanelOfflineView(int slot, PanelOfflineView* view)
{
    if (model::IsSlot(slot))
        panels[slot] = view;
}

QWidget* EditorWindowOf(int slot)
{
    return model::IsSlot(slot) ? editors[slot].data() : nullptr;
}

void SetEditorWindow(int slot, QWidget* editor)
{
    if (model::IsSlot(slot))
        editors[slot] = editor;
}

void CloseEditorLater(int slot)
{
    QWidget* editor = EditorWindowOf(slot);
    if (!editor)
        return;
    // Queued with the window as context: if the window is destroyed first, the
    // close is dropped with it.
    QTimer::singleShot(0, editor, [window = QPointer<QWidget>(editor)] {
        if (window)
            window->close();
    });
}

} // namespace devlink
