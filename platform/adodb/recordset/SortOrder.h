#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/rows/RowStore.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace adodb {

// A sort text "field [ASC|DESC], ..." read against a set's columns. Sorting is stable: rows
// with equal keys keep their order. Texts sort without letter case and trailing blanks; Null
// sorts first.
class SortOrder {
public:
    // Raises 3001 for a malformed text or an unknown field.
    static SortOrder Parse(const QString& text, const std::vector<ColumnInfo>& columns);

    bool IsEmpty() const { return m_keys.empty(); }
    struct Key {
        int column = 0;
        bool descending = false;
    };
    const std::vector<Key>& Keys() const { return m_keys; }

    // Sorts order, indices of rows, by the rows' keys.
    void SortIndices(std::vector<std::uint32_t>& order, const RowStore& rows) const;

private:
    std::vector<Key> m_keys;
    std::vector<ColumnInfo> m_columns;
};

}  // namespace adodb
