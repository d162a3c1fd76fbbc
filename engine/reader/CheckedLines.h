#pragma once

#include "engine/text/Utf8Text.h"
#include "platform/system/CharacterText.h"
#include "platform/system/Contract.h"
#include "platform/system/NumericText.h"
#include "platform/system/SegmentedArray.h"
#include "platform/system/ShortCopy.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

// The lines of a file that passed the reader's checks, as it prepared them: each line's number
// and one value per element, none for a skipped element, each value kept as UTF-8. The values are
// packed one after another in large blocks, so a file of a million lines costs a few allocations,
// not one a field.
//
// A value read (Utf8Value, LineValues) views the block its line is kept in: it is valid until the
// lines are Reset, which frees the blocks, and never after. A checked build counts the Resets and
// tells a view read after one.
class CheckedLines {
public:
    // The longest value a line keeps, in characters (code points), as every length of a value is
    // counted (a value is never longer than its element's 16-bit length).
    static constexpr std::size_t kMaxValueLength = 0xFFFE;

    // What the reader's checks read of a value, kept beside its text so that it is not read
    // again: the day a date of the usual form names (basApplication::UsualImportedDay), or the
    // digits of a plain number (sys::NumericText::readPlainDecimal), exactly.
    struct ReadValue {
        enum class Kind : std::uint8_t { None = 0, Number = 1, Day = 2 };
        Kind kind = Kind::None;
        std::int64_t day = 0;      // Day: days from 1970-01-01
        std::uint64_t number = 0;  // Number: its digits, and its scale in the top byte

        void SetNumber(const sys::NumericText::PlainDecimal& plain)
        {
            kind = Kind::Number;
            number = plain.digits | std::uint64_t(plain.scale) << kScaleShift;
        }
        static sys::NumericText::PlainDecimal NumberOf(std::uint64_t packed)
        {
            return {packed & ((std::uint64_t(1) << kScaleShift) - 1), int(packed >> kScaleShift)};
        }
        // At most 15 digits take fewer bits than these.
        static constexpr int kScaleShift = 56;
    };
    // One value as kept: its UTF-8 bytes, whether they are plain ASCII (a byte a character), and
    // what kind of value the checks read of it, kept just after the bytes.
    struct Utf8Value {
        std::string_view bytes;
        bool ascii = false;
        ReadValue::Kind read = ReadValue::Kind::None;
        // The lines it was read of, and their Resets then.
        TARNWELL_IF_CHECKED(const CheckedLines* lines = nullptr; std::uint64_t generation = 0;)

        // What the checks read: the day of a Day, the number of a Number. Only a value that keeps
        // one has it: no bytes follow any other value's.
        std::int64_t Day() const
        {
            TARNWELL_EXPECTS(read == ReadValue::Kind::Day);
            return ReadAfter<std::int64_t>();
        }
        sys::NumericText::PlainDecimal Number() const
        {
            TARNWELL_EXPECTS(read == ReadValue::Kind::Number);
            return ReadValue::NumberOf(ReadAfter<std::uint64_t>());
        }

        // The value's characters.
        QString Text() const;
        // How many characters (code points) the value holds, counted on its bytes.
        std::size_t Characters() const;

    private:
        template <typename T>
        T ReadAfter() const
        {
            TARNWELL_EXPECTS(lines == nullptr || lines->m_generation == generation);
            T read;
            std::memcpy(&read, bytes.data() + bytes.size(), sizeof read);
            return read;
        }
    };
    // A value handed to Append: none (a skipped element), characters, or the bytes of a text known
    // to be plain ASCII, which are kept as they are.
    class Given {
    public:
        Given() = default;
        Given(QStringView characters)
            : m_data(characters.utf16()), m_size(std::size_t(characters.size())), m_kind(Kind::Characters)
        {
        }
        static Given Ascii(std::string_view bytes)
        {
            Given given;
            given.m_data = bytes.data();
            given.m_size = bytes.size();
            given.m_kind = Kind::Ascii;
            return given;
        }

