/*
 * Keeps one column's values in rows, typed by the first kind of value the column takes. Rows of
 * that kind are kept as raw 64-bit words, with texts kept as page locations, or as one logical
 * each. Null and Empty rows, and values of any other kind, are told apart by a mark per row, and
 * values of other kinds are held whole in a map by row. Each overwrite or drop of a text adds its
 * bytes to a garbage count, and once that count is large enough every live text is copied into
 * fresh pages. StoredCell is both what the rows are set from and what Cell hands back.
 */
#include "platform/adodb/rows/ColumnStore.h"

#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"
#include "platform/adodb/values/ValueRules.h"

#include <QDateTime>
#include <bit>
#include <cstring>

namespace adodb {

namespace {
// Texts are rewritten into fresh pages once this much, and half of all, is garbage.
constexpr std::size_t kGarbageFloor = std::size_t(1) << 20;
}  // namespace

// Settles the column's kind and gives rows already present a slot in the word or logical array, so
// indexing by row stays valid for every row.
void ColumnStore::Adopt(sys::Variant::Kind kind)
{
    m_kind = kind;
    if (UsesWords(kind))
        while (m_words.Size() < m_size)
            m_words.PushBack(0);
    if (kind == sys::Variant::Kind::Boolean)
        while (m_logicals.Size() < m_size)
            m_logicals.PushBack(0);
}

// The first kind asked for on a column still Empty becomes its kind; any other kind is refused and
// goes through Append to the map of whole values.
bool ColumnStore::Accepts(sys::Variant::Kind kind)
{
    if (m_kind == sys::Variant::Kind::Empty)
        Adopt(kind);
    return m_kind == kind;
}

void ColumnStore::Append(const sys::Variant& value)
{
    // The new row starts as Null, and Put then marks it Stored, Empty, Null or Other by the value.
    Put(Grow(Mark::Null), value, std::nullopt);
}

void ColumnStore::AppendInteger(std::int64_t value)
{
    if (!Accepts(sys::Variant::Kind::Integer))
        return Append(sys::Variant(value));
    // bit_cast keeps the integer's exact bits; Cell casts them back.
    m_words[Grow(Mark::Stored)] = std::bit_cast<std::uint64_t>(value);
}

void ColumnStore::AppendReal(double value)
{
    if (!Accepts(sys::Variant::Kind::Double))
        return Append(sys::Variant(value));
    m_words[Grow(Mark::Stored)] = std::bit_cast<std::uint64_t>(value);
}

void ColumnStore::AppendLogical(bool value)
{
    if (!Accepts(sys::Variant::Kind::Boolean))
        return Append(sys::Variant(value));
    m_logicals[Grow(Mark::Stored)] = value ? 1 : 0;
}

void ColumnStore::AppendDate(std::int64_t msecs)
{
    // A column of another kind gets the date as a UTC QDateTime, as a Variant written for the row
    // would carry it.
    if (!Accepts(sys::Variant::Kind::Date))
        return Append(sys::Variant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)));
    m_words[Grow(Mark::Stored)] = std::bit_cast<std::uint64_t>(msecs);
}

void ColumnStore::AppendText(std::string_view utf8, int padTo)
{
    // The bytes go in as they come: reading decodes them, and pads them when they were to be
    // padded to this column's width, just as the Variant would have been made.
    const bool padded = padTo > 0;
    // Text over the page limit, a column of another kind, or padding to another width than this
    // column's is made into the padded Variant and kept whole.
    if (!Accepts(sys::Variant::Kind::String) || utf8.size() > TextPages::kMaxLength || (padded && padTo != m_paddedWidth))
        return Append(ValueRules::Padded(utf8, padTo));
    std::uint64_t location = 0;
    char* out = m_texts.Allocate(utf8.size(), location);
    if (!utf8.empty())
        std::memcpy(out, utf8.data(), utf8.size());
    // The location word carries kPaddedText so that Cell can tell a reader to pad the text to
    // m_paddedWidth again.
    m_words[Grow(Mark::Stored)] = location | (padded ? kPaddedText : 0);
    // m_asciiTexts stands for every text of the column, so one unchecked text clears it for all of
    // them.
    m_asciiTexts = false;  // not looked at
}

