#include "platform/system/SharedMillisecond.h"

#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr std::size_t kBytes = sizeof(std::int64_t);

// Holds the exclusive lock on an open file for its lifetime.
class FileLock {
public:
    explicit FileLock(int fd) : m_fd(fd)
    {
        int result = 0;
        do
            result = ::flock(m_fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        m_locked = result == 0;
    }
    ~FileLock()
    {
        if (m_locked)
            ::flock(m_fd, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

// The file holds the number as eight bytes, least significant first; a shorter file holds none.
qint64 readLast(int fd)
{
    unsigned char bytes[kBytes] = {};
    if (::pread(fd, bytes, kBytes, 0) != static_cast<ssize_t>(kBytes))
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kBytes; ++i)
        value |= std::uint64_t(bytes[i]) << (8 * i);
    return static_cast<qint64>(value);
}

void writeLast(int fd, qint64 last)
{
    unsigned char bytes[kBytes];
    for (std::size_t i = 0; i < kBytes; ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(last) >> (8 * i));
    // A failed write leaves the number before it: the next process then waits for less, as a
    // process without the file does.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, bytes, kBytes, 0);
}

}  // namespace

SharedMillisecond::SharedMillisecond(const QString& path)
{
    if (path.isEmpty())
        return;
    // Read and write for everyone the umask allows: every user who runs the program from one
    // folder shares the file.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

SharedMillisecond::~SharedMillisecond()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 SharedMillisecond::take(const Choose& choose)
{
    if (m_fd < 0)
        return choose(0);
    const FileLock lock(m_fd);
    if (!lock.locked())
        return choose(0);
    const qint64 taken = choose(readLast(m_fd));
    writeLast(m_fd, taken);
    return taken;
}

}  // namespace sys
