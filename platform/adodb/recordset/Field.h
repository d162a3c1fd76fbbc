#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/types/Properties.h"
#include "platform/system/Variant.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace adodb {

class RecordsetCore;

// One column of a record set, read and written on the set's current row.
class Field {
public:
    Field(RecordsetCore& core, int index);

    QString Name() const;
    // The current row's value; Null stays distinct from the empty text. Raises 3021 when
    // there is no current row.
    sys::Variant Value() const;
    // Value, except that a text of a fixed-length column may come without the blanks that pad
    // it to its size: for a caller that trims the text anyway, which then need not be padded.
    sys::Variant UnpaddedValue() const;
    // The text UnpaddedValue gives, read in place while the set stays on its row, where the set
    // holds it so (RecordsetCore::UnpaddedText); none otherwise.
    std::optional<QStringView> UnpaddedText() const;
    // Writes the current row's value. Raises 3251 on a read-only set, 3421 for a value of the
    // wrong type and 0x80040E57 for a text longer than a fixed-size column.
    void SetValue(const sys::Variant& value);
    // The same as SetValue of the text; spares making a Variant of a text an import writes.
    void SetText(QStringView text);
    // The value as the row was read (or Null for a row added since).
    sys::Variant OriginalValue() const;

    DataTypeEnum Type() const;
    int DefinedSize() const;
    int Precision() const;
    int NumericScale() const;
    int Attributes() const;

    // By position: 0 base catalog, 1 base column name, 2 base schema, 3 base table; and by
    // name ("BASECOLUMNNAME", "BASETABLENAME", ...). Made of the column when first asked for:
    // every field of every set opened is made, few are ever asked for their properties.
    adodb::Properties& Properties();

    const ColumnInfo& Column() const;

private:
    RecordsetCore* m_core;
    int m_index;
    std::optional<adodb::Properties> m_properties;
};

}  // namespace adodb