        bool IsNone() const { return m_kind == Kind::None; }
        bool IsAscii() const { return m_kind == Kind::Ascii; }
        // The units of the value: bytes of an ASCII value, UTF-16 units of characters.
        std::size_t Size() const { return m_size; }
        // The most bytes the value takes as UTF-8: an ASCII value its size, characters
        // utf8::MaxEncodedBytes of their units.
        std::size_t MostBytes() const
        {
            return IsAscii() ? m_size : std::size_t(utf8::MaxEncodedBytes(qsizetype(m_size)));
        }
        std::string_view Bytes() const { return {static_cast<const char*>(m_data), m_size}; }
        QStringView Characters() const { return {static_cast<const char16_t*>(m_data), qsizetype(m_size)}; }

    private:
        enum class Kind : std::uint8_t { None, Ascii, Characters };
        const void* m_data = nullptr;
        std::size_t m_size = 0;
        Kind m_kind = Kind::None;
    };

    // A plain ASCII value of at most this many bytes, given in a text that may be read this many
    // bytes from the value's start, is kept by one copy of that many bytes: a text handed to the
    // puts with its readable end (a line of FileLines, a kept translation) keeps these bytes
    // readable after its end.
    static constexpr std::size_t kShortCopyBytes = 16;
    // The bytes what was read of a value takes after it (the day or the number's bits).
    static constexpr std::size_t kReadBytes = sizeof(std::int64_t);

    // Empties the set for lines of the given number of values.
    void Reset(std::size_t columns);
    // Adds a line, each value kept once as UTF-8 (ASCII bytes copied as they are, characters
    // encoded, plain ASCII a byte a character), with what was read of it (read, by column, may be
    // shorter than values); a value of more than kMaxValueLength characters raises
    // std::length_error and adds nothing.
    void Append(std::int32_t lineNumber, std::span<const Given> values, std::span<const ReadValue> read = {});
    // Append of characters, nothing for a skipped element.
    void Append(std::int32_t lineNumber, std::span<const std::optional<QStringView>> values,
                std::span<const ReadValue> read = {});

