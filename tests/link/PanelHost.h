// A multiple-document area standing in for the main window, so that device
// panels can be shown and driven without the toolbar.
#pragma once

#include "link/windows/DeviceWindows.h"

#include <QMdiArea>

namespace testing_support {

class PanelHost : public devlink::MainWindowSide {
public:
    PanelHost()
    {
        area.resize(1000, 800);
        area.show();
        devlink::SetMainWindowSide(this);
    }
    ~PanelHost() override { devlink::SetMainWindowSide(nullptr); }

    QMdiArea* DeviceArea() override { return &area; }
    void SetAddDeviceEnabled(bool enabled) override { addDeviceEnabled = enabled; }
    void SetConnectionCaption(const QString& caption) override { connectionCaption = caption; }
    QWidget* PointerWindow() override { return &area; }

    QMdiArea area;
    bool addDeviceEnabled = false;
    QString connectionCaption;
};

} // namespace testing_support
