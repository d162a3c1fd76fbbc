/*
 * Implements FoxPro built-in functions as SQLite scalar functions: each callback reads its
 * sqlite3_value arguments and sets the result on the context. RegisterFoxProFunctions installs
 * them on one connection from a table of name, argument count and body. DTOC, PADL and PADR are
 * each registered under two counts, and INLIST takes any count. Dates travel as ISO text: CTOD and
 * CTOT write that form, and DTOS, DTOC, YEAR, MONTH and DAY parse it back through StoredDate.
 * Registration stops at the first failure and returns its code.
 */
#include "platform/adodb/foxpro/FoxProFunctions.h"

#include "platform/adodb/values/IsoDateText.h"
#include "platform/system/CharacterText.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumberGrammar.h"
#include "platform/system/LocalTime.h"
#include "platform/system/MonthFirstDate.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace adodb::foxpro {

namespace {
QString TextArg(sqlite3_value* value)
{
    // The byte count is read after sqlite3_value_text, so it measures the UTF-8 text just
    // produced; a NULL value gives an empty QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void ResultText(sqlite3_context* context, QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool IsNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

// VAL: the leading number of a text (blanks first allowed), 0 when there is none.
void Val(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // A value already stored as a number is returned unchanged, in its own storage class.
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string s = text ? text : "";
    // Only spaces are skipped, not tabs; an empty or all-blank text gives 0.
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) {
        sqlite3_result_int(context, 0);
        return;
    }
    // The number's grammar, without an exponent: VAL reads none.
    const std::string_view rest = std::string_view(s).substr(i);
    const std::size_t length = sys::NumberGrammar::Leading(rest, false).length;
    if (length == 0) {
        sqlite3_result_int(context, 0);
        return;
    }
    const std::string_view number = rest.substr(0, length);
    const bool fraction = number.find('.') != std::string_view::npos;
    // Read exactly and without the machine's locale, as every number's text is. A whole number
    // stays an integer, so comparing it with a text column reads "12", not "12.0".
    const std::optional<sys::DecimalNumber> read = sys::DecimalNumber::Read(number);
    // A number with a '.' always becomes a real, even when it is whole: "12.0" gives 12.0, not 12.
    // A dotless number that ToInt64 cannot hold also falls back to the real.
    const std::optional<std::int64_t> whole = read && !fraction ? read->ToInt64() : std::nullopt;
    if (whole)
        sqlite3_result_int64(context, *whole);
    else
        sqlite3_result_double(context, read ? read->ToDouble() : 0.0);
}

// CTOD / CTOT: American month-first text to the store's date form; NULL for no date. A time of
// day alone holds no date, so CTOD gives NULL for it rather than the zero date.
void Ctod(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QString text = TextArg(argv[0]);
    const QDateTime value = sys::MonthFirstDate::parse(text);
    // The whole text, date and time, must parse, and its first blank-separated part must also
    // parse as a date on its own: "01/05/1990 10:30" passes on "01/05/1990".
    if (!value.isValid() || !sys::MonthFirstDate::parseDate(text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty)).isValid())
        sqlite3_result_null(context);
    else
        ResultText(context, IsoDateText::IsoDate(value));
}

void Ctot(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QDateTime value = sys::MonthFirstDate::parse(TextArg(argv[0]));
    if (!value.isValid())
        sqlite3_result_null(context);
    else
        ResultText(context, IsoDateText::IsoDateTime(value));
}

QDateTime StoredDate(sqlite3_value* value)
{
    // A NULL value, or text that ParseIso cannot read, gives an invalid QDateTime, which the
    // callers turn into blanks or 0.
    if (IsNull(value))
        return {};
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return IsoDateText::ParseIso(text, sqlite3_value_bytes(value));
}

void Dtos(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QDateTime value = StoredDate(argv[0]);
    // A missing date gives eight blanks, the same width as yyyyMMdd.
    ResultText(context, value.isValid() ? value.date().toString(QStringLiteral("yyyyMMdd")) : QString(8, u' '));
}