    // A line is also written where it is kept, a value at a time, by the one who checks it:
    // BeginLine, then every column put once in column order (PutNone, PutAscii, PutAsciiInRoom,
    // PutAsciiWritten or Put), then KeepLine. A line begun and not kept is dropped: the next line
    // begun takes its place. A line never straddles two blocks: one that outgrows what is left of
    // its block moves whole to a new one.
    // The line is begun with room for values of that many bytes in all, which PutAsciiInRoom
    // puts without seeking room.
    // Every line is begun and kept: both are inlined where the reader writes its lines.
    [[gnu::always_inline]] void BeginLine(std::size_t room = 0)
    {
        const std::size_t heads = m_columns * sizeof(Head);
        m_lineRoom = room;
        TARNWELL_IF_CHECKED(m_roomTaken = 0);
        if (heads + room > std::size_t(m_blockEnd - m_blockFree)) [[unlikely]] {
            m_line = m_at = m_blockFree;
            MoveLine(heads);
        }
        m_line = m_blockFree;
        m_at = m_line + heads;
    }
    [[gnu::always_inline]] void PutNone(std::size_t column) { SetHead(column, kNone); }
    // Plain ASCII bytes, kept as they are.
    [[gnu::always_inline]] void PutAscii(std::size_t column, std::string_view bytes)
    {
        MakeRoom(bytes.size());
        SetHead(column, PutBytes(bytes) | kAscii);
    }
    // Plain ASCII bytes within the room the line was begun with: the values put so in a line take
    // no more bytes in all than BeginLine was given.
    [[gnu::always_inline]] void PutAsciiInRoom(std::size_t column, std::string_view bytes)
    {
        TakeRoom(bytes.size());
        SetHead(column, PutBytes(bytes) | kAscii);
    }
    // The same, of bytes that lie in a text read on to readableEnd, at least kShortCopyBytes
    // from their start, which are copied with fewer steps (PutBytes).
    [[gnu::always_inline]] void PutAsciiInRoom(std::size_t column, std::string_view bytes, const char* readableEnd)
    {
        TakeRoom(bytes.size());
        SetHead(column, PutBytes(bytes, readableEnd) | kAscii);
    }
    // The same with what was read of them, within the room, which holds kReadBytes for it.
    [[gnu::always_inline]] void PutAsciiInRoom(std::size_t column, std::string_view bytes, const char* readableEnd,
                                               const ReadValue& read)
    {
        TakeRoom(bytes.size() + kReadBytes);
        SetHead(column, PutRead(PutBytes(bytes, readableEnd) | kAscii, read));
    }
    // Plain ASCII bytes with what was read of them.
    [[gnu::always_inline]] void PutAscii(std::size_t column, std::string_view bytes, const ReadValue& read)
    {
        MakeRoom(bytes.size() + kReadBytes);
        SetHead(column, PutRead(PutBytes(bytes) | kAscii, read));
    }
    // The same, of bytes that lie in a text read on to readableEnd, as PutAsciiInRoom copies them.
    [[gnu::always_inline]] void PutAscii(std::size_t column, std::string_view bytes, const char* readableEnd,
                                         const ReadValue& read)
    {
        MakeRoom(bytes.size() + kReadBytes);
        SetHead(column, PutRead(PutBytes(bytes, readableEnd) | kAscii, read));
    }
    // Plain ASCII bytes, size of them, written by write(to) straight where they are kept.
    template <typename Write>
    [[gnu::always_inline]] void PutAsciiWritten(std::size_t column, std::size_t size, Write&& write)
    {
        MakeRoom(size);
        write(m_at);
        m_at += size;
        SetHead(column, Head(size) | kAscii);
    }
    // Any value, with what was read of it (nothing read of none).
    void Put(std::size_t column, const Given& value);
    void Put(std::size_t column, const Given& value, const ReadValue& read);
    // Keeps the line written as the line of that number; raises std::length_error and keeps
    // nothing when a value put was longer than kMaxValueLength.
    [[gnu::always_inline]] void KeepLine(std::int32_t lineNumber)
    {
        // A value takes at least a byte a character: no value of a line of no more bytes in all is
        // too long, and only the values of a longer line are counted.
        if (std::size_t(m_at - m_line) > kMaxValueLength) [[unlikely]]
            RefuseTooLongValue();
        m_lines.PushBack(m_line);
        m_numbers.PushBack(lineNumber);
        m_blockFree = m_line + RoundedToHeads(std::size_t(m_at - m_line));
    }
    // The values of the line being written, as Values gives those of a kept line.
    void WrittenValues(std::vector<std::optional<Utf8Value>>& values) const;

    std::size_t Count() const { return m_numbers.Size(); }
    bool IsEmpty() const { return Count() == 0; }
    std::size_t Columns() const { return m_columns; }
    std::int32_t LineNumber(std::size_t line) const { return m_numbers[line]; }
    // The value of a column of a line; nothing for a skipped element.
    std::optional<Utf8Value> Value(std::size_t line, std::size_t column) const;
    // The same value's characters.
    std::optional<QString> Text(std::size_t line, std::size_t column) const;
    // Those characters without the blanks at their ends (the space alone, as the value was
    // trimmed when read); empty for a skipped element.
    QString TrimmedText(std::size_t line, std::size_t column) const
    {
        return sys::characters::WithoutBlanks(Text(line, column).value_or(QString())).toString();
    }
    // A line as the run log shows it: its values of the first `columns` columns, each without
    // its blanks, joined by delimiter (AppendString).
    QString LoggedText(std::size_t line, std::size_t columns, const QString& delimiter) const;
    // Every value of a line, in column order, in one pass.
    void Values(std::size_t line, std::vector<std::optional<Utf8Value>>& values) const;

    // A line's values read in place, one column after another.
    class LineValues;
    // The values of a line, from its first column on.
    LineValues ValuesOf(std::size_t line) const;

private:
    // Each value's place at the head of its line: its length in bytes, kNone for none, kAscii set
    // for plain ASCII, and the kind of what was read of it above kReadShift when the value's bytes
    // are followed by that (kReadBytes: the day or the number's bits).
    using Head = std::uint32_t;
    static constexpr Head kNone = 0xFFFFFFFF;
    static constexpr Head kAscii = Head(1) << 31;
    static constexpr int kReadShift = 29;
    static constexpr Head kSize = (Head(1) << kReadShift) - 1;
    // Every block ends in a tail of this many bytes that no line takes: a value put in its line's
    // room may be written as a block of them, past its own end, without leaving its block.
    static constexpr std::size_t kWriteAhead = kShortCopyBytes;

