#pragma once

#include "platform/adodb/provider/Provider.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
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
    // The bytes of the text UnpaddedText gives where it is plain ASCII, read in place while the
    // row stays; none for a text beyond ASCII or a value not a text.
    std::optional<std::string_view> UnpaddedAscii(int column) const
    {
        const Cell& cell = m_cells[std::size_t(column)];
        if (cell.kind != Kind::Text || !cell.ascii)
            return std::nullopt;
        return Bytes(cell);
    }
    // The value of a column that holds neither a text nor a date, as Value gives it, read in
    // place while the row stays; null for a text or a date.
    const sys::Variant* HeldValue(int column) const
    {
        const Cell& cell = m_cells[std::size_t(column)];
        return cell.kind == Kind::Value ? &cell.value : nullptr;
    }
    // The milliseconds since 1970 in UTC of a date and time, which Value gives as a date and
    // time in UTC; none for a value of another kind.
    std::optional<std::int64_t> DateMSecs(int column) const
    {
        const Cell& cell = m_cells[std::size_t(column)];
        if (cell.kind != Kind::Date)
            return std::nullopt;
        return cell.msecs;
    }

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
        sys::Variant value;    // any value but a text or a date
        mutable QString text;  // a text's characters, once asked for
        std::int64_t msecs = 0;  // a date
        std::uint32_t offset = 0, size = 0;  // a text's bytes in the row's
        int padTo = 0;
        Kind kind = Kind::Value;
        bool ascii = false;            // the text is plain ASCII
        mutable bool widened = false;  // text holds the text's characters
    };
    Cell& Set(int column, sys::Variant value);
    std::string_view Bytes(const Cell& cell) const { return {m_bytes.data() + cell.offset, cell.size}; }
    // The text's characters, made of its bytes the first time they are asked for.
    const QString& Characters(const Cell& cell) const;

    std::vector<Cell> m_cells;
    // The row's texts as read, one after another, in a buffer kept from one row to the next.
    std::vector<char> m_bytes;
    std::size_t m_used = 0;
};

}  // namespace adodb
