// The lock file and local socket of the single-instance guard.
#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace app {
namespace {
constexpr int RaiseWaitMs = 2000;
const QByteArray RaiseRequest = "raise\n";
} // namespace

SingleInstance::SingleInstance()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    lockPath_ = QDir(dir).filePath("velmora-editor.lock");
    socketPath_ = QDir(dir).filePath("velmora-editor.socket");
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().contains("raise") && raise_)
                    raise_();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance()
{
    server_.close();
}

bool SingleInstance::AnotherRuns()
{
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0); // a live lock never ages out; one whose process is gone is stale
    if (lock_->tryLock(0))
        return false;
    lock_.reset();
    return true;
}

void SingleInstance::Listen(std::function<void()> raise)
{
    raise_ = std::move(raise);
    // We hold the lock, so a socket file left here belongs to a process that is gone.
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath_);
}

void SingleInstance::AskRunningToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(RaiseWaitMs))
        return;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(RaiseWaitMs);
    // The running instance closes the connection once it has read the request.
    socket.waitForDisconnected(RaiseWaitMs);
}

} // namespace app
