// The per-slot registry of device panels for the offline steps, and the
// editor close the windows library registers.
#include "link/DeviceViews.h"

#include "model/DeviceTable.h"
#include "model/Reset.h"

#include <array>

namespace devlink {
namespace {

std::array<PanelOfflineView*, model::SlotCount> panels{};
EditorCloser& editorCloser()
{
    static EditorCloser closer;
    return closer;
}

const model::ResetHook hook([] { panels.fill(nullptr); });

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

void CloseEditorLater(int slot)
{
    if (editorCloser())
        editorCloser()(slot);
}

void SetEditorCloser(EditorCloser closer)
{
    editorCloser() = std::move(closer);
}

} // namespace devlink
