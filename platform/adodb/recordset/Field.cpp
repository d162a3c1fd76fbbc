/*
 * Gives a view of one column of a record set by its index into the set's core. Every value read or
 * write is forwarded to RecordsetCore with that index. The column's description is looked up in
 * the core's current column list on each call. Only the properties collection is held by the field
 * itself, and it is built on first use.
 */
#include "platform/adodb/recordset/Field.h"

#include "platform/adodb/recordset/RecordsetCore.h"

namespace adodb {

// The core is held by pointer and not owned, so the field is usable only while that core lives.
Field::Field(RecordsetCore& core, int index) : m_core(&core), m_index(index) {}

adodb::Properties& Field::Properties()
{
    if (m_properties)
        return *m_properties;
    // The column stays as the field was made with it: a set whose columns change makes its
    // fields again.
    const ColumnInfo& column = Column();
    // emplace builds the collection once; later calls return the cached one, so properties changed
    // through it persist for the field's life.
    adodb::Properties& properties = m_properties.emplace();
    // Positions 0 to 3 are what callers read by number; position 1 is the base column name.
    properties.AddNew(QStringLiteral("BASECATALOGNAME"), column.baseCatalog, true);
    properties.AddNew(QStringLiteral("BASECOLUMNNAME"), column.baseColumn, true);
    properties.AddNew(QStringLiteral("BASESCHEMANAME"), column.baseSchema, true);
    properties.AddNew(QStringLiteral("BASETABLENAME"), column.baseTable, true);
    // Both flags are fixed at false, whatever the column's actual kind.
    properties.AddNew(QStringLiteral("ISAUTOINCREMENT"), false, true);
    properties.AddNew(QStringLiteral("KEYCOLUMN"), false, true);
    return properties;
}

const ColumnInfo& Field::Column() const
{
    // The core's columns are indexed without a range check, so the index must lie within them;
    // Rebuild makes indices 0 to count-1.
    return m_core->Columns()[static_cast<std::size_t>(m_index)];
}

QString Field::Name() const { return Column().name; }
sys::Variant Field::Value() const { return m_core->Value(m_index); }
sys::Variant Field::UnpaddedValue() const { return m_core->UnpaddedValue(m_index); }
std::optional<QStringView> Field::UnpaddedText() const
{
    return m_core->UnpaddedText(m_index);
}
void Field::SetValue(const sys::Variant& value) { m_core->SetValue(m_index, value); }
void Field::SetText(QStringView text)
{
    m_core->SetText(m_index, text);
}
sys::Variant Field::OriginalValue() const { return m_core->OriginalValue(m_index); }
DataTypeEnum Field::Type() const { return Column().type; }
int Field::DefinedSize() const { return Column().definedSize; }
int Field::Precision() const { return Column().precision; }
int Field::NumericScale() const { return Column().numericScale; }
int Field::Attributes() const { return m_core->Attributes(m_index); }

}  // namespace adodb
