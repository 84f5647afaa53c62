// The worker thread of a transport: runs a loop until stopped, and lets the
// loop wait on its file descriptors or sleep while staying stoppable.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <poll.h>
#include <thread>
#include <vector>

namespace sim {

class IoThread {
public:
    IoThread();
    ~IoThread();
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    // Runs loop() repeatedly on a new thread until stop().
    void start(std::function<void()> loop);
    void stop();
    bool stopping() const { return stopping_; }

    // poll() on the given descriptors plus the stop signal; returns false when
    // stopped. A negative timeout waits without limit.
    bool wait(std::vector<pollfd>& fds, int timeoutMs = -1);
    // Sleeps, or returns false early when stopped.
    bool sleep(std::chrono::microseconds duration);

private:
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Writes all bytes to a non-blocking descriptor; false on an error or when
// the peer takes nothing for a second.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count);

} // namespace sim
