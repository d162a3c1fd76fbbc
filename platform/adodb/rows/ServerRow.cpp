#include "platform/adodb/rows/ServerRow.h"

#include "platform/system/CharacterText.h"

#include <QDateTime>

namespace adodb {

bool ServerRow::Fetch(ProviderCursor& cursor)
{
    m_cells.resize(cursor.Columns().size());
    return cursor.FetchInto(*this);
}

void ServerRow::Clear()
{
    m_cells.clear();
}

sys::Variant ServerRow::Value(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    if (!cell.isText)
        return cell.value;
    if (cell.padTo <= 0 || (cell.text.size() >= cell.padTo && sys::characters::Count(cell.text) >= cell.padTo))
        return cell.text;
    QString padded = cell.text;
    sys::characters::PadTo(padded, cell.padTo);
    return sys::Variant(std::move(padded));
}

sys::Variant ServerRow::UnpaddedValue(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    return cell.isText ? sys::Variant(cell.text) : cell.value;
}

std::optional<QStringView> ServerRow::UnpaddedText(int column) const
{
    const Cell& cell = m_cells[std::size_t(column)];
    if (!cell.isText)
        return std::nullopt;
    return QStringView(cell.text);
}

ServerRow::Cell& ServerRow::Set(int column, sys::Variant value)
{
    Cell& cell = m_cells[std::size_t(column)];
    cell.value = std::move(value);
    cell.isText = false;
    return cell;
}

void ServerRow::Null(int column) { Set(column, sys::Variant::null()); }
void ServerRow::Integer(int column, std::int64_t value) { Set(column, sys::Variant(value)); }
void ServerRow::Real(int column, double value) { Set(column, sys::Variant(value)); }
void ServerRow::Logical(int column, bool value) { Set(column, sys::Variant(value)); }
void ServerRow::Value(int column, const sys::Variant& value) { Set(column, value); }

void ServerRow::Date(int column, std::int64_t msecs)
{
    Set(column, sys::Variant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)));
}

void ServerRow::Text(int column, std::string_view utf8, int padTo)
{
    Cell& cell = Set(column, sys::Variant());
    cell.isText = true;
    cell.padTo = padTo;
    QString& text = cell.text;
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
            return;
        }
        out[k] = QLatin1Char(utf8[k]);
    }
}

}  // namespace adodb
