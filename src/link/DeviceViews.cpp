// Per-slot registries of device panels and editor windows for the offline steps.
#include "link/DeviceViews.h"

#include "model/DeviceTable.h"
#include "model/Reset.h"

#include <QEvent>
#include <QPointer>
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

// Closes a window on its own deferred deletion. Qt runs a deferred deletion
// only once control is back in the event loop that was running when it was
// asked for, so a modal box that the failing handler opens afterwards (a
// nested loop) does not run it: the window closes after the handler returns.
class DeferredClose : public QObject {
public:
    explicit DeferredClose(QWidget* window) : window_(window) {}

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete && window_)
            window_->close();
        return QObject::event(event);
    }

private:
    QPointer<QWidget> window_;
};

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
    if (QWidget* editor = EditorWindowOf(slot))
        (new DeferredClose(editor))->deleteLater();
}

} // namespace devlink
