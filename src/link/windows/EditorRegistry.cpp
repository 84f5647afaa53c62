// Per-slot editor windows, their open state, their opener and their close
// after a failed exchange.
#include "link/windows/EditorRegistry.h"

#include "link/DeviceViews.h"
#include "link/windows/DevicePanels.h"
#include "link/windows/FrmDevice.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "seams/Seams.h"

#include <QColor>
#include <QEvent>
#include <QPalette>
#include <array>

namespace devlink {
namespace {

std::array<QPointer<QWidget>, model::SlotCount> editors{};

EditorOpener& opener()
{
    static EditorOpener open;
    return open;
}

const model::ResetHook hook([] { editors.fill(nullptr); });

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

void closeLater(int slot)
{
    if (QWidget* editor = EditorWindowOf(slot))
        (new DeferredClose(editor))->deleteLater();
}

const bool registered = (SetEditorCloser(closeLater), true);

} // namespace

QWidget* EditorWindowOf(int slot)
{
    return model::IsSlot(slot) ? editors[slot].data() : nullptr;
}

void SetEditorWindow(int slot, QWidget* editor)
{
    if (model::IsSlot(slot))
        editors[slot] = editor;
}

bool EditorIsOpen(int slot)
{
    return model::IsSlot(slot) && model::EditorOpen[slot];
}

void SetEditorOpen(int slot, bool open)
{
    if (model::IsSlot(slot))
        model::EditorOpen[slot] = open;
}

void SetEditorOpener(EditorOpener open)
{
    opener() = std::move(open);
}

void ShowEditLabelOpen(int slot, bool open)
{
    FrmDevice* panel = model::IsSlot(slot) ? DevPanel[slot].data() : nullptr;
    if (!panel)
        return;
    QPalette p = panel->Label2->palette();
    p.setColor(QPalette::WindowText, open ? QColor(255, 0, 0) : QColor(0, 0, 0));
    panel->Label2->setPalette(p);
    panel->Label2->repaint();
}

void OpenDeviceEditor(int slot)
{
    if (!model::IsSlot(slot) || !opener())
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    if (EditorIsOpen(slot)) {
        ui::ShowMessage("The window is already open", "Speakers Edit", ui::MsgIcon::Exclamation,
                        ui::MsgButtons::Ok);
        return;
    }
    SetEditorOpen(slot, true);
    model::OpenDevIndex = int16_t(slot);
    ++model::CtrlWindowCount;
    ShowEditLabelOpen(slot, true);
    if (opener()(slot))
        return;
    // A failed load leaves nothing behind that would keep the slot's editor
    // from opening again or the toolbar locked.
    SetEditorOpen(slot, false);
    --model::CtrlWindowCount;
    ShowEditLabelOpen(slot, false);
    model::CommIdle = true;
    ui::ShowMessage("The editor window could not be opened", "Speakers Edit", ui::MsgIcon::Exclamation,
                    ui::MsgButtons::Ok);
}

} // namespace devlink
