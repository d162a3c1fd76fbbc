#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/recordset/Field.h"

#include <QString>
#include <deque>

namespace adodb {

class RecordsetCore;

// The columns of a record set, by name (any letter case) or by position from 0; an unknown
// name or position raises 3265.
class Fields {
public:
    explicit Fields(RecordsetCore& core) : m_core(&core) {}

    int Count() const;
    Field& Item(int index);
    Field& Item(const QString& name);
    Field& operator[](int index) { return Item(index); }
    Field& operator[](const QString& name) { return Item(name); }

    // Defines a column of a fabricated set before it is opened without a connection. Char
    // columns are blank-padded to definedSize like database ones. Numeric columns take
    // precision and scale. Raises 3705 once the set is open.
    void Append(const QString& name, DataTypeEnum type, int definedSize = 0,
                int attributes = static_cast<int>(FieldAttributeEnum::Unspecified), int precision = 0,
                int numericScale = 0);

private:
    friend class RecordsetCore;
    void Rebuild();

    RecordsetCore* m_core;
    std::deque<Field> m_fields;
};

}  // namespace adodb
