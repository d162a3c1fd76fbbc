#pragma once

#include "engine/import/FilterKey.h"
#include "engine/import/IdPartKey.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class CheckedLines;
struct ElementSetting;

// Answers whether a parent row exists: a parent-key element names a parent staging table and
// its key column, and a value may be imported only when that table holds a row with it. Each
// table's key values are read once, when the table is first registered, into a hash set, so a
// file of many lines costs no database access and no scan per line. Values compare as the key
// column holds them, as ids do (IdPartKey): numbers by value, dates by date, texts without
// trailing blanks or letter case.
class CFKValidation {
public:
    // Registers a parent table (trimmed, compared without letter case) with its key column and
    // reads the column's values; a table registered before is left as it is, key column and all.
    // A table or column that the staging database does not declare, or a read that fails, goes
    // to the error trap and leaves the table without data.
    void AddFK(const QString& strTableName, const QString& strFKFieldName);
    // True when the registered table holds a row whose key equals strFKValue as the key column
    // holds it (IdPartKey), the value read as an element of no format reads it. An unregistered
    // table, or one left without data, goes to the error trap and gives False.
    bool ParentExists(const QString& strTableName, const QString& strFKValue) const;
    // The same, the value read as valueKey reads it (ValueKey of the same table).
    bool ParentExists(const QString& strTableName, const QString& strFKValue, const IdPartKey& valueKey) const;
    // How a child's value is keyed against the registered table's key column: read as its
    // element reads it, held as the key column holds it. None for a table not registered or
    // left without data.
    std::optional<IdPartKey> ValueKey(const QString& strTableName, IdPartKey::Reading reading) const;

    // The tables registered, in order, as stored (trimmed, upper case).
    std::vector<QString> Tables() const;

    // Takes the parent-key element of field (a file's element) with its parent table and key
    // column, and registers the table (AddFK).
    void AddParentElement(const QString& field, const QString& strTableName, const QString& strFKFieldName);
    // Settles once a file where each parent element's value is (its column among fileColumns)
    // and how it is keyed: read as its element (of elements) reads it, compared as the parent's
    // key column holds it, as a line's id is. Raises "Item not found" for a field no file column has.
    void PlaceParentElements(const std::vector<ElementSetting>& fileColumns,
                             const std::vector<ElementSetting>& elements);
    bool HasParentElements() const { return !m_parents.empty(); }
    // Checks the parents of a line, each by its value as the line keeps it: the number of those
    // whose table holds no row of it, and their texts, one a line, in messages.
    std::int16_t MissingParents(const CheckedLines& lines, std::size_t line, QString& messages) const;

private:
    // A parent-key element: its table, key column and the field of its own value (all upper
    // case), the file column of that value and how the value is keyed against the key column
    // (none when the parent table could not be read).
    struct ParentElement {
        QString table;
        QString column;
        QString field;
        int fileColumn = 0;
        std::optional<IdPartKey> valueKey;
    };

    struct ParentTable {
        QString name;
        QString keyColumn;
        // The key of the key column's values, read without a format; none: the table could not
        // be read.
        std::optional<IdPartKey> key;
        FilterKeySet keys;
    };

    const ParentTable* Find(const QString& strTableName) const;
    bool Holds(const QString& strTableName, const QString& strFKValue, const IdPartKey* valueKey) const;

    std::vector<ParentTable> m_tables;
    std::vector<ParentElement> m_parents;
};

}  // namespace engine
