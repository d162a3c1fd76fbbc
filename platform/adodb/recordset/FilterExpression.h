#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/rows/RowStore.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace adodb {

// A filter criteria text compiled once against a set's columns and evaluated in memory:
// "field op value" terms joined by And/Or (any case, parentheses allowed), operators = <> < >
// <= >= LIKE (wildcards * and %), values 'text' ('' is one quote), #date#, numbers and Null.
// Texts compare without letter case and without trailing blanks. Nothing of it reaches SQL.
class FilterExpression {
public:
    // Raises 3001 for a malformed text or a field the set does not have.
    static std::unique_ptr<FilterExpression> Compile(const QString& criteria, const std::vector<ColumnInfo>& columns);
    ~FilterExpression();

    bool Matches(const RowStore& rows, std::uint32_t row) const;

    struct Node;

private:
    explicit FilterExpression(std::unique_ptr<Node> root);
    std::unique_ptr<Node> m_root;
};

}  // namespace adodb
