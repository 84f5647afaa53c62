// What the frame exchange needs of a slot's windows when a failed exchange
// marks the device not connected or takes it offline: the device panel shows
// it not connected, and the editor window closes once the handler that made
// the failed call has returned.
// The panel and the editor register themselves for their slot.
#pragma once

#include <QString>
#include <functional>

namespace devlink {

class PanelOfflineView {
public:
    virtual ~PanelOfflineView() = default;
    // Label1 black with the caption "Connect", and the panel's caption.
    virtual void ShowOffline(const QString& caption) = 0;
};

// The panel's view of a slot, or null when the slot has no panel.
PanelOfflineView* PanelOfflineViewOf(int slot);
// A panel registers itself on load and passes null when it goes.
void SetPanelOfflineView(int slot, PanelOfflineView* view);

// Closes the slot's editor window from the event loop, after the running
// handler (which may still be using the window) has returned. Nothing when the
// slot has no editor window, or when it is gone by then. The windows library
// registers how (link/windows/EditorRegistry.cpp); without windows it does nothing.
void CloseEditorLater(int slot);
using EditorCloser = std::function<void(int slot)>;
void SetEditorCloser(EditorCloser closer);

} // namespace devlink