    // The bytes rounded up to whole heads: where the next line's heads may begin.
    static constexpr std::size_t RoundedToHeads(std::size_t bytes)
    {
        return (bytes + sizeof(Head) - 1) & ~(sizeof(Head) - 1);
    }
    // The value at, of that head (not kNone), and where the next value begins.
    static Utf8Value ValueAt(const char*& at, Head head);
    // The bytes a value of that head (not kNone) takes: its own and what was read of it.
    static std::size_t BytesOf(Head head);
    // Every value from where line stands, one a column.
    void ReadEvery(LineValues line, std::vector<std::optional<Utf8Value>>& values) const;

    void SetHead(std::size_t column, Head head)
    {
        std::memcpy(m_line + column * sizeof(Head), &head, sizeof head);
    }
    // Takes a value of that many bytes from the room the line was begun with.
    void TakeRoom([[maybe_unused]] std::size_t bytes)
    {
        TARNWELL_EXPECTS(bytes <= m_lineRoom - m_roomTaken);
        TARNWELL_IF_CHECKED(m_roomTaken += bytes);
    }
    // Raises std::length_error when a value of the line being written holds more than
    // kMaxValueLength characters.
    void RefuseTooLongValue() const;
    // Makes room for a value that takes at most that many bytes with what was read of it, and
    // still leaves the room the line was begun with: the line moves to a new block when they may
    // not fit in its own. A value too long is written all the same, for WrittenValues; the line
    // is then not kept (KeepLine).
    void MakeRoom(std::size_t bytes)
    {
        if (bytes + m_lineRoom > std::size_t(m_blockEnd - m_at)) [[unlikely]]
            MoveLine(bytes);
    }
    // Moves the line being written to a new block with room for that many more bytes and the room
    // it was begun with.
    void MoveLine(std::size_t bytes);
    // Writes the bytes at the end of the line; the head of a value of them.
    Head PutBytes(std::string_view bytes)
    {
        TARNWELL_EXPECTS(m_at + bytes.size() <= m_blockEnd);
        sys::CopyShort(m_at, bytes.data(), bytes.size());
        m_at += bytes.size();
        return Head(bytes.size());
    }
    // The same, of bytes that lie in a text read on to readableEnd, at least kShortCopyBytes bytes
    // from their start: a short value is copied as one block of them, its bytes beyond the value
    // landing where the line's next values go, or in the block's tail (the line's end never lies
    // beyond its block's end).
    [[gnu::always_inline]] Head PutBytes(std::string_view bytes, [[maybe_unused]] const char* readableEnd)
    {
        TARNWELL_EXPECTS(readableEnd >= bytes.data() + bytes.size() && m_at + bytes.size() <= m_blockEnd);
        TARNWELL_EXPECTS(readableEnd - bytes.data() >= std::ptrdiff_t(kShortCopyBytes));
        if (bytes.size() <= kShortCopyBytes) [[likely]]
            std::memcpy(m_at, bytes.data(), kShortCopyBytes);
        else
            sys::CopyShort(m_at, bytes.data(), bytes.size());
        m_at += bytes.size();
        return Head(bytes.size());
    }
    // Writes what was read of the value just written after it; the value's head with its kind.
    Head PutRead(Head head, const ReadValue& read)
    {
        if (read.kind == ReadValue::Kind::None)
            return head;
        std::memcpy(m_at, read.kind == ReadValue::Kind::Day ? static_cast<const void*>(&read.day) : &read.number,
                    kReadBytes);
        m_at += kReadBytes;
        return head | Head(read.kind) << kReadShift;
    }