void Dtoc(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const QDateTime value = StoredDate(argv[0]);
    // Only a second argument equal to 1 selects the DTOS form; any other value gives MM/dd/yyyy,
    // whose blank form "  /  /    " keeps the slashes in place and the same ten characters.
    if (argc > 1 && sqlite3_value_int(argv[1]) == 1)
        ResultText(context, value.isValid() ? value.date().toString(QStringLiteral("yyyyMMdd")) : QString(8, u' '));
    else
        ResultText(context, value.isValid() ? value.date().toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("  /  /    "));
}

void DatePart(sqlite3_context* context, sqlite3_value* value, int which)
{
    const QDateTime date = StoredDate(value);
    if (!date.isValid()) {
        sqlite3_result_int(context, 0);
        return;
    }
    // which selects the part: 0 is the year, 1 the month and anything else the day; a missing date
    // gives 0 for each.
    sqlite3_result_int(context, which == 0 ? date.date().year() : which == 1 ? date.date().month() : date.date().day());
}

void Today(sqlite3_context* context, int, sqlite3_value**)
{
    ResultText(context, sys::LocalTime::now().date().toString(Qt::ISODate));
}

enum class TrimSide { Both, Left, Right };
template <TrimSide side>
void Trim(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                          std::size_t(sqlite3_value_bytes(argv[0])));
    if (side != TrimSide::Right)
        text = sys::characters::WithoutStartBlanks(text);
    if (side != TrimSide::Left)
        text = sys::characters::WithoutEndBlanks(text);
    // The view points into the argument's own buffer, so the result is copied with
    // SQLITE_TRANSIENT; the trim works on UTF-8 bytes and needs no conversion.
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

template <bool fromLeft>
void Take(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = TextArg(argv[0]);
    // Read whole, never cut to 32 bits: a count beyond the text takes all of it. Counts are of
    // characters, as SQLite's own substr() counts them.
    const qsizetype characters = sys::characters::Count(text);
    // The count is clamped to [0, characters]: LEFT("abc", -5) gives "" and LEFT("abc",
    // 1000000000000) gives "abc".
    const auto count = qsizetype(std::clamp<sqlite3_int64>(sqlite3_value_int64(argv[1]), 0, characters));
    if (fromLeft)
        ResultText(context, sys::characters::Left(text, count));
    else
        ResultText(context, QStringView(text).sliced(sys::characters::Left(text, characters - count).size()));
}

// The width asked of SPACE, PADL or PADR. A width beyond SQLite's length limit could never be
// returned: it is refused with SQLite's own "too big" error before anything that size is made.
std::optional<int> Width(sqlite3_context* context, sqlite3_value* value)
{
    const sqlite3_int64 asked = sqlite3_value_int64(value);
    // A limit argument of -1 only reads the connection's length limit, without changing it.
    if (asked > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1)) {
        sqlite3_result_error_toobig(context);
        return std::nullopt;
    }
    // A negative width counts as 0, so the result is empty.
    return int(std::max<sqlite3_int64>(asked, 0));
}

template <bool left>
void Pad(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const std::optional<int> asked = Width(context, argv[1]);
    if (!asked)
        return;
    const int width = *asked;
    // A NULL text reads as empty, so PADL(NULL, 3) gives three blanks.
    const QString text = TextArg(argv[0]);
    const QString fill = argc > 2 ? TextArg(argv[2]) : QStringLiteral(" ");
    // Only the first character of the fill is used, and an empty fill falls back to a blank:
    // PADL("7", 3, "0") gives "007".
    const QChar c = fill.isEmpty() ? QChar(u' ') : fill[0];
    const qsizetype characters = sys::characters::Count(text);
    // A text at least as wide as asked is cut from its left for both sides: PADL("abcdef", 3)
    // gives "abc".
    if (characters >= width)
        ResultText(context, sys::characters::Left(text, width));
    else
        ResultText(context, left ? QString(width - characters, c) + text : text + QString(width - characters, c));
}

