// The one registry of channel editor windows, by device slot, and how the
// device panel's Edit opens one.
#pragma once

#include <QSize>

namespace editor {

class FrmCtrl;

// The slot's editor window, or null when the slot has none yet.
FrmCtrl* DevWindow(int slot);

// The slot's editor window, created on first use.
FrmCtrl* EnsureWindow(int slot);

// Shows the slot's editor window and loads it. False when the load failed:
// the window is hidden again and its timer stopped. The caller (the device
// panel's Edit) has done the opening bookkeeping and rolls it back. Inside the
// main window's device area the window opens where it lies whole, or at the
// area's top left corner when the area is smaller than the window.
bool OpenEditor(int slot);

// The outer size of an editor window in the device area: the window and the
// frame with the title bar around it.
QSize HostedEditorSize();

} // namespace editor
