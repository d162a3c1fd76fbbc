#include "engine/export/ReplacingFile.h"

#include "platform/component/ComError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

const QString kSource = QStringLiteral("ReplacingFile");
constexpr qsizetype kWriteSize = 1 << 20;
// What a temporary file's name holds after "." and its target's name: a mark of the program's
// own and six letters or digits, so that no user's file nor another tool's is taken for one.
const QString kMark = QStringLiteral(".tarnwell-");
constexpr qsizetype kUniqueLetters = 6;
// How often a temporary file is made again when its name is taken, or another process's clearing
// took it before it was locked; that takes a clearing at the very moment of each making.
constexpr int kMakeTries = 8;

// Whether two descriptions are of one file.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a name is one of target's temporary files: the prefix ("." target and the mark) and
// six letters or digits.
bool IsTemporaryOf(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + kUniqueLetters || !name.startsWith(prefix))
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](QChar c) {
        return c.unicode() < 0x80 && std::isalnum(static_cast<unsigned char>(c.unicode()));
    });
}

// Letters and digits for a temporary file's name, drawn afresh for each.
QByteArray UniqueLetters()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray letters(kUniqueLetters, Qt::Uninitialized);
    for (char& letter : letters)
        letter = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
    return letters;
}

}  // namespace

ReplacingFile::ReplacingFile(const QString& strTarget) : m_target(strTarget)
{
    // The system reads a path as ending at a NUL: the file written would not be the one named.
    if (strTarget.contains(QChar(u'\0')))
        Raise(ENOENT);
    RemoveLeftOvers(strTarget);
    const QFileInfo target(strTarget);
    const QByteArray stem = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + kMark);
    for (int tries = 1; !MakeTemporary(stem); ++tries) {
        if (tries == kMakeTries)
            Raise(EEXIST);
    }
    m_pending.reserve(kWriteSize);
}

bool ReplacingFile::MakeTemporary(const QByteArray& stem)
{
    m_temporary = stem + UniqueLetters();
    // Made with the mode any new file gets (the process's mask and the folder's default ACL
    // applied by the system), which the target keeps once renamed. Closed on exec: a program
    // started meanwhile would hold the lock, and a dead writer's file would look alive.
    m_fd = ::open(m_temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear();
        if (error == EEXIST)
            return false;
        Raise(error);
    }
    // The lock is what tells a file being written from one left behind. A clearing that looked
    // at the file before it was locked may have removed it: it is then made anew.
    struct stat held {};
    struct stat named {};
    if (::flock(m_fd, LOCK_EX) == 0 && ::fstat(m_fd, &held) == 0 && ::stat(m_temporary.constData(), &named) == 0
        && SameFile(held, named))
        return true;
    ::close(m_fd);
    m_fd = -1;
    m_temporary.clear();
    return false;
}

void ReplacingFile::RemoveLeftOvers(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    const QString prefix = QLatin1Char('.') + info.fileName() + kMark;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsTemporaryOf(name, prefix))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A file whose writer lives is locked by it; one nobody locks was left by a writer that
        // died before it could remove it.
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0
            && SameFile(held, named))
            ::unlink(path.constData());
        ::close(fd);
    }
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
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            m_pending.clear();
            Raise(error);
        }
        data += written;
        left -= written;
    }
    m_pending.clear();
}

void ReplacingFile::Complete()
{
    if (m_fd < 0)
        throw com::ComError(com::errors::ObjectClosed, kSource);
    if (m_completed)
        return;
    Flush();
    if (::fsync(m_fd) != 0)
        Raise(errno);
    m_completed = true;
}

void ReplacingFile::Commit()
{
    Complete();
    // The file stays open, and locked, until it stands in place: no clearing takes it before.
    if (::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        Discard();
        Raise(error);
    }
    m_temporary.clear();
    // What was written is durable already: a failing close loses nothing.
    ::close(std::exchange(m_fd, -1));
}

void ReplacingFile::Discard() noexcept
{
    // Removed while still locked, so that no clearing meanwhile takes a file of the same name.
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_pending.clear();
    m_completed = false;
}

}  // namespace engine
