/*
 * Holds one row of a server-side cursor as the cursor pushes its cells through the CellSink
 * setters. Fetch sizes the cells to the cursor's columns and rewinds the byte buffer, then lets
 * the cursor fill them. Each text's UTF-8 bytes are appended to the shared m_bytes and stay bytes
 * until Characters widens and caches them in the cell. Value, UnpaddedValue and UnpaddedText all
 * read texts through that cache.
 */
#include "platform/adodb/rows/ServerRow.h"

#include "platform/adodb/values/StoredCell.h"
#include "platform/system/CharacterText.h"

#include <QDateTime>
#include <cstring>

namespace adodb {

bool ServerRow::Fetch(ProviderCursor& cursor)
{
    m_cells.resize(cursor.Columns().size());
    // Rewinding to zero lets this row's texts overwrite the last row's bytes from the start of the
    // buffer, whose capacity is kept.
    m_used = 0;
    return cursor.FetchInto(*this);
}

void ServerRow::Clear()
{
    m_cells.clear();
    m_used = 0;
}

const QString& ServerRow::Characters(const Cell& cell) const
{
    if (cell.widened)
        return cell.text;
    // Marked before widening; the cell's text and flag are mutable so this const reader can fill
    // the cache once per row.
    cell.widened = true;
    QString& text = cell.text;
    const std::string_view utf8 = Bytes(cell);
    if (!cell.ascii) {
        text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        return text;
    }
    // A caller still holding the last row's text keeps it (the text is shared): this row's is
    // written into a fresh buffer, not a copy of that one.
    if (!text.isDetached())
        text = QString();
    // Plain ASCII, the usual case, is widened in place.
    text.resize(qsizetype(utf8.size()));
    // Resizing a fresh null QString to 0 leaves it null, so an empty ASCII text is set to the
    // empty literal instead.
    if (text.isNull())
        text = QStringLiteral("");  // an empty text, never the null one
    QChar* out = text.data();
    // Every byte below 128 is the same code unit in UTF-16, so copying byte by byte gives what the
    // UTF-8 decode would.
    for (std::size_t k = 0; k < utf8.size(); ++k)
        out[k] = QLatin1Char(utf8[k]);
    return text;
}

sys::Variant ServerRow::Value(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    switch (cell.kind) {
    case Kind::Value: return cell.value;
    case Kind::Date: return sys::Variant(QDateTime::fromMSecsSinceEpoch(cell.msecs, Qt::UTC));
    case Kind::Text: break;
    }
    const QString& text = Characters(cell);
    // size() counts UTF-16 units, so it is checked first and Count then confirms in characters;
    // e.g. padTo 5 with "ab" fails the size check and is padded to five characters.
    if (cell.padTo <= 0 || (text.size() >= cell.padTo && sys::characters::Count(text) >= cell.padTo))
        return text;
    QString padded = text;
    sys::characters::PadTo(padded, cell.padTo);
    return sys::Variant(std::move(padded));
}

sys::Variant ServerRow::UnpaddedValue(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    return cell.kind == Kind::Text ? sys::Variant(Characters(cell)) : Value(column);
}

std::optional<QStringView> ServerRow::UnpaddedText(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    if (cell.kind != Kind::Text)
        return std::nullopt;
    return QStringView(Characters(cell));
}

ServerRow::Cell& ServerRow::Set(int column, sys::Variant value)
{
    Cell& cell = m_cells[std::size_t(column)];
    cell.value = std::move(value);
    cell.kind = Kind::Value;
    return cell;
}

void ServerRow::Null(int column) { Set(column, sys::Variant::null()); }
void ServerRow::Integer(int column, std::int64_t value) { Set(column, sys::Variant(value)); }
void ServerRow::Real(int column, double value) { Set(column, sys::Variant(value)); }
void ServerRow::Logical(int column, bool value) { Set(column, sys::Variant(value)); }
void ServerRow::Value(int column, const sys::Variant& value) { Set(column, value); }

void ServerRow::Date(int column, std::int64_t msecs)
{
    Cell& cell = m_cells[std::size_t(column)];
    cell.kind = Kind::Date;
    cell.msecs = msecs;
}

void ServerRow::Text(int column, std::string_view utf8, int padTo)
{
    // Kept as bytes: the characters are made only for a caller that asks for them.
    Cell& cell = m_cells[std::size_t(column)];
    cell.kind = Kind::Text;
    cell.padTo = padTo;
    // Cleared so a cached text of this cell from an earlier row is not returned for the new bytes.
    cell.widened = false;
    const std::size_t size = utf8.size();
    if (m_used + size > m_bytes.size())
        m_bytes.resize(2 * (m_used + size));
    if (size > 0)
        std::memcpy(m_bytes.data() + m_used, utf8.data(), size);
    // Decides whether Characters can widen byte by byte and whether UnpaddedAscii may hand out the
    // bytes.
    cell.ascii = StoredCell::HasOnlyAscii(utf8);
    cell.offset = std::uint32_t(m_used);
    cell.size = std::uint32_t(size);
    m_used += size;
}

}  // namespace adodb
