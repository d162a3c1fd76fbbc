#include "engine/import/LineIdKey.h"

#include "engine/import/FilterKey.h"

#include <string_view>
#include <utility>

namespace engine {

namespace {

// A value of a line as the line keeps it, as the import stores it: the field without the blanks
// at its ends, which the reader trims, any other white space kept. Empty for a skipped element.
QString KeptValue(const CheckedLines& lines, std::size_t line, int fileColumn)
{
    return lines.Text(line, static_cast<std::size_t>(fileColumn)).value_or(QString());
}

}  // namespace

LineIdKey::LineIdKey(QStringList fields, std::vector<int> fileColumns, std::vector<IdPartKey> parts)
    : m_fields(std::move(fields)), m_fileColumns(std::move(fileColumns)), m_parts(std::move(parts))
{
    if (AllText(m_parts))
        m_parts.clear();
}

LineIdKey LineIdKey::Of(const QStringList& fields, const std::vector<ElementSetting>& fileColumns,
                        const std::vector<ElementSetting>& elements, const std::vector<adodb::ColumnInfo>& idColumns)
{
    std::vector<int> columns;
    for (const QString& field : fields)
        columns.push_back(ElementSetting::ColumnOf(fileColumns, field));
    // A line's id values are keyed as the stored ids are, each read as it would be stored.
    std::vector<IdPartKey> parts;
    for (std::size_t i = 0; i < columns.size() && i < idColumns.size(); ++i)
        parts.emplace_back(idColumns[i], IdPartKey::ReadingOf(elements, columns[i]));
    return LineIdKey(fields, std::move(columns), std::move(parts));
}

template <typename LineAt>
void LineIdKey::AppendEach(PackedIdKeys& keys, const CheckedLines& lines, std::size_t count, LineAt lineAt) const
{
    // One text id value, the usual case, is keyed without asking the id's shape a line.
    if (m_parts.empty() && m_fileColumns.size() == 1) {
        const int column = m_fileColumns.front();
        for (std::size_t i = 0; i < count; ++i)
            AppendValueKey(keys, lines, lineAt(i), column);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            AppendKey(keys, lines, lineAt(i));
    }
}

void LineIdKey::AppendKeys(PackedIdKeys& keys, const CheckedLines& lines, std::size_t first, std::size_t last) const
{
    AppendEach(keys, lines, last - first, [first](std::size_t i) { return first + i; });
}

void LineIdKey::AppendKeys(PackedIdKeys& keys, const CheckedLines& lines, std::span<const std::size_t> positions) const
{
    AppendEach(keys, lines, positions.size(), [positions](std::size_t i) { return positions[i]; });
}

QStringList LineIdKey::Values(const CheckedLines& lines, std::size_t line) const
{
    QStringList values;
    values.reserve(static_cast<qsizetype>(m_fileColumns.size()));
    for (const int column : m_fileColumns)
        values << KeptValue(lines, line, column);
    return values;
}

QString LineIdKey::Filter(const CheckedLines& lines, std::size_t line) const
{
    const QStringList values = Values(lines, line);
    QString filter;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        QString value = values.value(i);
        const QString term = m_fields[i].trimmed() + QStringLiteral("='")
                             + value.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        filter = filter.isEmpty() ? term : filter + QStringLiteral(" And ") + term;
    }
    return filter;
}

void LineIdKey::AppendKey(PackedIdKeys& keys, const CheckedLines& lines, std::size_t line) const
{
    if (!m_parts.empty())
        keys.Add(TypedKey(lines, line));
    else
        keys.Add(FilterKey(Values(lines, line)));
}

void LineIdKey::AppendValueKey(PackedIdKeys& keys, const CheckedLines& lines, std::size_t line, int fileColumn)
{
    // The value is read where the line keeps it, and keyed as a stored text is: AddIfAscii drops
    // its trailing blanks, as FilterKey does.
    CheckedLines::LineValues values = lines.ValuesOf(line);
    values.Pass(std::size_t(fileColumn));
    const std::optional<CheckedLines::Utf8Value> value = values.Next();
    if (!value || !value->ascii || !keys.AddIfAscii(value->bytes)) [[unlikely]]
        AppendTextKey(keys, lines, line, fileColumn);
}

void LineIdKey::AppendTextKey(PackedIdKeys& keys, const CheckedLines& lines, std::size_t line, int fileColumn)
{
    keys.Add(FilterKey(KeptValue(lines, line, fileColumn)));
}

QString LineIdKey::TypedKey(const CheckedLines& lines, std::size_t line) const
{
    if (m_parts.size() == 1)
        return m_parts.front().OfLine(KeptValue(lines, line, m_fileColumns.front()));
    QString key;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        AppendKeyPart(key, m_parts[i].OfLine(KeptValue(lines, line, m_fileColumns[i])));
    return key;
}

}  // namespace engine
