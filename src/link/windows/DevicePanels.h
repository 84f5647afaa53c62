// The device panels of the slots: the registry, showing a slot's panel inside
// the main window and arranging the panels.
#pragma once

#include "model/DeviceTable.h"

#include <QPointer>
#include <array>

namespace devlink {

class FrmDevice;

// Per slot the device panel; null while the slot has none.
extern std::array<QPointer<FrmDevice>, model::SlotCount> DevPanel;

// Shows the slot's panel inside the main window, creating it first when the
// slot has none. A new panel sits at 0, 0; the caller places it.
void ShowDevice(int slot);

// Panel place inside the main window, in twips.
void MovePanelTwips(int slot, double left, double top);

// Puts the slot's panel at a place read from start.ini or a project file,
// brought inside the main window's area: a place from a larger screen or a
// damaged file would leave the panel out of reach. The stored values stay.
void RestorePanelPlace(int slot, double left, double top);

// Places the panels of the used slots in columns of 16, in slot order. A used
// slot without a panel (a device of another connection type) takes no place.
void ArrangeDeviceWindows();

} // namespace devlink
