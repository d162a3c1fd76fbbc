#pragma once

#include "platform/adodb/NumberRange.h"

#include <optional>

namespace engine {

// What the staging column an element's value is stored in holds, told to the reader so that a
// value the column would refuse is refused with its own line, before it is written.
struct ColumnLimit {
    // The size in characters of a text column; 0 for a column of another type or of no set size.
    int size = 0;
    // A number column: a value that is no number is refused, not stored as 0.
    bool number = false;
    // A numeric column's range: a number beyond it is refused.
    std::optional<adodb::NumberRange> range;
};

}  // namespace engine
