// The scripted peer's thread: accept, assemble frames, answer.
#include "ScriptedPeer.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

PeerReply EchoPlusOne(const Frame13& request)
{
    PeerReply reply;
    reply.bytes.assign(request.begin(), request.end());
    // Only data bytes 4 to 11 change, and each wraps through the cast, so 0xFF becomes 0x00.
    for (int i = 4; i <= 11; ++i)
        reply.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(request[i] + 1);
    return reply;
}

std::unique_ptr<ScriptedPeer> ScriptedPeer::Tcp(const QString& address, Responder responder, int port)
{
    std::unique_ptr<ScriptedPeer> peer(new ScriptedPeer);
    peer->responder_ = std::move(responder);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address.toLatin1().constData(), &sa.sin_addr);
    // On failure the peer comes back with no descriptor and no thread, so valid() is false and the
    // destructor has nothing to join.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return peer; // not valid()
    }
    socklen_t length = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length);
    peer->port_ = ntohs(sa.sin_port);
    peer->mainFd_ = fd;
    peer->start();
    return peer;
}

std::unique_ptr<ScriptedPeer> ScriptedPeer::Pty(Responder responder)
{
    std::unique_ptr<ScriptedPeer> peer(new ScriptedPeer);
    peer->responder_ = std::move(responder);
    peer->isPty_ = true;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (master >= 0)
            ::close(master);
        return peer;
    }
    peer->slavePath_ = QString::fromLocal8Bit(::ptsname(master));
    // The slave is opened and kept so that the master does not read as hung up while the system
    // under test has the slave closed.
    peer->slaveFd_ = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    peer->mainFd_ = master;
    peer->start();
    return peer;
}

void ScriptedPeer::start()
{
    ::pipe2(wakeFd_, O_CLOEXEC);
    // The pipe must exist before the thread starts, because run polls its read end.
    thread_ = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer()
{
    if (thread_.joinable()) {
        const char stop = 1;
        (void)::write(wakeFd_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {mainFd_, slaveFd_, wakeFd_[0], wakeFd_[1]})
        if (fd >= 0)
            ::close(fd);
}

std::vector<Frame13> ScriptedPeer::received() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, because the thread appends to the list while the test
    // reads it.
    return received_;
}

bool ScriptedPeer::waitRepliesWritten(int n, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return written_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return repliesWritten_ >= n; });
}

bool ScriptedPeer::waitReceived(int n, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return static_cast<int>(received_.size()) >= n; });
}

void ScriptedPeer::setResponder(Responder responder)
{
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void ScriptedPeer::run()
{
    // Per connection, the bytes of a frame not yet complete.
    std::map<int, std::vector<std::uint8_t>> connections;
    // The pty master is never accepted; registering it here lets the loop read it like a client
    // socket.
    if (isPty_)
        connections[mainFd_];
    for (;;) {
        // Slot 0 is always the wake pipe; the poll list is rebuilt on each pass because
        // connections come and go.
        std::vector<pollfd> polls{{wakeFd_[0], POLLIN, 0}};
        if (!isPty_)
            polls.push_back({mainFd_, POLLIN, 0});
        for (const auto& [fd, pending] : connections)
            polls.push_back({fd, POLLIN, 0});
        // A failed poll, such as one broken by a signal, is retried.
        if (::poll(polls.data(), polls.size(), -1) < 0)
            continue;
        if (polls[0].revents)
            break;
        for (std::size_t k = 1; k < polls.size(); ++k) {
            const int fd = polls[k].fd;
            if (!polls[k].revents)
                continue;
            if (!isPty_ && fd == mainFd_) {
                const int client = ::accept4(mainFd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0)
                    connections[client];
                continue;
            }
            std::uint8_t buffer[64];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // End of stream or an error closes a TCP client, but the pty master is kept because it
            // is the only line.
            if (n <= 0) {
                if (!isPty_) {
                    ::close(fd);
                    connections.erase(fd);
                }
                continue;
            }
            auto& pending = connections[fd];
            pending.insert(pending.end(), buffer, buffer + n);
            serve(fd, pending);
        }
    }
    // Client sockets are closed here; the listening socket or master is left for the destructor.
    for (const auto& [fd, pending] : connections)
        if (fd != mainFd_)
            ::close(fd);
}

void ScriptedPeer::serve(int fd, std::vector<std::uint8_t>& pending)
{
    // Frames are cut every 13 bytes with no check of their content; 20 pending bytes give one
    // frame and leave 7 for the next read.
    while (pending.size() >= 13) {
        Frame13 request;
        std::copy_n(pending.begin(), 13, request.begin());
        pending.erase(pending.begin(), pending.begin() + 13);
        answer(fd, request);
    }
}

void ScriptedPeer::answer(int fd, const Frame13& request)
{
    PeerReply reply;
    {
        std::lock_guard lock(mutex_);
        // The index is the frame count before this one, so the first frame is 0. The responder
        // runs under the lock, so setResponder takes effect only between frames.
        const int index = static_cast<int>(received_.size());
        received_.push_back(request);
        if (responder_)
            reply = responder_(request, index);
    }
    arrived_.notify_all();
    // A silent reply is logged as received but not counted in repliesWritten.
    if (reply.bytes.empty())
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    std::size_t from = 0;
    auto cuts = reply.cuts;
    // The full length is added as a final cut so the tail gets written; cuts that do not advance,
    // or that pass the end, are skipped. With 13 bytes and cuts {5}, bytes 0 to 4 go out, then
    // gapMs passes, then bytes 5 to 12 go out.
    cuts.push_back(reply.bytes.size());
    for (std::size_t cut : cuts) {
        if (cut <= from || cut > reply.bytes.size())
            continue;
        if (from > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.gapMs));
        (void)::write(fd, reply.bytes.data() + from, cut - from);
        from = cut;
    }
    {
        std::lock_guard lock(mutex_);
        // The count is raised under the lock so that waitRepliesWritten's predicate sees it.
        ++repliesWritten_;
    }
    written_.notify_all();
}

} // namespace testing_support
