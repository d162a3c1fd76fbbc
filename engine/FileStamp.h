#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace engine {

// What tells one state of a file from a later one: the file it is (device and inode), its size
// and the time it was last written, to the nanosecond. A file appended to, written anew in place
// or replaced by another under its name has another stamp.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    // The stamp of the file at the path now; nothing when the path names no file that can be read.
    static std::optional<FileStamp> Of(const QString& path);

    bool operator==(const FileStamp&) const = default;
};

}  // namespace engine
