// The splash window and the first half of the start-up: the single-instance
// guard, the version, the display scale, the decimal comma, the screen-size
// warning and the data folder; 2000 ms later it hands over to the main window.
#pragma once

#include "app/SingleInstance.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace app {

class MDIFrmMain;

// True when a screen is below 800 x 600 on both sides.
bool ScreenTooSmall(int width, int height);

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(SingleInstance& guard);

    // The start-up steps; false when this start must end at once (another
    // instance runs and has been asked to come to the front).
    bool Form_Load();
    // Shows the main window, whose load runs first, and closes the splash.
    void Timer1_Timer();

    QTimer Timer1;
    // The main window once the splash has handed over; null before, and when
    // its load failed (the program then ends).
    QPointer<MDIFrmMain> mainWindow;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SingleInstance& guard_;
};

} // namespace app
