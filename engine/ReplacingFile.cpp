/*
 * Writes a file under a hidden temporary name beside its target, then puts it in the target's
 * place. Bytes gather in m_pending and go out a megabyte at a time. Commit flushes, fsyncs, closes
 * and renames the file over the target. Discard, which the destructor also runs, closes the
 * descriptor and unlinks the temporary file while m_temporary still names it. Raise maps each
 * errno to one of the run time's file errors.
 */
#include "engine/ReplacingFile.h"

#include "platform/component/ComError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

const QString kSource = QStringLiteral("ReplacingFile");
constexpr qsizetype kWriteSize = 1 << 20;

// The mode a file created by the program gets: read and write as the process's mask allows.
mode_t NewFileMode()
{
    // The mask can only be read by setting it, so it is set to 0 and put back at once; a mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

ReplacingFile::ReplacingFile(const QString& strTarget) : m_target(strTarget)
{
    // The system reads a path as ending at a NUL: the file written would not be the one named.
    if (strTarget.contains(QChar(u'\0')))
        Raise(ENOENT);
    const QFileInfo target(strTarget);
    // For /data/report.txt this is /data/.report.txt.XXXXXX, whose six X's mkstemp replaces;
    // mkstemp creates the file with mode 0600, hence the fchmod after it.
    m_temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    m_fd = ::mkstemp(m_temporary.data());
    if (m_fd < 0)
        Raise(errno);
    if (::fchmod(m_fd, NewFileMode()) != 0) {
        // errno is kept before Discard, whose close and unlink can overwrite it.
        const int error = errno;
        Discard();
        Raise(error);
    }
    m_pending.reserve(kWriteSize);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

void ReplacingFile::Raise(int error) const
{
    using namespace com::errors;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: throw com::ComError(DiskFull, kSource);
    case EACCES:
    case EPERM:
    case EROFS: throw com::ComError(PermissionDenied, kSource);
    case ENOENT:
    case ENOTDIR: throw com::ComError(PathNotFound, kSource);
    default: throw com::ComError(PathFileAccess, kSource);
    }
}

void ReplacingFile::Write(QByteArrayView bytes)
{
    if (m_fd < 0)
        throw com::ComError(com::errors::ObjectClosed, kSource);
    m_pending.append(bytes);
    if (m_pending.size() >= kWriteSize)
        Flush();
}

void ReplacingFile::Flush()
{
    const char* data = m_pending.constData();
    qsizetype left = m_pending.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a write
    // interrupted by a signal is tried again.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            // The held bytes are dropped before raising, so a later Flush does not send them a
            // second time.
            m_pending.clear();
            Raise(error);
        }
        data += written;
        left -= written;
    }
    m_pending.clear();
}

void ReplacingFile::Commit()
{
    if (m_fd < 0)
        throw com::ComError(com::errors::ObjectClosed, kSource);
    Flush();
    if (::fsync(m_fd) != 0)
        Raise(errno);
    const int fd = m_fd;
    // The descriptor is marked closed before close, so Discard never closes it a second time, even
    // when close fails.
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(m_temporary.constData());
        Raise(error);
    }
    if (::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        ::unlink(m_temporary.constData());
        Raise(error);
    }
    // With the name cleared, the destructor's Discard leaves the renamed file in place.
    m_temporary.clear();
}

void ReplacingFile::Discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    m_pending.clear();
}

}  // namespace engine
