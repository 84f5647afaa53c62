// The open that never waits for a writer, and the write that never replaces a
// file with less than it was given.
#include "link/RegularFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devlink {

namespace {

// Every byte written so far is on the disk. A file system that cannot sync
// this file (EINVAL) has nothing to lose by it.
bool SyncedToDisk(const QSaveFile& file)
{
    return ::fsync(file.handle()) == 0 || errno == EINVAL;
}

} // namespace

bool OpenRegularFile(QFile& file)
{
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Qt 6.4's commit() renames the temporary file over the target even when
    // flushing its buffer failed (a full disk, a file-size limit), which would
    // leave the target empty or cut short. So the write, the flush and the
    // sync are each checked here, before the commit is allowed to rename.
    const bool written = file.write(bytes) == bytes.size() && file.flush() &&
                         file.error() == QFileDevice::NoError && SyncedToDisk(file);
    if (!written) {
        file.cancelWriting(); // the temporary file goes when `file` does
        return false;
    }
    return file.commit();
}

} // namespace devlink
