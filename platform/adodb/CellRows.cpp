#include "platform/adodb/CellRows.h"

#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/ValueRules.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CivilCalendar.h"

#include <QDateTime>
#include <algorithm>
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
        m_padsText.push_back(ValueRules::PadsText(column) ? 1 : 0);
        // Coerce keeps a fixed-point column's number as a double, rounded, unless the column is
        // of whole numbers.
        std::optional<NumberRange>& range = m_realRanges.emplace_back();
        const bool fixedPoint = column.type == DataTypeEnum::Numeric || column.type == DataTypeEnum::Decimal
                                || column.type == DataTypeEnum::Currency;
        if (fixedPoint) {
            const NumberRange of = NumberRange::Of(column);
            if (column.type == DataTypeEnum::Currency || of.Decimals() > 0)
                range = of;
        }
    }
}

void CellRows::Reserve(std::size_t rows)
{
    if (rows * m_width > m_cellRoom)
        MakeRoom(rows * m_width);
}

void CellRows::MakeRoom(std::size_t cells)
{
    auto room = std::make_unique_for_overwrite<StoredCell[]>(cells);
    std::copy_n(m_cells.get(), m_count * m_width, room.get());
    m_cells = std::move(room);
    m_cellRoom = cells;
}

void CellRows::CancelRow()
{
    if (m_count > 0)
        --m_count;
}

void CellRows::RaiseNoSuchCell(int column)
{
    RaiseItemNotFound(QString::number(column));
}

void CellRows::SetText(int column, QStringView text)
{
    StoredCell& cell = Cell(column);
    if (!m_padsText[std::size_t(column)])
        return SetValue(column, sys::Variant(text.toString()));
    const ColumnInfo& info = m_columns[std::size_t(column)];
    const QStringView kept = ValueRules::CheckedText(info, text);
    // A text cell is read by these fields alone: the others may keep what they held.
    bool ascii = false;
    cell.utf8 = Keep(kept, ascii);
    cell.ascii = ascii;
    cell.kind = StoredCell::Kind::Text;
    cell.padded = true;
    cell.padWidth = info.definedSize;
}

void CellRows::SetUtf8TextElsewhere(int column, std::string_view utf8, bool ascii)
{
    StoredCell& cell = Cell(column);
    if (!m_padsText[std::size_t(column)])
        return SetText(column, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    const ColumnInfo& info = m_columns[std::size_t(column)];
    // A blank is a byte of its own in UTF-8: the bytes without their trailing blanks are those of
    // the text without them.
    std::size_t size = utf8.size();
    while (size > 0 && utf8[size - 1] == ' ')
        --size;
    const std::string_view kept = utf8.substr(0, size);
    // A text has no more UTF-16 units than bytes: only one of more bytes than the column's size
    // may be too long for it.
    if (kept.size() > std::size_t(std::max(info.definedSize, 0)))
        ValueRules::CheckedText(info, QString::fromUtf8(kept.data(), qsizetype(kept.size())));
    char* const out = kept.empty() ? nullptr : Allocate(kept.size());
    if (out)
        std::memcpy(out, kept.data(), kept.size());
    cell.utf8 = out ? std::string_view(out, kept.size()) : std::string_view();
    // An empty text is plain ASCII, as Keep tells of it.
    cell.ascii = ascii || kept.empty();
    cell.kind = StoredCell::Kind::Text;
    cell.padded = true;
    cell.padWidth = info.definedSize;
}

void CellRows::SetValue(int column, const sys::Variant& value)
{
    StoredCell& cell = Cell(column);
    const ColumnInfo& info = m_columns[std::size_t(column)];
    if (value.kind() == sys::Variant::Kind::String && m_padsText[std::size_t(column)])
        return SetText(column, value.toString());
    const sys::Variant coerced = ValueRules::Coerce(info, value);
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
}

void CellRows::SetNumber(int column, double number)
{
    StoredCell& cell = Cell(column);
    const std::optional<NumberRange>& range = m_realRanges[std::size_t(column)];
    // As Coerce keeps it: rounded and held to a fixed-point column's range, as it is in a double
    // column. Any other number meets SetValue, and so its errors.
    if (std::isfinite(number) && (range || m_columns[std::size_t(column)].type == DataTypeEnum::Double)) {
        const double kept = range ? range->Rounded(number) : number;
        if (!range || range->Holds(kept)) {
            StoredCell stored;
            stored.kind = StoredCell::Kind::Real;
            stored.real = kept;
            cell = stored;
            return;
        }
    }
    SetValue(column, sys::Variant(number));
}

void CellRows::SetDay(int column, std::int64_t daysSince1970)
{
    StoredCell& cell = Cell(column);
    // A date column keeps a date at midnight as it stands (ValueRules::Coerce): here its day.
    if (ValueRules::CategoryOf(m_columns[std::size_t(column)].type) != ValueRules::Category::Date)
        return SetValue(column, sys::Variant(sys::calendar::MidnightOf(daysSince1970)));
    StoredCell stored;
    stored.kind = StoredCell::Kind::Day;
    stored.word = daysSince1970;
    cell = stored;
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
    m_pagesInUse = 0;
    m_pageUsed = m_pageSize = 0;
    m_longTexts.clear();
    m_kept.clear();
}

}  // namespace adodb
