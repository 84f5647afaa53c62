// The one registry of channel editor windows, by device slot, and how the
// device panel's Edit opens one.
#pragma once

namespace editor {

class FrmCtrl;

// The slot's editor window, or null when the slot has none yet.
FrmCtrl* DevWindow(int slot);

// The slot's editor window, created on first use.
FrmCtrl* EnsureWindow(int slot);

// Shows the slot's editor window and loads it. False when the load failed:
// the window is hidden again and its timer stopped. The caller (the device
// panel's Edit) has done the opening bookkeeping and rolls it back.
bool OpenEditor(int slot);

} // namespace editor
