// The splash window's start-up steps and hand-over.
#include "app/frmSplash.h"

#include "app/MDIFrmMain.h"
#include "app/ModCountry.h"
#include "model/Globals.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "seams/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace app {

bool ScreenTooSmall(int width, int height)
{
    return width < 800 && height < 600;
}

// The guard is only borrowed, so it has to outlive the splash; Form_Load uses it first to test the
// lock and then to listen.
frmSplash::frmSplash(SingleInstance& guard) : guard_(guard)
{
    setObjectName("frmSplash");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(420, 220);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

bool frmSplash::Form_Load()
{
    // A false result means this start now holds the lock, and only then may Listen run, because
    // Listen removes whatever socket file it finds.
    if (guard_.AnotherRuns()) {
        QGuiApplication::setApplicationDisplayName("... duplicate instance.");
        ui::ShowMessage("... duplicate instance.", "Error", ui::MsgIcon::Critical);
        guard_.AskRunningToRaise();
        return false;
    }
    guard_.Listen([this] {
        // mainWindow is a QPointer and the main window deletes itself on close, so before the
        // hand-over, and after that window has gone, the splash is the window brought to the
        // front.
        QWidget* front = mainWindow ? static_cast<QWidget*>(mainWindow.data()) : this;
        front->showNormal();
        front->raise();
        front->activateWindow();
    });
    // model::ProgramVersion is fixed at "V1.1.1".
    const QScreen* screen = QGuiApplication::primaryScreen();
    // No display scale is computed: every window and graph is laid out at 96
    // dots per inch and Qt's device-pixel scaling enlarges it as a whole.
    model::DecimalComma = DecimalCommaFor(GetLocaleString(0, LocaleILanguage));
    if (screen && ScreenTooSmall(screen->size().width(), screen->size().height()))
        ui::ShowMessage("Minimum display resolution is 800x600", "Warning");
    model::AppDir = QDir::currentPath();
    // Single-shot: the splash gets 2000 ms to show before the main window's load begins in
    // Timer1_Timer.
    Timer1.start(2000);
    return true;
}

void frmSplash::Timer1_Timer()
{
    // Stopping makes a direct call behave like the timeout, so the hand-over cannot run a second
    // time.
    Timer1.stop();
    auto* window = new MDIFrmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The load runs before anything is shown. On failure the window is deleted, the splash is
    // closed and the event loop ends with code 1, and mainWindow stays null.
    if (!window->MDIForm_Load()) {
        delete window;
        close();
        QCoreApplication::exit(1);
        return;
    }
    // Assigned only after a load that succeeded, so a raise request never reaches a window that is
    // half set up.
    mainWindow = window;
    window->show();
    close();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 40, 72));
    painter.setPen(QColor(230, 236, 245));
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    // Trimming 40 px off the bottom moves the title's centre up 20 px: at 220 px high it sits at y
    // 90, not 110.
    painter.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, "Velmora");
    QFont small = font();
    small.setPointSize(10);
    painter.setFont(small);
    // Starting the rect 80 px lower centres this line at y 150, which is 60 px below the title.
    painter.drawText(rect().adjusted(0, 80, 0, 0), Qt::AlignCenter,
                     "8 x 8 matrix processor editor   " + model::ProgramVersion);
}

} // namespace app
