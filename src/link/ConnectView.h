// What the connect and the project save need of a slot's device panel: the
// progress bar, the connection display, the nick-name label and the panel's
// place. The panel implements it and registers itself for its slot.
#pragma once

#include <QPointF>
#include <QString>

namespace devlink {

class ConnectView {
public:
    virtual ~ConnectView() = default;

    // Progress bar: shown at 0 with the given maximum; one step further (never
    // past the maximum); hidden.
    virtual void StartProgress(int maximum) = 0;
    virtual void AdvanceProgress() = 0;
    virtual void HideProgress() = 0;

    // Connect label ("Disconnect" in red when connected, "Connect" in black
    // when not) and the window caption, which the caller words.
    virtual void ShowConnectionState(bool connected, const QString& caption) = 0;
    // The nick name as the processor reported it.
    virtual void ShowNickName(const QString& name) = 0;
    // Back from the busy pointer.
    virtual void RestorePointer() = 0;

    // Top-left corner of the panel inside the main window, in twips.
    virtual QPointF PositionTwips() const = 0;
};

// The view registered for a slot, or null when the slot has no panel.
ConnectView* ConnectViewOf(int slot);
// A panel registers itself on load and passes null when it goes.
void SetConnectView(int slot, ConnectView* view);

} // namespace devlink
