#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace adodb {
class Recordset;
}  // namespace adodb

namespace engine {

// Which format an element's setting carries: the reader checks a file's values in their import
// format; the import of a file and the writer work in the effective (Solvan) format, and only
// the import notes whether that one differs.
enum class ElementFilling { Reader, Import, Export };

// One file element as the engine works with it: a dlelement row with every code id turned into
// its code word.
struct ElementSetting {
    QString ColumnTitle;
    QString FieldName;
    QString DataType;
    QString ValueType;
    QString FieldFormat;
    bool IsRequired = false;
    bool IsSkipped = false;
    std::int16_t FieldLength = 0;
    QString CodeTypeId;  // as stored: users trim it before testing and translating
    QString FieldValue;
    bool SolvanFormatDiffers = false;
    bool IsLookup = false;
    QString LookupTypeId;

    // The import name of the staging field a column holds (the column's name when none).
    using ColumnTitleSource = std::function<QString(const QString& fieldName)>;

    // One setting per row of an element list, in its order; the code words come from the global
    // code helper. Leaves the list on its first row. Raises for a Null format, a Null or
    // non-numeric length, a length beyond 16 bits and a missing code helper; an empty list
    // gives an empty array.
    static std::vector<ElementSetting> FromElementList(adodb::Recordset& elementList, ElementFilling filling,
                                                       const ColumnTitleSource& columnTitle);
    // The file column of a field name: the first element of that name, in any letter case.
    // Raises "Item not found" for a name no element has.
    static int ColumnOf(const std::vector<ElementSetting>& fileColumns, const QString& name);
};

}  // namespace engine
