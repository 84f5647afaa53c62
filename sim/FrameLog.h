// The log of every frame a simulator received and what it sent back, kept in
// memory for tests and, when a path is given, appended to a file line by line.
// Thread-safe: transports write from their threads while tests read.
#pragma once

#include "Frame.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct LogEntry {
    std::string endpoint; // "127.0.0.2:1001" or the pty link path
    Frame received{};
    std::vector<std::uint8_t> reply; // empty: no reply
    bool dropped = false;            // the connection was closed instead
};

class FrameLog {
public:
    FrameLog() = default;
    explicit FrameLog(const std::string& path); // throws std::runtime_error
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void add(LogEntry entry);
    // Writes "start YYYY-MM-DD HH:MM:SS " and `processors` to the file (not
    // an entry), so that the runs appended to one file can be told apart.
    void markStart(const std::string& processors);
    std::vector<LogEntry> entries() const;
    std::vector<Frame> received() const;
    std::size_t size() const;
    void clear();

    // One line per entry: "endpoint rx F0 46 ... tx F0 46 ..." ("tx -" when
    // nothing was sent, "drop" when the connection was closed).
    static std::string format(const LogEntry& entry);

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::FILE* file_ = nullptr;
};

} // namespace sim
