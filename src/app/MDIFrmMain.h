// The main window: a multiple-document area that holds the device panels, the
// nine-button toolbar for projects, devices, the connection type and exit, the
// start-up that restores the last run, and the exit that saves it.
#pragma once

#include "link/windows/DeviceWindows.h"
#include "model/DeviceTable.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>

class QMdiArea;

namespace app {

class MDIFrmMain : public QMainWindow, public devlink::MainWindowSide {
    Q_OBJECT
public:
    MDIFrmMain();
    ~MDIFrmMain() override;

    // The start-up: communication objects, tables, init.cfg, start.ini,
    // startBf.ini and the panels of the last run. False when a communication
    // object could not be initialised (after its message); the program then ends.
    bool MDIForm_Load();

    void Command1_Click(int index);
    void Timer7_Timer();

    // Toolbar button indexes.
    enum {
        LoadProjectCmd,
        SaveProjectCmd,
        AddDeviceCmd,
        RemoveDeviceCmd,
        ConnectAllCmd,
        ConnectionCmd,
        ExitCmd,
        IdIpCmd,
        IpSearchCmd,
        CommandCount
    };
    std::array<QPushButton*, CommandCount> Command1{};
    QTimer* Timer7;

    // The left edge of the Exit button, in twips, for an outer window width.
    static double ExitLeftTwips(double windowWidthTwips);

    // Called once the exit has saved and released everything; the program
    // sets it to end its event loop.
    static void SetProgramEnd(std::function<void()> end);

    // MainWindowSide
    QMdiArea* DeviceArea() override { return area_; }
    void SetAddDeviceEnabled(bool enabled) override;
    void SetConnectionCaption(const QString& caption) override;
    QWidget* PointerWindow() override { return this; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static std::function<void()>& ProgramEnd();
    void ReopenPanels();
    void CloseAllPanels();
    void LoadProjectCommand();
    void AddDeviceCommand();
    void RemoveDeviceCommand();
    void ConnectAllCommand();
    // The network scan, then a panel for each device it added.
    void IpSearchCommand();
    bool MDIForm_QueryUnload(); // true: the window may close
    void SaveLastRun();
    void ReleaseDevices();
    void MDIForm_Resize();
    // Large enough to hold one channel editor whole; maximised on a screen
    // too small for that.
    void SetStartSize();
    // Once the window shows at a size that fits its screen, places the panels
    // restored before it showed against the area the user sees.
    void SettleRestoredPanels();

    QMdiArea* area_;
    QWidget* toolbar_;
    // Slots whose device was kept from the last run without being opened in
    // this one (another connection type): their image is written back as read.
    // A slot filled again in this run is no longer kept.
    std::array<bool, model::SlotCount> keptImage_{};
    // Panels were placed before the window showed, against a size it may not keep.
    bool restoredBeforeShow_ = false;
};

} // namespace app