void Space(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (const std::optional<int> width = Width(context, argv[0]))
        ResultText(context, QString(*width, u' '));
}

// EMPTY: NULL, blank text, zero, false.
void Empty(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_int(context, 1); return;
    case SQLITE_INTEGER: sqlite3_result_int(context, sqlite3_value_int64(argv[0]) == 0); return;
    case SQLITE_FLOAT: sqlite3_result_int(context, sqlite3_value_double(argv[0]) == 0.0); return;
    // Text and blobs land here; trimmed() drops all white space, not only blanks, so a text of
    // tabs and newlines is also empty.
    default: {
        const QString text = TextArg(argv[0]);
        sqlite3_result_int(context, text.trimmed().isEmpty());
    }
    }
}

void Nvl(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_value(context, IsNull(argv[0]) ? argv[1] : argv[0]);
}

void Iif(sqlite3_context* context, int, sqlite3_value** argv)
{
    // The condition is read as a real: NULL, 0 and a text such as "abc" (which reads as 0) all
    // select the third argument.
    const bool condition = !IsNull(argv[0]) && sqlite3_value_double(argv[0]) != 0.0;
    sqlite3_result_value(context, condition ? argv[1] : argv[2]);
}

void InList(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString needle = TextArg(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (IsNull(argv[i]))
            continue;
        // sqlite3_value_numeric_type reads a text that looks like a number as one, so INLIST('01',
        // 1) matches numerically; otherwise the two are compared as texts. NULL list entries never
        // match, and the result is NULL only when the first argument is.
        const int typeA = sqlite3_value_numeric_type(argv[0]);
        const int typeB = sqlite3_value_numeric_type(argv[i]);
        const bool numeric = (typeA == SQLITE_INTEGER || typeA == SQLITE_FLOAT) &&
                             (typeB == SQLITE_INTEGER || typeB == SQLITE_FLOAT);
        if (numeric ? sqlite3_value_double(argv[0]) == sqlite3_value_double(argv[i]) : needle == TextArg(argv[i])) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

struct Function {
    const char* name;
    // -1 means any number of arguments, as SQLite reads it.
    int arguments;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};
}  // namespace

int RegisterFoxProFunctions(sqlite3* db)
{
    static const Function functions[] = {
        {"VAL", 1, Val},
        {"CTOD", 1, Ctod},
        {"CTOT", 1, Ctot},
        {"DTOS", 1, Dtos},
        {"DTOC", 1, Dtoc},
        {"DTOC", 2, Dtoc},
        {"YEAR", 1, [](sqlite3_context* c, int, sqlite3_value** v) { DatePart(c, v[0], 0); }},
        {"MONTH", 1, [](sqlite3_context* c, int, sqlite3_value** v) { DatePart(c, v[0], 1); }},
        {"DAY", 1, [](sqlite3_context* c, int, sqlite3_value** v) { DatePart(c, v[0], 2); }},
        {"ALLTRIM", 1, Trim<TrimSide::Both>},
        {"TRIM", 1, Trim<TrimSide::Right>},  // FoxPro's TRIM removes trailing blanks only
        {"RTRIM", 1, Trim<TrimSide::Right>},
        {"LTRIM", 1, Trim<TrimSide::Left>},
        {"LEFT", 2, Take<true>},
        {"RIGHT", 2, Take<false>},
        {"PADL", 2, Pad<true>},
        {"PADL", 3, Pad<true>},
        {"PADR", 2, Pad<false>},
        {"PADR", 3, Pad<false>},
        {"SPACE", 1, Space},
        {"EMPTY", 1, Empty},
        {"NVL", 2, Nvl},
        {"IIF", 3, Iif},
        {"INLIST", -1, InList},
    };
    for (const Function& f : functions) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments and allows the
        // function in indexes and CHECK constraints.
        const int rc = sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.body,
                                        nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    // DATE() changes from day to day.
    return sqlite3_create_function_v2(db, "DATE", 0, SQLITE_UTF8, nullptr, Today, nullptr, nullptr, nullptr);
}

}  // namespace adodb::foxpro
