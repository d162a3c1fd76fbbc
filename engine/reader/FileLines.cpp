/*
 * Reads a flat file's lines in blocks from a stream into a buffer that is reused, handing on each
 * line as a view without its '\n'. Open resets all block state and leaves the block empty. Next
 * then takes lines that lie whole in a block, and NextAcrossBlocks joins a line split between
 * blocks in m_straddling, calling ReadBlock for more. ReadBlock drops a byte-order mark from the
 * first block and turns a UTF-16 block into UTF-8 in m_utf8, then clears ReadablePastLine bytes
 * after it. BytesTaken and ChangedSinceOpened report progress and whether the file differs from
 * the stamp Open took.
 */
#include "engine/reader/FileLines.h"

#include "platform/component/ComError.h"

#include <QFile>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// The reader's failures name the reader, whose file this is.
const QString kClassName = QStringLiteral("CFileReader");

// exists with an error_code gives false when it cannot check the path, so such a path is reported
// as not found too.
com::ComError OpenFailure(const QString& fileName)
{
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
    if (!std::filesystem::exists(path, error))
        return com::ComError(com::errors::FileNotFound, kClassName);
    return com::ComError(75, kClassName, QStringLiteral("Path/File access error"));
}

}  // namespace

bool FileLines::Exists(const QString& fileName)
{
    if (fileName.contains(QChar(u'\0')))
        return false;
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
    // With an error_code, a status that cannot be read gives false rather than throwing; a
    // directory or device gives false as well.
    return std::filesystem::is_regular_file(path, error);
}

void FileLines::Open(const QString& fileName)
{
    // Taken first: a change between it and the open tells too.
    m_openedAs = FileStamp::Settled(fileName);
    auto stream = std::make_unique<std::ifstream>();
    stream->open(QFile::encodeName(fileName).toStdString(), std::ios::in | std::ios::binary);
    // The open alone does not prove a regular file, so Exists is asked too; either failure raises
    // OpenFailure.
    if (!stream->is_open() || !Exists(fileName))
        throw OpenFailure(fileName);
    // The stream is replaced only once both checks pass.
    m_stream = std::move(stream);
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(QFile::encodeName(fileName).toStdString(), sizeUnknown);
    // A size that cannot be read is kept as 0, which Size reports as not known.
    m_fileBytes = sizeUnknown ? 0 : std::uint64_t(size);
    m_bytesFetched = 0;
    // The buffer is made once and reused by later Opens of the same object.
    if (!m_read)
        m_read = std::make_unique_for_overwrite<char[]>(ReadBlockBytes + ReadablePastLine);
    m_block = m_read.get();
    // With m_blockAt equal to m_blockEnd and m_blockLast false, the first Next finds no break and
    // NextAcrossBlocks reads the first block.
    m_blockAt = m_blockEnd = 0;
    m_blockLast = false;
    m_straddling.clear();
    m_started = false;
    // m_started is false again, so the next file's first block settles its own encoding.
    m_utf16.reset();
}

bool FileLines::NextAcrossBlocks(std::string_view& bytes)
{
    // A line that straddled last time is still held here, which is why this call came; emptied, it
    // gathers a new line.
    m_straddling.clear();
    // The line kept apart, followed by the bytes it may be read past into.
    const auto straddling = [&] {
        const std::size_t size = m_straddling.size();
        m_straddling.append(ReadablePastLine, '\0');
        bytes = std::string_view(m_straddling.data(), size);
    };
    for (;;) {
        const char* const begin = m_block + m_blockAt;
        const std::size_t left = m_blockEnd - m_blockAt;
        if (const auto* const end = static_cast<const char*>(std::memchr(begin, '\n', left))) {
            const std::size_t length = std::size_t(end - begin);
            m_blockAt += length + 1;
            if (m_straddling.empty()) {
                bytes = std::string_view(begin, length);
                return true;
            }
            m_straddling.append(begin, length);
            straddling();
            return true;
        }
        // With a block ending "ab" and the next starting "cd\n", "ab" is kept here and "abcd" is
        // handed on.
        m_straddling.append(begin, left);
        m_blockAt = m_blockEnd = 0;
        // A last line without a line break is a line too; an empty remainder is none.
        if (m_blockLast) {
            straddling();
            // A file that ends with '\n' leaves nothing here, so no empty last line is given, and
            // every later call also returns false.
            return !bytes.empty();
        }
        ReadBlock();
    }
}

void FileLines::ReadBlock()
{
    m_stream->read(m_read.get(), static_cast<std::streamsize>(ReadBlockBytes));
    // A short read at the end of the file sets eof and fail but not bad, so only a device failure
    // raises.
    if (m_stream->bad())
        throw com::ComError(57, kClassName, QStringLiteral("Device I/O error"));
    std::string_view bytes(m_read.get(), static_cast<std::size_t>(m_stream->gcount()));
    m_bytesFetched += bytes.size();
    // A file of exactly ReadBlockBytes fills its first block; the next read gets 0 bytes and marks
    // the end.
    m_blockLast = bytes.size() < ReadBlockBytes;
    if (!m_started) {
        m_started = true;
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
            // Whether the file starts FE FF is passed on.
            m_utf16.emplace(bytes.front() == '\xFE');
            bytes.remove_prefix(2);
        }
    }
    m_block = m_read.get();
    // gcount counts a dropped mark too, and it is at most ReadBlockBytes, so the clearing stays
    // inside m_read.
    char* past = m_read.get() + m_stream->gcount();
    if (m_utf16) {
        m_utf16->Convert(bytes, m_blockLast, m_utf8);
        const std::size_t size = m_utf8.size();
        m_utf8.resize(size + ReadablePastLine);
        m_block = m_utf8.data();
        bytes = std::string_view(m_utf8.data(), size);
        past = m_utf8.data() + size;
    }
    // The last line of the block may be read past its end into these.
    std::memset(past, 0, ReadablePastLine);
    // After a UTF-8 mark, bytes begins 3 bytes into m_read, so lines start at 3.
    m_blockAt = std::size_t(bytes.data() - m_block);
    m_blockEnd = m_blockAt + bytes.size();
}

bool FileLines::ChangedSinceOpened(const QString& fileName) const
{
    const std::optional<FileStamp> now = FileStamp::Of(fileName);
    // A stamp missing at the open or now counts as a change.
    return !m_openedAs || !now || *now != *m_openedAs;
}

std::uint64_t FileLines::BytesTaken() const
{
    // A UTF-16 file's block holds its text in UTF-8, whose bytes are not the file's.
    return m_utf16 ? m_bytesFetched : m_bytesFetched - (m_blockEnd - m_blockAt);
}

}  // namespace engine
