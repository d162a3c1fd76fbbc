#include "platform/adodb/rows/CellRows.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"
#include "platform/system/CivilCalendar.h"

#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace adodb {

namespace {
// Texts are kept in pages of this many bytes; a longer text has a page of its own.
constexpr std::size_t kPageBytes = std::size_t(64) << 10;
}  // namespace

CellRows::CellRows(std::vector<ColumnInfo> columns) : m_columns(std::move(columns)), m_width(m_columns.size())
{
    for (const ColumnInfo& column : m_columns) {
        ColumnFacts& facts = m_facts.emplace_back();
        facts.padsText = ValueRules::PadsText(column);
        facts.definedSize = column.definedSize;
        facts.textBytes = std::size_t(std::max(column.definedSize, 0));
        facts.keepsDouble = column.type == DataTypeEnum::Double;
        facts.keepsDay = ValueRules::CategoryOf(column.type) == ValueRules::Category::Date;
        if (ValueRules::CategoryOf(column.type) == ValueRules::Category::Number)
            facts.numberRange = NumberRange::Of(column);
    }
    // A bit a column, and one to spare: every mask of a narrower row differs from kUntracked.
    m_everyMask = m_width < 64 ? (std::uint64_t(1) << m_width) - 1 : kUntracked;
    m_setMask = m_everyMask;
    m_rowRoom = RowsIn(m_cellRoom);
}

std::optional<CellRows::PaddedText> CellRows::PaddedTextOf(int column, const ColumnInfo& info)
{
    if (!ValueRules::PadsText(info))
        return std::nullopt;
    // As the column's facts tell it to SetUtf8TextKept.
    return PaddedText{column, info.definedSize, std::size_t(info.definedSize), MarkOf(column)};
}

void CellRows::Reserve(std::size_t rows)
{
    if (rows * m_width > m_cellRoom)
        MakeRoom(rows * m_width);
}

void CellRows::MakeRoom(std::size_t cells)
{
    // Cells never set are read only once they are made Empty: the row begun last is settled
    // first, so that every cell copied was written.
    SettleRow();
    auto room = std::make_unique_for_overwrite<StoredCell[]>(cells);
    std::copy_n(m_cells.get(), m_count * m_width, room.get());
    m_cells = std::move(room);
    m_cellRoom = cells;
    m_rowRoom = RowsIn(cells);
    if (m_count > 0)
        m_row = m_cells.get() + (m_count - 1) * m_width;
}

void CellRows::SettleUnsetCells() const
{
    // The unset columns' bits, lowest first.
    for (std::uint64_t unset = m_everyMask & ~m_setMask; unset != 0; unset &= unset - 1)
        m_row[std::countr_zero(unset)] = StoredCell();
    m_setMask = m_everyMask;
    ++m_rowsLeftUnset;
}

void CellRows::CancelRow()
{
    if (m_count == 0)
        return;
    // The row withdrawn needs no settling; the one before it, if any, was settled when it was
    // followed, and takes the sets from here on.
    --m_count;
    m_setMask = m_everyMask;
    m_settable = m_count > 0 ? m_width : 0;
    m_row = m_count > 0 ? m_cells.get() + (m_count - 1) * m_width : nullptr;
}

void CellRows::RaiseNoSuchCell(int column)
{
    RaiseItemNotFound(QString::number(column));
}

void CellRows::SetText(int column, QStringView text)
{
    StoredCell& cell = Cell(column);
    const ColumnFacts& facts = m_facts[std::size_t(column)];
    if (!facts.padsText)
        return SetValue(column, sys::Variant(text.toString()));
    const QStringView kept = ValueRules::CheckedText(m_columns[std::size_t(column)], text);
    // A text cell is read by these fields alone: the others may keep what they held.
    bool ascii = false;
    const std::string_view bytes = Keep(kept, ascii);
    PutPaddedText(cell, facts, bytes, ascii);
    Mark(column);
}

std::string_view CellRows::PaddedBytes(int column, std::string_view utf8) const
{
    // A blank is a byte of its own in UTF-8: the bytes without their trailing blanks are those of
    // the text without them.
    const std::string_view kept = sys::characters::WithoutEndBlanks(utf8);
    // A text has no more UTF-16 units than bytes: only one of more bytes than the column's size
    // may be too long for it.
    if (kept.size() > m_facts[std::size_t(column)].textBytes)
        ValueRules::CheckedText(m_columns[std::size_t(column)], QString::fromUtf8(kept.data(), qsizetype(kept.size())));
    return kept;
}