// Drops any whole value kept for the row and hands back the location of a stored text, so that the
// next write can reuse its bytes or count them as garbage.
std::optional<std::uint64_t> ColumnStore::Release(std::size_t row)
{
    switch (MarkAt(row)) {
    case Mark::Other: m_others.erase(std::uint32_t(row)); break;
    case Mark::Stored:
        if (m_kind == sys::Variant::Kind::String)
            return m_words[row];
        break;
    default: break;
    }
    return std::nullopt;
}

void ColumnStore::Set(std::size_t row, const sys::Variant& value)
{
    Put(row, value, Release(row));
}

void ColumnStore::Append(const StoredCell& cell)
{
    PutCell(Grow(Mark::Null), cell, std::nullopt);
}

void ColumnStore::Set(std::size_t row, const StoredCell& cell)
{
    PutCell(row, cell, Release(row));
}

void ColumnStore::SetPaddedText(std::size_t row, QStringView text)
{
    // This fast path needs the cell to hold nothing yet (Empty), so there is no earlier text to
    // release.
    if (MarkAt(row) == Mark::Empty && m_kind == sys::Variant::Kind::String && std::size_t(text.size()) <= TextPages::kMaxLength
        && sys::ascii::IsAscii(text)) {
        // The usual write of a row just added: a cell never written takes a plain text at the
        // end of the pages, as StoreText would place it.
        std::uint64_t location = 0;
        sys::ascii::CopyAscii(text, m_texts.Allocate(std::size_t(text.size()), location));
        m_words[row] = location | kPaddedText;
        SetMark(row, Mark::Stored);
        CollectGarbageWhenDue();
        return;
    }
    const std::optional<std::uint64_t> previousText = Release(row);
    // StoreText fails for text over the page limit or invalid UTF-16. The text is then padded out
    // and kept as a whole Variant.
    if (Accepts(sys::Variant::Kind::String) && StoreText(row, text, true, previousText)) {
        SetMark(row, Mark::Stored);
        return;
    }
    QString padded = text.toString();
    sys::characters::PadTo(padded, m_paddedWidth);
    Put(row, sys::Variant(std::move(padded)), previousText);
}

void ColumnStore::Put(std::size_t row, const sys::Variant& value, std::optional<std::uint64_t> previousText)
{
    // A missing value marks the row Empty or Null; any text it replaces counts only as garbage.
    if (value.isMissing()) {
        Discard(previousText);
        SetMark(row, value.isEmpty() ? Mark::Empty : Mark::Null);
        return;
    }
    if (m_kind == sys::Variant::Kind::Empty)
        Adopt(value.kind());
    // A value of the column's kind can still land in the map when StoreTyped refuses it, as for an
    // invalid text.
    if (value.kind() == m_kind && StoreTyped(row, value, previousText)) {
        SetMark(row, Mark::Stored);
        return;
    }
    Discard(previousText);
    m_others.insert_or_assign(std::uint32_t(row), value);
    SetMark(row, Mark::Other);
}

void ColumnStore::PutCell(std::size_t row, const StoredCell& cell, std::optional<std::uint64_t> previousText)
{
    sys::Variant::Kind kind = sys::Variant::Kind::Empty;
    switch (cell.kind) {
    case StoredCell::Kind::Logical: kind = sys::Variant::Kind::Boolean; break;
    case StoredCell::Kind::Integer: kind = sys::Variant::Kind::Integer; break;
    case StoredCell::Kind::Real: kind = sys::Variant::Kind::Double; break;
    case StoredCell::Kind::Date:
    // Both date cells become msecs words: DateMSecs turns a Day cell into one.
    case StoredCell::Kind::Day: kind = sys::Variant::Kind::Date; break;
    case StoredCell::Kind::Text:
        // A text padded to another width than this column's is padded as it stands.
        if (!cell.padded || cell.padWidth == m_paddedWidth)
            kind = sys::Variant::Kind::String;
        break;
    default: break;  // no value, or one kept whole
    }
    if (kind == sys::Variant::Kind::Empty || !Accepts(kind))
        return Put(row, cell.ToVariant(), previousText);
    switch (kind) {
    case sys::Variant::Kind::Boolean: m_logicals[row] = cell.word != 0 ? 1 : 0; break;
    case sys::Variant::Kind::Double: m_words[row] = std::bit_cast<std::uint64_t>(cell.real); break;
    case sys::Variant::Kind::String: {
        // The bytes are copied as they stand: they read back as they did where they came from.
        char* out = PlaceText(row, cell.utf8.size(), cell.padded, previousText);
        // The column-wide flag stays true only while every text put in was ASCII.
        m_asciiTexts = m_asciiTexts && cell.ascii;
        if (!cell.utf8.empty())
            std::memcpy(out, cell.utf8.data(), cell.utf8.size());
        CollectGarbageWhenDue();
        break;
    }
    case sys::Variant::Kind::Date: m_words[row] = std::bit_cast<std::uint64_t>(cell.DateMSecs()); break;
    default: m_words[row] = std::bit_cast<std::uint64_t>(cell.word); break;
    }
    SetMark(row, Mark::Stored);
}

