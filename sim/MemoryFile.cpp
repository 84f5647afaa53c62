// Memory files: a bounded read of a regular file, and the checked atomic write.
#include "MemoryFile.h"

#include "link/RegularFile.h"

#include <QFile>
#include <stdexcept>

namespace sim {

// Returns nothing only when the path does not exist; any existing path must open as a regular file
// and hold exactly 65536 bytes, or a std::runtime_error names the reason.
std::optional<Memory> readMemoryFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.exists())
        return std::nullopt;
    if (!devlink::OpenRegularFile(file))
        throw std::runtime_error("cannot read the memory file " + path + ": not a readable regular file");
    Memory memory;
    // One byte more than a memory, so that a longer file shows as such.
    const QByteArray bytes = file.read(qint64(memory.size()) + 1);
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("cannot read the memory file " + path + ": " +
                                 file.errorString().toStdString());
    // Because one byte more than a memory was asked for, a file of 65537 bytes or more comes back
    // 65537 bytes long and is reported as "more than 65536", while a short file reports its real
    // length, such as 100.
    if (bytes.size() != qsizetype(memory.size()))
        throw std::runtime_error("the memory file " + path + " holds " +
                                 (bytes.size() > qsizetype(memory.size()) ? std::string("more than 65536")
                                                                          : std::to_string(bytes.size())) +
                                 " bytes, not 65536: give a memory file of the simulator, or a new path");
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    return memory;
}

void writeMemoryFile(const std::string& path, const Memory& memory)
{
    // The memory array's bytes are viewed as chars and handed whole to the same checked replace
    // that every other simulator file goes through.
    writeFileWhole(path, QByteArray(reinterpret_cast<const char*>(memory.data()), qsizetype(memory.size())));
}

void writeFileWhole(const std::string& path, const QByteArray& bytes)
{
    // A false result from the replace becomes an exception naming the path.
    if (!devlink::ReplaceFileWhole(QString::fromStdString(path), bytes))
        throw std::runtime_error("cannot write " + path);
}

} // namespace sim
