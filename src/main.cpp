// The Velmora editor program: the splash start, then the main window.
#include "app/MDIFrmMain.h"
#include "app/SingleInstance.h"
#include "app/frmSplash.h"
#include "comm/Settings.h"
#include "seams/Seams.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora");
    ui::AnswerMessagesFromEnvironment();
    comm::ApplyEnvironmentSettings();
    // The program end leaves the event loop with code 0, which app.exec() below then returns from
    // main.
    app::MDIFrmMain::SetProgramEnd([] { QCoreApplication::exit(0); });

    // The guard lives until main returns, so it lasts as long as the splash that is given it.
    app::SingleInstance guard;
    app::frmSplash splash(guard);
    // A false start returns 0 at once, so the splash is never shown and the event loop never runs.
    if (!splash.Form_Load())
        return 0;
    splash.show();
    return app.exec();
}