bool ColumnStore::StoreTyped(std::size_t row, const sys::Variant& value, std::optional<std::uint64_t> previousText)
{
    switch (m_kind) {
    case sys::Variant::Kind::Boolean: m_logicals[row] = value.toBool() ? 1 : 0; return true;
    case sys::Variant::Kind::Integer: m_words[row] = std::bit_cast<std::uint64_t>(value.toInt64()); return true;
    case sys::Variant::Kind::Double: m_words[row] = std::bit_cast<std::uint64_t>(value.toDouble()); return true;
    case sys::Variant::Kind::Date:
        m_words[row] = std::bit_cast<std::uint64_t>(std::int64_t(value.toDateTime().toMSecsSinceEpoch()));
        return true;
    case sys::Variant::Kind::String: {
        const QString text = value.toString();
        QStringView view(text);
        // A text counts as padded only when its character count equals the column's width. The
        // size check is a cheap precheck, since no text has more characters than UTF-16 units. For
        // width 5, "ab   " is kept as "ab" flagged as padded, while "ab" is kept unflagged.
        const bool padded = m_paddedWidth > 0 && text.size() >= m_paddedWidth &&
                            sys::characters::Count(text) == m_paddedWidth;
        if (padded)
            view = sys::characters::WithoutEndBlanks(view);
        return StoreText(row, view, padded, previousText);
    }
    default: return false;
    }
}

bool ColumnStore::StoreText(std::size_t row, QStringView view, bool padded, std::optional<std::uint64_t> previousText)
{
    // Plain ASCII is copied as it is; anything else goes through UTF-8, unless it is no valid
    // UTF-16 (a lone surrogate would not come back) and has to be kept aside.
    const bool ascii = sys::ascii::IsAscii(view);
    m_asciiTexts = m_asciiTexts && ascii;
    QByteArray utf8;
    if (!ascii) {
        if (!view.isValidUtf16())
            return false;
        utf8 = view.toUtf8();
    }
    // For ASCII the UTF-16 units and bytes match one to one, so the view's size is the byte
    // length.
    const std::size_t length = ascii ? std::size_t(view.size()) : std::size_t(utf8.size());
    if (length > TextPages::kMaxLength)
        return false;

    char* out = PlaceText(row, length, padded, previousText);
    if (ascii)
        sys::ascii::CopyAscii(view, out);
    else
        std::memcpy(out, utf8.constData(), length);
    CollectGarbageWhenDue();
    return true;
}

char* ColumnStore::PlaceText(std::size_t row, std::size_t length, bool padded,
                             std::optional<std::uint64_t> previousText)
{
    std::uint64_t location = 0;
    char* out = nullptr;
    // Reuse needs a new text of at least one byte. An empty text always gets a fresh allocation,
    // and the old bytes count as garbage.
    if (previousText && length > 0 && TextPages::Length(*previousText) >= length) {
        // No longer than the text before: written over it in place.
        location = TextPages::Shortened(*previousText & ~kPaddedText, length);
        out = m_texts.Writable(location);
        // The unused tail becomes garbage: a 10-byte text overwritten by 4 bytes adds 6.
        m_garbage += TextPages::Length(*previousText) - length;
    } else {
        Discard(previousText);
        out = m_texts.Allocate(length, location);
    }
    m_words[row] = location | (padded ? kPaddedText : 0);
    return out;
}

void ColumnStore::CollectGarbageWhenDue()
{
    // Both conditions must hold: with 3 MiB used, 1.6 MiB of garbage triggers a rewrite but 1.2
    // MiB does not.
    if (m_garbage > kGarbageFloor && m_garbage > m_texts.Used() / 2)
        CollectGarbage();
}

void ColumnStore::Discard(std::optional<std::uint64_t> text)
{
    if (text)
        m_garbage += TextPages::Length(*text);
}

