// Guards against a second running editor of the same user: a lock file tells
// whether another instance runs, and a local socket lets a second start ask
// the running one to come to the front.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

namespace app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Files live in the user's runtime folder (XDG_RUNTIME_DIR).
    SingleInstance();
    ~SingleInstance() override;

    // True when another instance holds the lock; otherwise this one now does.
    bool AnotherRuns();

    // The first instance: calls raise() whenever a later start asks for it.
    void Listen(std::function<void()> raise);

    // A later start: asks the running instance to come to the front and waits
    // until it has read the request (at most a short while).
    void AskRunningToRaise();

private:
    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    std::function<void()> raise_;
};

} // namespace app
