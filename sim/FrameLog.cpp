// The frame log: memory and file.
#include "FrameLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace sim {

// Append mode lets successive runs share one file; markStart separates them.
FrameLog::FrameLog(const std::string& path) : file_(std::fopen(path.c_str(), "a"))
{
    if (!file_)
        throw std::runtime_error("cannot open the log file " + path + ": " + std::strerror(errno));
}

FrameLog::~FrameLog()
{
    if (file_)
        std::fclose(file_);
}

std::string FrameLog::format(const LogEntry& e)
{
    std::string line = e.endpoint + " rx " + hexText(e.received) + " tx ";
    // A dropped connection prints "drop" whatever the reply holds; an empty reply prints "-".
    line += e.dropped ? "drop" : e.reply.empty() ? "-" : hexText(e.reply);
    return line;
}

// The file line and the memory entry are written under one lock, so both keep the same order
// across transport threads. The flush makes each line visible at once, even if the process is then
// terminated.
void FrameLog::add(LogEntry entry)
{
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fprintf(file_, "%s\n", format(entry).c_str());
        std::fflush(file_);
    }
    entries_.push_back(std::move(entry));
}

void FrameLog::markStart(const std::string& processors)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "";
    // If localtime_r fails, the stamp stays empty and the line still gets written.
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fprintf(file_, "start %s %s\n", stamp, processors.c_str());
        std::fflush(file_);
    }
}

// Returns a copy, so callers read it after the lock is released while transports keep adding.
std::vector<LogEntry> FrameLog::entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<Frame> FrameLog::received() const
{
    std::lock_guard lock(mutex_);
    std::vector<Frame> frames;
    frames.reserve(entries_.size());
    for (const auto& e : entries_)
        frames.push_back(e.received);
    return frames;
}

std::size_t FrameLog::size() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

// Empties memory only; lines already in the file stay.
void FrameLog::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace sim
