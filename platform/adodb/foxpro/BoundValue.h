#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/values/StoredCell.h"
#include "platform/system/CharacterText.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/Contract.h"
#include "platform/system/Variant.h"

#include <QByteArray>
#include <cstdint>
#include <sqlite3.h>
#include <string_view>

namespace adodb::foxpro {

// A value in the form the store is handed it: Null, an integer, a real or UTF-8 text. Dates
// become ISO texts and fixed-length texts lose their padding, as the column keeps them.
struct BoundValue {
    int storage = SQLITE_NULL;  // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT (or SQLITE_BLOB, from SQLite)
    std::int64_t integer = 0;
    double real = 0;

    // The UTF-8 text of a SQLITE_TEXT value.
    std::string_view Text() const { return m_text; }

    // columnType is the type of the column the value goes to (Empty when unknown).
    static BoundValue From(const sys::Variant& value, DataTypeEnum columnType);
    // The same in place, reusing the text's memory: a batch binds a million rows this way.
    void Assign(const sys::Variant& value, DataTypeEnum columnType);
    // The same from a value as a client-side set stores it, without the Variant it stands for.
    // A plain ASCII text is the cell's own bytes, not a copy: the cell must outlive the binding.
    // A batch binds every value of a million rows this way: the usual ones here, the others aside.
    [[gnu::always_inline]] void Assign(const StoredCell& cell, DataTypeEnum columnType)
    {
        switch (cell.kind) {
        case StoredCell::Kind::Empty:
        case StoredCell::Kind::Null: storage = SQLITE_NULL; return;
        case StoredCell::Kind::Logical:
        case StoredCell::Kind::Integer:
            storage = SQLITE_INTEGER;
            integer = cell.word;
            return;
        case StoredCell::Kind::Real:
            storage = SQLITE_FLOAT;
            real = cell.real;
            return;
        case StoredCell::Kind::Text:
            if (PlainText(cell, columnType, m_text)) {
                storage = SQLITE_TEXT;
                return;
            }
            break;
        default: break;
        }
        AssignAside(cell, columnType);
    }
    // Whether the cell is a text bound as its own bytes, and those bytes: ASCII bytes are the
    // text's characters, bound as they are, without the padding a fixed-length column drops.
    // Anything else takes the Variant's way through UTF-16.
    [[gnu::always_inline]] static bool PlainText(const StoredCell& cell, DataTypeEnum columnType,
                                                 std::string_view& bytes)
    {
        return PlainText(cell, columnType == DataTypeEnum::Char, bytes);
    }
    // PlainText for a column told fixed-length or not. A text told bare when it was kept goes to
    // a fixed-length column as it stands: its bytes are not looked at again.
    [[gnu::always_inline]] static bool PlainText(const StoredCell& cell, bool fixedLength, std::string_view& bytes)
    {
        if (cell.kind != StoredCell::Kind::Text)
            return false;
        if (fixedLength && cell.bareAscii) [[likely]] {
            bytes = cell.utf8;
            return true;
        }
        if ((cell.padded && !fixedLength) || !cell.IsAsciiText())
            return false;
        bytes = cell.utf8;
        if (fixedLength)
            bytes = sys::characters::WithoutEndBlanks(bytes);
        return true;
    }
    // Binds UTF-8 text as BindTo binds a SQLITE_TEXT value.
    static int BindText(sqlite3_stmt* statement, int index, std::string_view text, sqlite3_destructor_type lifetime)
    {
        // SQLite binds a null pointer as Null: an empty text still needs an address.
        return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()), lifetime);
    }
    // BindText of the bytes PlainText gives a fixed-length column of a text cell told bare: at
    // least one, so that they have an address of their own.
    [[gnu::always_inline]] static int BindBareText(sqlite3_stmt* statement, int index, const StoredCell& cell,
                                                   sqlite3_destructor_type lifetime)
    {
        TARNWELL_EXPECTS(cell.kind == StoredCell::Kind::Text && cell.bareAscii && !cell.utf8.empty());
        return sqlite3_bind_text(statement, index, cell.utf8.data(), int(cell.utf8.size()), lifetime);
    }
    // A value SQLite computed, as it stands.
    static BoundValue From(sqlite3_value* value);

    // The longest text of a day: "yyyy-MM-dd 00:00:00"; the text of a day alone: "yyyy-MM-dd".
    static constexpr std::size_t kLongestDayText = 19;
    static constexpr std::size_t kDayAloneText = 10;
    // Whether a day (a date at midnight) goes to a column of this type with its time of day.
    static bool DayWithTime(DataTypeEnum columnType);
    // Whether the day so many days from 1970-01-01 is of the years 1 to 9999, which PutDayText writes.
    static bool IsWrittenDay(std::int64_t daysSince1970)
    {
        return daysSince1970 >= sys::calendar::kFirstDayOfYear1 && daysSince1970 < sys::calendar::kDayAfterYear9999;
    }
    // The text a Day cell of such a day is bound as, into out (kLongestDayText bytes): "yyyy-MM-dd",
    // with " 00:00:00" after it where withTime; gives its length.
    static std::size_t PutDayText(std::int64_t daysSince1970, bool withTime, char* out);

    // lifetime is SQLITE_TRANSIENT (SQLite copies the text) or SQLITE_STATIC (the value must
    // stay unchanged until the statement is bound anew). Returns a SQLite result code.
    int BindTo(sqlite3_stmt* statement, int index, sqlite3_destructor_type lifetime) const
    {
        switch (storage) {
        case SQLITE_INTEGER: return sqlite3_bind_int64(statement, index, integer);
        case SQLITE_FLOAT: return sqlite3_bind_double(statement, index, real);
        case SQLITE_TEXT: return BindText(statement, index, m_text, lifetime);
        default: return sqlite3_bind_null(statement, index);  // never a blob: no Variant makes one
        }
    }

private:
    // Assign of a date, a value kept whole or a text that is not plain ASCII.
    void AssignAside(const StoredCell& cell, DataTypeEnum columnType);
    void AssignDate(const QDate& date, const QTime& time, DataTypeEnum columnType);
    // The date of the day so many days from 1970-01-01, at the time of day so many milliseconds
    // after its midnight.
    void AssignDay(std::int64_t daysSince1970, std::int64_t msecsOfDay, DataTypeEnum columnType);
    // Takes m_buffer, just filled, as the text.
    void UseBuffer();

    // The text when it is made here. A copy of the value shares the buffer, so a copy's text
    // stays valid: whichever of them changes its buffer next gets a buffer of its own.
    QByteArray m_buffer;
    std::string_view m_text;  // m_buffer's bytes, or a stored cell's
};

}  // namespace adodb::foxpro
