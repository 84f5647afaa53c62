// The channel editor window of one device slot: eleven pages of controls and
// the always-visible area, its life cycle (load, activate, resize, close) and
// the meter and status poll; each family wires its handlers onto it
// (Wiring.h). One object per slot, created on first use and kept for the
// whole run: closing hides the window and stops its timer.
#pragma once

#include "editor/face/Editor.h"

#include <QTimer>
#include <QWidget>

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

    // The window's page in view.
    int Tab() const;
    void SetTab(int page);

    // The caption of the slot's editor window.
    static QString Caption(int slot);
    // The window's fixed size, in pixels at 96 dpi.
    static QSize FixedSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPages();
    void ShowLeds(int s);
    QMdiSubWindow* subWindow() const;

    int slot_;
};

} // namespace editor
