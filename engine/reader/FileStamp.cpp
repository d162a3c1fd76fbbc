#include "engine/reader/FileStamp.h"

#include <QFile>
#include <chrono>
#include <ctime>
#include <sys/stat.h>
#include <thread>

namespace engine {

namespace {

// The longest wait for the clock to pass a change time: a tick of the coarsest kernel clock is
// 10 ms. A time further ahead (a file server's clock ahead of ours) is not waited out.
constexpr std::chrono::milliseconds kMostSettling{25};
constexpr std::chrono::milliseconds kSettlingPause{1};

// Whether the clock that stamps file times has passed the time: the kernel stamps a change by
// its coarse real-time clock, or finer, never coarser.
bool ClockPassed(std::int64_t seconds, std::int64_t nanoseconds)
{
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return true;
    return now.tv_sec > seconds || (now.tv_sec == seconds && now.tv_nsec > nanoseconds);
}

}  // namespace

std::optional<FileStamp> FileStamp::Of(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = std::uint64_t(status.st_dev);
    stamp.inode = std::uint64_t(status.st_ino);
    stamp.size = std::uint64_t(status.st_size);
    stamp.modifiedSeconds = std::int64_t(status.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = std::int64_t(status.st_mtim.tv_nsec);
    stamp.changedSeconds = std::int64_t(status.st_ctim.tv_sec);
    stamp.changedNanoseconds = std::int64_t(status.st_ctim.tv_nsec);
    return stamp;
}

std::optional<FileStamp> FileStamp::Settled(const QString& path)
{
    const std::optional<FileStamp> stamp = Of(path);
    if (!stamp)
        return stamp;
    const auto deadline = std::chrono::steady_clock::now() + kMostSettling;
    while (!ClockPassed(stamp->changedSeconds, stamp->changedNanoseconds)
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kSettlingPause);
    return stamp;
}

}  // namespace engine
