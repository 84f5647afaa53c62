// A processor's memory kept in a file between runs, and the checked atomic
// write that every file the simulator writes goes through.
#pragma once

#include "Processor.h"

#include <optional>
#include <string>

class QByteArray;

namespace sim {

// The memory kept in `path`, or nothing when there is no such file. Throws
// std::runtime_error for a file that is not a regular file, cannot be read or
// does not hold exactly 65536 bytes: such a file is never taken, nor written over.
std::optional<Memory> readMemoryFile(const std::string& path);

// Writes `memory` to `path`: a temporary file renamed over it, so a failed
// write leaves the old file whole. Throws std::runtime_error on failure.
void writeMemoryFile(const std::string& path, const Memory& memory);

// Replaces `path` with `bytes` the same way; every write and the flush are
// checked before the rename. Throws std::runtime_error on failure.
void writeFileWhole(const std::string& path, const QByteArray& bytes);

} // namespace sim
