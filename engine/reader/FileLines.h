#pragma once

#include "engine/reader/FileStamp.h"
#include "engine/text/Utf16Stream.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The lines of an open flat file, read in large blocks, each handed on as its bytes without its
// line break. The first block settles the file's encoding by its byte-order mark and loses the
// mark: a UTF-8 mark is no data, and a file that starts with a UTF-16 mark (either byte order)
// is turned into UTF-8 as it is read. The file's stamp is taken just before it is opened, so a
// change after that is told. Its failures are raised as the reader's, whose file it reads.
class FileLines {
public:
    // How many bytes of the file are read at a time.
    static constexpr std::size_t ReadBlockBytes = std::size_t(1) << 20;
    // How many bytes past a line's end may be read, of no meaning: a short field near the end is
    // then copied as a block of a fixed size, like those before it.
    static constexpr std::size_t ReadablePastLine = 16;

    // Whether a regular file is found at the name: the system reads a path as ending at a NUL,
    // so a name that holds one names no file.
    static bool Exists(const QString& fileName);

    // Opens the file from its start, after taking its stamp; raises the open's failure (the file
    // not found, or no access to it) when it cannot be opened.
    void Open(const QString& fileName);
    bool IsOpen() const { return m_stream != nullptr; }
    void Close() { m_stream.reset(); }
    // The next line's bytes without its line break; false at the end of the file. The bytes last
    // until the next line is asked for, and ReadablePastLine bytes after them may be read. A line
    // whole in the block, as most are, is taken here, inlined where the lines are read.
    bool Next(std::string_view& bytes)
    {
        if (m_straddling.empty()) [[likely]] {
            const char* const begin = m_block + m_blockAt;
            if (const auto* const end = static_cast<const char*>(std::memchr(begin, '\n', m_blockEnd - m_blockAt))) {
                const std::size_t length = std::size_t(end - begin);
                m_blockAt += length + 1;
                bytes = std::string_view(begin, length);
                return true;
            }
        }
        return NextAcrossBlocks(bytes);
    }
    // Whether the line of that number of a UTF-16 file held a surrogate without its pair. Asked of
    // the lines in their order, as the decoder forgets the lines before.
    bool HadUndecodable(std::int32_t lineNumber) { return m_utf16 && m_utf16->HadUndecodable(lineNumber); }
    // The size of the open file, 0 when it is not known.
    std::uint64_t Size() const { return m_fileBytes; }
    // How many bytes of the open file the lines read so far took. A UTF-16 file counts its bytes
    // read from the disk, the lines of its last block among them.
    std::uint64_t BytesTaken() const;
    // Whether the file of that name is no longer what the file was when it was opened (appended
    // to, written anew or replaced, or gone).
    bool ChangedSinceOpened(const QString& fileName) const;

private:
    // Next of a line that the block does not hold whole, or of the line after one that it did not.
    bool NextAcrossBlocks(std::string_view& bytes);
    // Reads the file's next block into m_read, and makes it the block lines are taken from, in
    // UTF-8 when the file is UTF-16.
    void ReadBlock();

    std::unique_ptr<std::ifstream> m_stream;
    // The file's bytes, a block at a time, then ReadablePastLine bytes: left as they are made, as
    // every byte is read over before it is looked at, but for those just past the block's bytes,
    // which are cleared.
    std::unique_ptr<char[]> m_read;
    const char* m_block = nullptr;  // the block lines are taken from: m_read, or m_utf8
    std::size_t m_blockAt = 0;
    std::size_t m_blockEnd = 0;
    bool m_blockLast = false;             // the block holds the end of the file
    // A line begun in one block and ended in the next, then ReadablePastLine bytes cleared.
    std::string m_straddling;
    bool m_started = false;               // the first block has been read
    std::optional<FileStamp> m_openedAs;  // the file's stamp taken just before it was opened
    std::uint64_t m_fileBytes = 0;        // the size of the open file
    std::uint64_t m_bytesFetched = 0;     // read from it so far
    std::optional<Utf16Stream> m_utf16;   // the decoder of a UTF-16 file
    std::vector<char> m_utf8;             // a UTF-16 file's block in UTF-8, then ReadablePastLine bytes
};

}  // namespace engine
