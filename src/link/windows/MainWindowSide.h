// What the device windows need of the main window, which registers itself.
#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace devlink {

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
    // The window whose pointer shows that the main window is busy.
    virtual QWidget* PointerWindow() = 0;
};
void SetMainWindowSide(MainWindowSide* side);
MainWindowSide* MainSide();

} // namespace devlink
