#pragma once

#include "platform/adodb/Provider.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adodb {

// The current row of a server-side set, as its cursor reads it. A text is kept as the UTF-8 bytes
// the cursor hands over and made characters only when a caller first asks for them, so a caller
// that writes the bytes (the export) never widens it; a text of a fixed-length column is padded
// only when a caller reads the padded value. A text's buffer serves the next row again once no
// caller holds it, so reading a row forward allocates little.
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
    // The UTF-8 bytes of the text UnpaddedText gives, read in place while the row stays; none
    // for a value not a text.
    std::optional<std::string_view> UnpaddedUtf8(int column) const;
    // The milliseconds since 1970 in UTC of a date and time, which Value gives as a date and
    // time in UTC; none for a value of another kind.
    std::optional<std::int64_t> DateMSecs(int column) const;

    void Null(int column) override;
    void Integer(int column, std::int64_t value) override;
    void Real(int column, double value) override;
    void Logical(int column, bool value) override;
    void Date(int column, std::int64_t msecs) override;
    void Text(int column, std::string_view utf8, int padTo) override;
    void Value(int column, const sys::Variant& value) override;

private:
    enum class Kind : std::uint8_t { Value, Text, Date };
    struct Cell {
        sys::Variant value;      // any value but a text or a date
        std::string utf8;        // a text as read
        mutable QString text;    // the text's characters, once asked for
        std::int64_t msecs = 0;  // a date
        int padTo = 0;
        Kind kind = Kind::Value;
        mutable bool widened = false;  // whether text holds the text's characters
    };
    Cell& Set(int column, sys::Variant value);
    // The text's characters, made of its bytes the first time they are asked for.
    static const QString& Characters(const Cell& cell);

    std::vector<Cell> m_cells;
};

}  // namespace adodb
