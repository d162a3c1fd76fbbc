/*
 * Builds a FileStamp from a single stat call, taking the modification time from st_mtim to the
 * nanosecond.
 */
#include "engine/FileStamp.h"

#include <QFile>
#include <sys/stat.h>

namespace engine {

std::optional<FileStamp> FileStamp::Of(const QString& path)
{
    struct stat status {};
    // Any failure of stat, such as a missing path, gives nothing.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = std::uint64_t(status.st_dev);
    stamp.inode = std::uint64_t(status.st_ino);
    stamp.size = std::uint64_t(status.st_size);
    stamp.modifiedSeconds = std::int64_t(status.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = std::int64_t(status.st_mtim.tv_nsec);
    return stamp;
}

}  // namespace engine
