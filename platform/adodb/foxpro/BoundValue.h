#pragma once

#include "platform/adodb/ColumnInfo.h"
#include "platform/adodb/StoredCell.h"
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
    void Assign(const StoredCell& cell, DataTypeEnum columnType);
    // A value SQLite computed, as it stands.
    static BoundValue From(sqlite3_value* value);

    // lifetime is SQLITE_TRANSIENT (SQLite copies the text) or SQLITE_STATIC (the value must
    // stay unchanged until the statement is bound anew). Returns a SQLite result code.
    int BindTo(sqlite3_stmt* statement, int index, sqlite3_destructor_type lifetime) const;

private:
    void AssignDate(const QDate& date, const QTime& time, DataTypeEnum columnType);
    // Takes m_buffer, just filled, as the text.
    void UseBuffer();

    // The text when it is made here. A copy of the value shares the buffer, so a copy's text
    // stays valid: whichever of them changes its buffer next gets a buffer of its own.
    QByteArray m_buffer;
    std::string_view m_text;  // m_buffer's bytes, or a stored cell's
};

}  // namespace adodb::foxpro
