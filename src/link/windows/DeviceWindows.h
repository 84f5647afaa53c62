// The windows that belong to a device slot and the project's connection type:
// showing and arranging the device panels, opening a slot's editor window and
// the question that switches the connection type for a project being loaded.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "model/DeviceTable.h"

class QMdiArea;

namespace devlink {

class FrmDevice;

// What the device windows need of the main window. The main window registers
// itself; the panels live in its multiple-document area.
class MainWindowSide {
public:
    virtual ~MainWindowSide() = default;
    virtual QMdiArea* DeviceArea() = 0;
    // The toolbar's "Add Device" button.
    virtual void SetAddDeviceEnabled(bool enabled) = 0;
    // The caption of the toolbar's connection-type button.
    virtual void SetConnectionCaption(const QString& caption) = 0;
    // The main window's mouse pointer: arrow and hourglass, or normal.
    virtual void SetBusyPointer(bool busy) = 0;
};
void SetMainWindowSide(MainWindowSide* side);
MainWindowSide* MainSide();

// Per slot the device panel; null while the slot has none.
extern std::array<QPointer<FrmDevice>, model::SlotCount> DevPanel;

// "USB", "RS485" or "TCP/IP" for a connection type (any other value is TCP/IP).
QString ConnectionTypeName(int type);

// Caption of the connection-type button: "USB-COM3", "RS485-COM3" or "TCP/IP".
QString ConnectionCaption(int type, int comPort);

// Shows the slot's panel inside the main window, creating it first when the
// slot has none. A new panel sits at 0, 0; the caller places it.
void ShowDevice(int slot);

// Panel place inside the main window, in twips.
void MovePanelTwips(int slot, double left, double top);

// Places the panels of the used slots in columns of 16, in slot order. A used
// slot without a panel (a device of another connection type) takes no place.
void ArrangeDeviceWindows();

// Opens the slot's channel editor window, or says "The window is already
// open". A window that fails to load is reported and leaves nothing counted.
void OpenDeviceEditor(int slot);

// --- Editor opener: the application registers how an editor window is
// shown and loaded (editor::OpenEditor), so that link never includes the
// editor. The opener returns false when the window failed to load.
using EditorOpener = std::function<bool(int slot)>;
void SetEditorOpener(EditorOpener opener);

// The panel's "Edit" label red while the slot's editor is open, else black.
void ShowEditLabelOpen(int slot, bool open);

// Asks whether to switch to the connection type of a project being loaded.
// Yes: the type becomes current (init.cfg is not written); No: the toolbar is
// free again and the pointer normal.
bool SwitchConnection(int fromType, int toType);

} // namespace devlink
