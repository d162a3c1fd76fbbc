/*
 * Serves as the cursor's CellSink for one row at a time. Fetch sizes the cells to the cursor's
 * columns and lets the cursor call the sink methods, which mark each cell as a Value, Date or
 * Text. The readers build Variants on demand. A text's bytes are widened to a QString only on
 * first request, through Characters, which caches the result in the mutable cell until Text
 * overwrites the cell for the next row.
 */
#include "platform/adodb/ServerRow.h"

#include "platform/system/CharacterText.h"

#include <QDateTime>

namespace adodb {

bool ServerRow::Fetch(ProviderCursor& cursor)
{
    // resize keeps the previous row's cells, so their string buffers are reused.
    m_cells.resize(cursor.Columns().size());
    return cursor.FetchInto(*this);
}

void ServerRow::Clear()
{
    m_cells.clear();
}

// For "abc" the buffer is resized to 3 and filled byte by byte as Latin-1. At the first byte of
// 0x80 or above, the whole text is decoded again as UTF-8. The byte count is never below the
// UTF-16 length, so ASCII fits exactly.
const QString& ServerRow::Characters(const Cell& cell)
{
    if (cell.widened)
        return cell.text;
    cell.widened = true;
    QString& text = cell.text;
    const std::string_view utf8 = cell.utf8;
    // A caller still holding the last row's text keeps it (the text is shared): this row's is
    // written into a fresh buffer, not a copy of that one.
    if (!text.isDetached())
        text = QString();
    // Plain ASCII, the usual case, is widened in place.
    text.resize(qsizetype(utf8.size()));
    if (text.isNull())
        text = QStringLiteral("");  // an empty text, never the null one
    QChar* out = text.data();
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        if (static_cast<unsigned char>(utf8[k]) >= 0x80) {
            text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            return text;
        }
        out[k] = QLatin1Char(utf8[k]);
    }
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
    // With no padTo, or a text already at least padTo long, the cached text is returned as is; the
    // cheap size test runs before counting characters. E.g. padTo 10 and "abc" give a padded copy
    // of 10, while the cached text stays unpadded for UnpaddedValue.
    if (cell.padTo <= 0 || (text.size() >= cell.padTo && sys::characters::Count(text) >= cell.padTo))
        return text;
    QString padded = text;
    sys::characters::PadTo(padded, cell.padTo);
    return sys::Variant(std::move(padded));
}

sys::Variant ServerRow::UnpaddedValue(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    // Only a text differs from Value, by skipping the padding.
    return cell.kind == Kind::Text ? sys::Variant(Characters(cell)) : Value(column);
}

std::optional<QStringView> ServerRow::UnpaddedText(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    if (cell.kind != Kind::Text)
        return std::nullopt;
    return QStringView(Characters(cell));
}

std::optional<std::string_view> ServerRow::UnpaddedUtf8(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    if (cell.kind != Kind::Text)
        return std::nullopt;
    return std::string_view(cell.utf8);
}

std::optional<std::int64_t> ServerRow::DateMSecs(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    if (cell.kind != Kind::Date)
        return std::nullopt;
    return cell.msecs;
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
    // The kind alone decides how the cell reads; cell.value is left as it was.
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
    // assign reuses the string's capacity from earlier rows. Resetting widened makes the next
    // Characters call widen the new bytes.
    cell.utf8.assign(utf8);
    cell.widened = false;
}

}  // namespace adodb