StoredCell ColumnStore::Cell(std::size_t row) const
{
    StoredCell cell;
    switch (MarkAt(row)) {
    case Mark::Null: cell.kind = StoredCell::Kind::Null; return cell;
    case Mark::Empty: return cell;
    case Mark::Other:
        cell.kind = StoredCell::Kind::Other;
        // The cell points at the map's entry, which stays valid only until that row is set again
        // or the map is rebuilt.
        cell.other = &m_others.at(std::uint32_t(row));
        return cell;
    case Mark::Stored: break;
    }
    switch (m_kind) {
    case sys::Variant::Kind::Boolean:
        cell.kind = StoredCell::Kind::Logical;
        cell.word = m_logicals[row];
        break;
    case sys::Variant::Kind::Integer:
    case sys::Variant::Kind::Date:
        cell.kind = m_kind == sys::Variant::Kind::Integer ? StoredCell::Kind::Integer : StoredCell::Kind::Date;
        cell.word = std::bit_cast<std::int64_t>(m_words[row]);
        break;
    case sys::Variant::Kind::Double:
        cell.kind = StoredCell::Kind::Real;
        cell.real = std::bit_cast<double>(m_words[row]);
        break;
    case sys::Variant::Kind::String: {
        const std::uint64_t word = m_words[row];
        cell.kind = StoredCell::Kind::Text;
        cell.utf8 = m_texts.At(word & ~kPaddedText);
        cell.padded = (word & kPaddedText) != 0;
        cell.padWidth = cell.padded ? m_paddedWidth : 0;
        // The flag is column-wide: a text reports ASCII only if every text put in so far was.
        cell.ascii = m_asciiTexts;
        break;
    }
    default: cell.kind = StoredCell::Kind::Null; break;
    }
    return cell;
}

void ColumnStore::Renumber(const std::vector<std::int64_t>& renumber, std::size_t count)
{
    // Rows only move down, so one pass from the top moves each cell into a place already read.
    const bool words = UsesWords(m_kind);
    const bool texts = m_kind == sys::Variant::Kind::String;
    for (std::size_t row = 0; row < m_size; ++row) {
        const std::int64_t to = renumber[row];
        const Mark mark = MarkAt(row);
        // A negative target drops the row, and its stored text's bytes count as garbage.
        if (to < 0) {
            if (texts && mark == Mark::Stored)
                Discard(m_words[row]);
            continue;
        }
        const auto target = std::size_t(to);
        if (target == row)
            continue;
        SetMark(target, mark);
        if (words)
            m_words[target] = m_words[row];
        else if (m_kind == sys::Variant::Kind::Boolean)
            m_logicals[target] = m_logicals[row];
    }
    // Entries for dropped rows are left out, and the others are rekeyed to their new rows.
    if (!m_others.empty()) {
        std::unordered_map<std::uint32_t, sys::Variant> others;
        for (auto& [row, value] : m_others)
            if (renumber[row] >= 0)
                others.emplace(std::uint32_t(renumber[row]), std::move(value));
        m_others = std::move(others);
    }
    m_size = count;
    // Marks are truncated to (count + 3) / 4 units, so 5 rows keep 2.
    m_marks.Truncate((count + 3) / 4);
    m_words.Truncate(count);
    m_logicals.Truncate(count);
    CollectGarbageWhenDue();
}

void ColumnStore::CollectGarbage()
{
    // Only rows marked Stored hold live locations, and each is copied with its padded flag kept.
    // All else in the old pages is freed when m_texts is replaced.
    TextPages fresh;
    for (std::size_t row = 0; row < m_size; ++row) {
        if (MarkAt(row) != Mark::Stored)
            continue;
        const std::uint64_t word = m_words[row];
        const std::string_view bytes = m_texts.At(word & ~kPaddedText);
        std::uint64_t location = 0;
        char* out = fresh.Allocate(bytes.size(), location);
        if (!bytes.empty())
            std::memcpy(out, bytes.data(), bytes.size());
        m_words[row] = location | (word & kPaddedText);
    }
    m_texts = std::move(fresh);
    m_garbage = 0;
}

void ColumnStore::Clear()
{
    m_kind = sys::Variant::Kind::Empty;
    m_size = 0;
    m_marks.Clear();
    m_words.Clear();
    m_logicals.Clear();
    m_texts.Clear();
    m_garbage = 0;
    m_others.clear();
    // An empty column has no non-ASCII text yet, so the flag starts true again.
    m_asciiTexts = true;
}

}  // namespace adodb
