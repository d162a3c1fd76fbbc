/*
 * Keeps one Field per column of a record set's core and finds a field by position or by name.
 */
#include "platform/adodb/recordset/Fields.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/RecordsetCore.h"

namespace adodb {

int Fields::Count() const
{
    return static_cast<int>(m_fields.size());
}

Field& Fields::Item(int index)
{
    // A position out of range raises item-not-found with the number as the item's name; for
    // example, Item(5) on a three-column set raises it.
    if (index < 0 || index >= Count())
        RaiseItemNotFound(QString::number(index));
    return m_fields[static_cast<std::size_t>(index)];
}

Field& Fields::Item(const QString& name)
{
    // The name is trimmed before the core's lookup, so " Name " finds Name; a negative index means
    // no such column.
    const int index = m_core->ColumnIndex(name.trimmed());
    if (index < 0)
        RaiseItemNotFound(name);
    return m_fields[static_cast<std::size_t>(index)];
}

void Fields::Append(const QString& name, DataTypeEnum type, int definedSize, int attributes, int precision,
                    int numericScale)
{
    ColumnInfo column;
    column.name = name;
    column.type = type;
    column.definedSize = definedSize;
    column.precision = precision;
    column.numericScale = numericScale;
    // Only the core receives the new column; this list gains its Field only when Rebuild runs.
    m_core->AppendColumn(std::move(column), attributes);
}

void Fields::Rebuild()
{
    // Clearing drops every old Field together with any properties it built, and references to them
    // become invalid; each new field gets index i for column i.
    m_fields.clear();
    const std::size_t columns = m_core->Columns().size();
    for (std::size_t i = 0; i < columns; ++i)
        m_fields.emplace_back(*m_core, int(i));
}

}  // namespace adodb