void CellRows::SetUtf8TextElsewhere(int column, std::string_view utf8, bool ascii)
{
    StoredCell& cell = Cell(column);
    const ColumnFacts& facts = m_facts[std::size_t(column)];
    if (!facts.padsText)
        return SetText(column, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    const std::string_view kept = PaddedBytes(column, utf8);
    char* const out = kept.empty() ? nullptr : Allocate(kept.size());
    if (out)
        std::memcpy(out, kept.data(), kept.size());
    // An empty text is plain ASCII, as Keep tells of it.
    PutPaddedText(cell, facts, out ? std::string_view(out, kept.size()) : std::string_view(), ascii || kept.empty());
    Mark(column);
}

void CellRows::SetUtf8TextKeptElsewhere(int column, std::string_view utf8, bool ascii)
{
    StoredCell& cell = Cell(column);
    const ColumnFacts& facts = m_facts[std::size_t(column)];
    if (!facts.padsText)
        return SetUtf8TextElsewhere(column, utf8, ascii);
    const std::string_view kept = PaddedBytes(column, utf8);
    // An empty text is kept as SetUtf8Text keeps it: no bytes at all, plain ASCII.
    PutPaddedText(cell, facts, kept.empty() ? std::string_view() : kept, ascii || kept.empty());
    Mark(column);
}

void CellRows::SetValue(int column, const sys::Variant& value)
{
    StoredCell& cell = Cell(column);
    if (value.kind() == sys::Variant::Kind::String && m_facts[std::size_t(column)].padsText)
        return SetText(column, value.toString());
    const sys::Variant coerced = ValueRules::Coerce(m_columns[std::size_t(column)], value);
    StoredCell stored;
    switch (coerced.kind()) {
    case sys::Variant::Kind::Empty:
    case sys::Variant::Kind::Null: stored.kind = StoredCell::Kind::Null; break;
    case sys::Variant::Kind::Boolean:
        stored.kind = StoredCell::Kind::Logical;
        stored.word = coerced.toBool() ? 1 : 0;
        break;
    case sys::Variant::Kind::Integer:
        stored.kind = StoredCell::Kind::Integer;
        stored.word = coerced.toInt64();
        break;
    case sys::Variant::Kind::Double:
        stored.kind = StoredCell::Kind::Real;
        stored.real = coerced.toDouble();
        break;
    case sys::Variant::Kind::Date:
        // As a client-side set keeps a date: its milliseconds from the epoch.
        stored.kind = StoredCell::Kind::Date;
        stored.word = coerced.toDateTime().toMSecsSinceEpoch();
        break;
    case sys::Variant::Kind::String: {
        const QString text = coerced.toString();
        stored.kind = StoredCell::Kind::Text;
        stored.utf8 = Keep(text, stored.ascii);
        break;
    }
    default:
        stored.kind = StoredCell::Kind::Other;
        stored.other = &m_kept.emplace_back(coerced);
        break;
    }
    cell = stored;
    Mark(column);
}

void CellRows::SetDayElsewhere(int column, std::int64_t daysSince1970)
{
    SetValue(column, sys::Variant(sys::calendar::MidnightOf(daysSince1970)));
}

std::string_view CellRows::KeepElsewhere(QStringView text, bool& ascii)
{
    if (text.isEmpty()) {
        ascii = true;
        return {};
    }
    ascii = sys::ascii::IsAscii(text);
    if (ascii) {
        char* const out = Allocate(std::size_t(text.size()));
        sys::ascii::CopyAscii(text, out);
        return {out, std::size_t(text.size())};
    }
    const QByteArray bytes = text.toUtf8();
    char* const out = Allocate(std::size_t(bytes.size()));
    std::memcpy(out, bytes.constData(), std::size_t(bytes.size()));
    return {out, std::size_t(bytes.size())};
}

char* CellRows::NewPage(std::size_t bytes)
{
    if (bytes > kPageBytes)
        return m_longTexts.emplace_back(std::make_unique_for_overwrite<char[]>(bytes)).get();
    if (m_pagesInUse == m_pages.size())
        m_pages.push_back(std::make_unique_for_overwrite<char[]>(kPageBytes));
    ++m_pagesInUse;
    m_pageSize = kPageBytes;
    m_pageUsed = bytes;
    return m_pages[m_pagesInUse - 1].get();
}

void CellRows::Clear()
{
    // The cells' room and the text pages serve the next rows: a set filled and written part
    // after part asks for no memory once the first part has it.
    m_count = 0;
    m_row = nullptr;
    m_settable = 0;
    m_setMask = m_everyMask;
    m_rowsLeftUnset = 0;
    m_pagesInUse = 0;
    m_pageUsed = m_pageSize = 0;
    m_longTexts.clear();
    m_kept.clear();
}

}  // namespace adodb
