// The Velmora editor program: the splash start, then the main window.
#include "app/MDIFrmMain.h"
#include "app/SingleInstance.h"
#include "app/frmSplash.h"
#include "ui/Seams.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

// Test equipment: the launch tests start this program twice and need the
// second start's message answered without a person. With this variable set
// (only the test harness sets it) every message box answers its default
// button at once and is logged to stderr as "message: <title>|<text>".
void answerMessagesForTests()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_TEST_ANSWER_MESSAGES"))
        return;
    ui::SetMessageHandler([](const ui::Message& message) {
        std::fprintf(stderr, "message: %s|%s\n", qPrintable(message.title), qPrintable(message.text));
        std::fflush(stderr);
        using A = ui::MsgAnswer;
        std::vector<A> answers{A::Ok};
        switch (message.buttons) {
        case ui::MsgButtons::OkCancel:
            answers = {A::Ok, A::Cancel};
            break;
        case ui::MsgButtons::AbortRetryIgnore:
            answers = {A::Abort, A::Retry, A::Ignore};
            break;
        case ui::MsgButtons::YesNoCancel:
            answers = {A::Yes, A::No, A::Cancel};
            break;
        case ui::MsgButtons::YesNo:
            answers = {A::Yes, A::No};
            break;
        case ui::MsgButtons::RetryCancel:
            answers = {A::Retry, A::Cancel};
            break;
        case ui::MsgButtons::Ok:
            break;
        }
        const int index = message.defaultButton;
        return answers[index >= 0 && index < int(answers.size()) ? index : 0];
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora");
    answerMessagesForTests();
    app::MDIFrmMain::SetProgramEnd([] { QCoreApplication::exit(0); });

    app::SingleInstance guard;
    app::frmSplash splash(guard);
    if (!splash.Form_Load())
        return 0;
    splash.show();
    return app.exec();
}
