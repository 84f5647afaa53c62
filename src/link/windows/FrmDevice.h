// The device panel: one small window per device inside the main window that
// shows whether the device is connected and under which address, its nick
// name, and offers Connect/Disconnect, Edit and Delete (closing the panel).
#pragma once

#include "link/ConnectView.h"
#include "link/DeviceViews.h"
#include "ui/controls/ClickLabel.h"

#include <QMdiSubWindow>
#include <QProgressBar>

namespace devlink {

using ui::ClickLabel;

class FrmDevice : public QMdiSubWindow, public ConnectView, public PanelOfflineView {
    Q_OBJECT
public:
    // The panel of slot NewPanelDev, at 0, 0 with the standard size.
    explicit FrmDevice(int slot);
    ~FrmDevice() override;

    int slot() const { return slot_; }

    // The panel's caption for the current connection type.
    static QString Caption(int slot, bool online);

    void Label1_Click();     // Connect or Disconnect
    void Label2_Click();     // Edit
    void Label10_DblClick(); // nick name

    // Label and caption from the slot's State; the progress bar hidden.
    void UpdatePanel();

    // ConnectView
    void StartProgress(int maximum) override;
    void AdvanceProgress() override;
    void HideProgress() override;
    void ShowConnectionState(bool connected, const QString& caption) override;
    void ShowNickName(const QString& name) override;
    void RestorePointer() override;
    QPointF PositionTwips() const override;

    // PanelOfflineView
    void ShowOffline(const QString& caption) override;

    ClickLabel* Label1;
    ClickLabel* Label2;
    ClickLabel* Label10;
    QProgressBar* ProgressBar1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Connect();
    void Disconnect();
    bool Form_QueryUnload(); // true: the panel may close
    void ReleaseDevice();

    int slot_;
};

// Label colours of the panel.
inline const QColor PanelRed(255, 0, 0);
inline const QColor PanelBlack(0, 0, 0);

} // namespace devlink
