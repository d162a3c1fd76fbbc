#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace engine {

// What tells one state of a file from a later one: the file it is (device and inode), its size,
// the time it was last written and the time its inode last changed, each to the nanosecond. A
// file appended to, written anew in place or replaced by another under its name has another
// stamp, even when its time of writing is put back afterwards: no call of a program sets the
// change time, which every write and every setting of the other times moves to the present.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    // The stamp of the file at the path now; nothing when the path names no file that can be read.
    static std::optional<FileStamp> Of(const QString& path);
    // The stamp of the file at the path, taken once the clock the file system stamps its times by
    // has passed the file's change time (a few milliseconds at most), so that a change made after
    // it cannot stamp the same time: a file changed a moment before, within one tick of a coarse
    // clock, would otherwise be changed again unseen within that tick. Nothing as Of.
    static std::optional<FileStamp> Settled(const QString& path);

    bool operator==(const FileStamp&) const = default;
};

}  // namespace engine
