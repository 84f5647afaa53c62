// Stoppable worker thread and write helper of the transports.
#include "IoThread.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

// The descriptor is non-blocking, so the write in stop() never blocks.
IoThread::IoThread() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (wakeFd_ < 0)
        throw std::runtime_error("cannot create an event descriptor");
}

IoThread::~IoThread()
{
    stop();
    close(wakeFd_);
}

// stopping_ is checked only between calls, so loop() must return promptly; wait() and sleep()
// return as soon as stop() is called.
void IoThread::start(std::function<void()> loop)
{
    thread_ = std::thread([this, loop = std::move(loop)] {
        while (!stopping_)
            loop();
    });
}

// The eventfd counter is never read back, so it stays readable: a poll in progress returns, and so
// does every later wait(). Joining is skipped when the worker thread stops itself, because a
// thread cannot join itself.
void IoThread::stop()
{
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = write(wakeFd_, &one, sizeof one);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool IoThread::wait(std::vector<pollfd>& fds, int timeoutMs)
{
    // The wake descriptor is appended for the poll and removed again, so the caller's entries keep
    // their positions and their revents.
    fds.push_back({wakeFd_, POLLIN, 0});
    int n;
    do {
        n = poll(fds.data(), fds.size(), timeoutMs);
    } while (n < 0 && errno == EINTR && !stopping_);
    fds.pop_back();
    return !stopping_;
}

// Polls for whole milliseconds, rounded down, then loops on the remainder. With 3.5 ms left it
// polls 3 ms, then sleeps the last 0.5 ms with sleep_for.
bool IoThread::sleep(std::chrono::microseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now());
        if (stopping_)
            return false;
        if (left.count() <= 0)
            return true;
        if (left < std::chrono::milliseconds(2)) {
            std::this_thread::sleep_for(left); // poll() cannot wait less than a millisecond
            continue;
        }
        std::vector<pollfd> none;
        wait(none, static_cast<int>(left.count() / 1000));
    }
}

// Sockets get send with MSG_NOSIGNAL, so a closed peer gives an error rather than SIGPIPE; other
// descriptors such as a pty get write. Partial writes advance through the buffer.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count)
{
    struct stat st {};
    const bool socket = fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
    while (count > 0) {
        const ssize_t n = socket ? send(fd, bytes, count, MSG_NOSIGNAL) : write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // A peer that reads nothing for a second is not waited for longer.
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0)
                return false;
            continue;
        }
        // A zero-byte write counts as failure, so the loop cannot spin.
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace sim
