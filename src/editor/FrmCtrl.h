// The channel editor window of one device slot: eleven pages of controls and
// the always-visible area, its life cycle (load, activate, resize, close),
// the handler skeleton its controls share, the graph view and the meter and
// status poll. One object per slot, created on first use and kept for the
// whole run: closing hides the window and stops its timer.
#pragma once

#include "editor/face/Editor.h"
#include "params/SetStatus.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QMdiSubWindow;

namespace editor {

class FrmCtrl : public QWidget, public Editor {
    Q_OBJECT
public:
    explicit FrmCtrl(int slot, QWidget* parent = nullptr);
    ~FrmCtrl() override;

    QWidget* widget() override { return this; }
    int slot() const override { return slot_; }
    // This window's handle, as DevWindowHandle stores it.
    int64_t handle() const;
    // The window is open: loaded and not closed since.
    bool isOpen() const override;

    // Life cycle. Form_Load fills the window from the slot's image and
    // throws when something goes wrong; every flag it holds is back on the
    // way out.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // True when the window may close.
    bool Form_QueryUnload();

    // Makes this window's slot current; leaves CurDev alone when no slot
    // holds this window.
    void LoadCorrectWindow() override;
    void EnableOtherWindow(bool a) override;

    // Meter and status poll.
    QTimer Timer1;
    void Timer1_Timer(int index);
    void PrintVumeterIndB(int idx, int x);

    // Channel levels.
    void Slider1_Change(int ch);
    void Text1_KeyEnter(int ch);
    void Command12_Click(int ch);
    void Command90_Click(int ch);
    void Check2_Click(int ch);
    void Check1_Click(int ch);
    void Slider100_Change(int k);
    void Text100_KeyEnter(int k);

    // Launchers of the windows that exist already.
    void Command17_Click();
    void Command11_Click();

    // The window's page in view.
    int Tab() const;
    void SetTab(int page);

    // The caption of the slot's editor window.
    static QString Caption(int slot);
    // The window's fixed size, in pixels at 96 dpi.
    static QSize FixedSize();

    // The value-handler skeleton: busy, current window, CommIdle held
    // False, the setter, and on success the follow-up (redraw, link).
    void ValueHandler(int index, const std::function<params::SetStatus(int)>& setter,
                      const std::function<void(int)>& onSuccess);
    // The Enter procedure's number, or nothing after the error path ran.
    std::optional<double> TypedNumber(ui::NumBox* box);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPages();
    void ConnectLevelHandlers();
    void ConnectLaunchers();
    void ShowLeds(int s);
    QMdiSubWindow* subWindow() const;

    int slot_;
};

} // namespace editor
