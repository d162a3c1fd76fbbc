#include "platform/adodb/foxpro/ColumnComparison.h"

#include "platform/system/CharacterText.h"

#include <QByteArray>
#include <cmath>

namespace adodb::foxpro {

namespace {

bool Contains(const QByteArray& upper, const char* word)
{
    return upper.contains(word);
}

// The white space the store's reading of a number skips around it (not the blank a trim takes).
bool IsNumberSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether no reading of the text makes it a number, so that NUMERIC affinity leaves it a text:
// it holds a character no number has, or a sign neither at its front nor after an exponent's
// letter ("1990-01-05", "10:30"). A text that may be a number (letters among them) is in doubt.
bool SurelyNoNumber(std::string_view text)
{
    bool begun = false;
    char previous = 0;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == '+' || c == '-') {
            if (begun && previous != 'e' && previous != 'E')
                return true;
        } else if (!digit && !letter && c != '.' && !IsNumberSpace(c)) {
            return true;
        }
        begun = begun || !IsNumberSpace(c);
        previous = c;
    }
    return false;
}

// An integer and a real are the same number when the real is that whole number exactly.
bool SameNumber(std::int64_t integer, double real)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    return real >= -kTwoTo63 && real < kTwoTo63 && std::trunc(real) == real && std::int64_t(real) == integer;
}

}  // namespace

ColumnComparison::ColumnComparison(std::string_view declaredType, std::string_view collation)
{
    // SQLite's own rules for a declared type's affinity, in their order.
    const QByteArray type = QByteArray(declaredType.data(), qsizetype(declaredType.size())).toUpper();
    if (Contains(type, "INT"))
        m_affinity = Affinity::Numeric;
    else if (Contains(type, "CHAR") || Contains(type, "CLOB") || Contains(type, "TEXT"))
        m_affinity = Affinity::Text;
    else if (Contains(type, "BLOB") || type.isEmpty())
        m_affinity = Affinity::Blob;
    else
        m_affinity = Affinity::Numeric;
    const QByteArray name = QByteArray(collation.data(), qsizetype(collation.size())).toUpper();
    m_collation = name.isEmpty() || name == "BINARY" ? Collation::Binary
                  : name == "RTRIM"                  ? Collation::RightTrimmed
                                                     : Collation::Other;
}

bool ColumnComparison::Same(const BoundValue& written, sqlite3_value* stored) const
{
    const int storage = sqlite3_value_type(stored);
    if (written.storage == SQLITE_NULL || storage == SQLITE_NULL)
        return written.storage == storage;
    switch (written.storage) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // A text column compares a number as its text, whose form is the store's: in doubt.
        if (m_affinity == Affinity::Text)
            return false;
        if (storage == SQLITE_INTEGER)
            return written.storage == SQLITE_INTEGER ? written.integer == sqlite3_value_int64(stored)
                                                     : SameNumber(sqlite3_value_int64(stored), written.real);
        if (storage == SQLITE_FLOAT)
            return written.storage == SQLITE_FLOAT ? written.real == sqlite3_value_double(stored)
                                                   : SameNumber(written.integer, sqlite3_value_double(stored));
        return false;  // a number is never a text
    case SQLITE_TEXT: {
        if (storage != SQLITE_TEXT || (m_affinity == Affinity::Numeric && !SurelyNoNumber(written.Text())))
            return false;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        return SameText(written.Text(), std::string_view(bytes ? bytes : "", std::size_t(sqlite3_value_bytes(stored))));
    }
    default: return false;
    }
}

bool ColumnComparison::SameText(std::string_view written, std::string_view stored) const
{
    switch (m_collation) {
    case Collation::Binary: return written == stored;
    case Collation::RightTrimmed:
        return sys::characters::WithoutEndBlanks(written) == sys::characters::WithoutEndBlanks(stored);
    case Collation::Other: return false;
    }
    return false;
}

}  // namespace adodb::foxpro