    std::size_t m_columns = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    // The free end of the last block, where the line being written begins, and the end of the
    // block.
    char* m_blockFree = nullptr;
    char* m_blockEnd = nullptr;
    // The line being written: its heads, where its next value goes, and the room it was begun with.
    char* m_line = nullptr;
    char* m_at = nullptr;
    std::size_t m_lineRoom = 0;
    // What PutAsciiInRoom took of the room, and how many times the lines were Reset.
    TARNWELL_IF_CHECKED(std::size_t m_roomTaken = 0; std::uint64_t m_generation = 0;)
    sys::SegmentedArray<std::int32_t> m_numbers;
    // Where each line begins in a block: the head of each of its values, then the values' bytes
    // one after another.
    sys::SegmentedArray<const char*> m_lines;
};

// A line's values read where they are kept, one column after another, none copied or decoded
// ahead: each column's head tells its value's length and kind, and its bytes follow those of the
// columns before it. Valid while the lines are kept.
class CheckedLines::LineValues {
public:
    // Moves past the next columns, their values or their none.
    void Pass(std::size_t columns)
    {
        TARNWELL_EXPECTS(m_lines->m_generation == m_generation);
        for (; columns > 0; --columns) {
            const Head head = NextHead();
            if (head != kNone)
                m_at += BytesOf(head);
        }
    }
    // The next column's value, none for a skipped element, and moves past it.
    std::optional<Utf8Value> Next()
    {
        TARNWELL_EXPECTS(m_lines->m_generation == m_generation);
        const Head head = NextHead();
        if (head == kNone)
            return std::nullopt;
        Utf8Value value = ValueAt(m_at, head);
        TARNWELL_IF_CHECKED(value.lines = m_lines; value.generation = m_generation;)
        return value;
    }
    // Next, for a caller that takes a value of one to mostBytes bytes at once (a short text):
    // such a value with nothing read of it, moved past, told by one comparison of its head that
    // fails for none too (its head's size is larger than any value's) and for a value with a day
    // or a number kept after it (their kind lies above the size); false, with nothing moved past,
    // for any other, which Next then reads. A mostBytes of 0 takes no value.
    [[gnu::always_inline]] bool NextShort(std::size_t mostBytes, Utf8Value& value)
    {
        TARNWELL_EXPECTS(m_lines->m_generation == m_generation && mostBytes < kSize);
        Head head;
        std::memcpy(&head, m_head, sizeof head);
        static_assert((kNone & ~kAscii) > kSize && (~kAscii >> kReadShift) == 3);
        // The value's bytes, as nothing follows them.
        const Head bytes = head & ~kAscii;
        if (bytes - 1 >= mostBytes)
            return false;
        m_head += sizeof head;
        value = Utf8Value{std::string_view(m_at, bytes), (head & kAscii) != 0, ReadValue::Kind::None};
        m_at += bytes;
        TARNWELL_IF_CHECKED(value.lines = m_lines; value.generation = m_generation;)
        return true;
    }

private:
    friend class CheckedLines;
    LineValues([[maybe_unused]] const CheckedLines& lines, const char* heads, const char* bytes)
        : m_head(heads), m_at(bytes) TARNWELL_IF_CHECKED(, m_lines(&lines), m_generation(lines.m_generation))
    {
    }
    Head NextHead()
    {
        Head head;
        std::memcpy(&head, m_head, sizeof head);
        m_head += sizeof head;
        return head;
    }

    const char* m_head;  // the next column's head
    const char* m_at;    // the bytes of its value, when it has one
    // The lines it reads, and their Resets when it was made.
    TARNWELL_IF_CHECKED(const CheckedLines* m_lines; std::uint64_t m_generation;)
};

inline CheckedLines::LineValues CheckedLines::ValuesOf(std::size_t line) const
{
    const char* const begin = m_lines[line];
    return LineValues(*this, begin, begin + m_columns * sizeof(Head));
}

inline std::size_t CheckedLines::BytesOf(Head head)
{
    return (head & kSize) + (((head >> kReadShift) & 3) == 0 ? 0 : kReadBytes);
}

inline CheckedLines::Utf8Value CheckedLines::ValueAt(const char*& at, Head head)
{
    const auto read = ReadValue::Kind((head >> kReadShift) & 3);
    const Utf8Value value{std::string_view(at, head & kSize), (head & kAscii) != 0, read};
    at += BytesOf(head);
    return value;
}

}  // namespace engine
