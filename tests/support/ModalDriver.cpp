// Polls for the next modal dialog from the event loop that exec() runs.
#include "ModalDriver.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

void OnNextModal(std::function<void(QWidget* dialog)> act)
{
    // Owned by the application, so that a timer whose deleteLater never got
    // its turn (the test ended first) goes with it.
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
            return;
        }
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog showed up";
        }
    });
    timer->start(10);
}

} // namespace testing_support
