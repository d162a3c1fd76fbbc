#pragma once

#include "platform/adodb/provider/Provider.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace adodb {

// The current row of a server-side set, as its cursor reads it. A text of a fixed-length column
// is kept as stored and padded only when a caller reads the padded value, and a text's buffer
// serves the next row again once no caller holds it, so reading a row forward allocates little.
class ServerRow final : public CellSink {
public:
    // Reads the cursor's next row; false after its last row.
    bool Fetch(ProviderCursor& cursor);
    void Clear();

    // The value as the column holds it: a text of a fixed-length column blank-padded to its size.
    sys::Variant Value(int column) const;
    // The value, but a text of a fixed-length column as stored, without the padding.
    sys::Variant UnpaddedValue(int column) const;
    // The text UnpaddedValue gives, read in place while the row stays; none for a value not a text.
    std::optional<QStringView> UnpaddedText(int column) const;

    void Null(int column) override;
    void Integer(int column, std::int64_t value) override;
    void Real(int column, double value) override;
    void Logical(int column, bool value) override;
    void Date(int column, std::int64_t msecs) override;
    void Text(int column, std::string_view utf8, int padTo) override;
    void Value(int column, const sys::Variant& value) override;

private:
    struct Cell {
        sys::Variant value;  // any value but a text
        QString text;        // a text, kept apart so that its buffer can be written again
        int padTo = 0;
        bool isText = false;
    };
    Cell& Set(int column, sys::Variant value);

    std::vector<Cell> m_cells;
};

}  // namespace adodb
