#include "platform/adodb/foxpro/ColumnChecks.h"

#include "platform/adodb/NumberRange.h"
#include "platform/adodb/foxpro/FoxProTypes.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace adodb::foxpro {

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The GLOB patterns of the date checks, character by character: '9' a digit, else itself.
template <std::size_t N>
bool MatchesShape(std::string_view text, const char (&shape)[N])
{
    constexpr std::size_t length = N - 1;
    if (text.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (shape[i] == '9' ? !IsDigit(text[i]) : text[i] != shape[i])
            return false;
    return true;
}

// Whether an integer lies within the range, as the store's "abs(c) < 1e<digits>" tells.
bool WithinRange(std::int64_t integer, const NumberRange& range)
{
    const int digits = range.WholeDigits();
    if (integer == INT64_MIN)
        return false;  // abs() of it overflows in SQLite: the store tells
    if (digits >= 19)
        return true;
    std::uint64_t limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    return static_cast<std::uint64_t>(std::llabs(integer)) < limit;
}
}  // namespace

ColumnLimits ColumnChecks::LimitsOf(const FoxColumnType& type)
{
    ColumnInfo column;
    Describe(type, column);
    return ColumnLimits::Of(column);
}

QString ColumnChecks::Constraints(const FoxColumnType& t, const QString& column, const QString& bareName)
{
    // One CHECK per fault, named "<fault> <column>" so that a refusal says what was wrong and
    // where; ConstraintCount counts them. A value SurelyFits calls fitting passes every one, which
    // lets a batch write spare the store these tests. Null passes every one. The store makes them
    // for every row written, so each tests the value alone: comparisons, GLOB patterns and lists
    // of at most two names, which SQLite compares one by one instead of building a table of the
    // list for each row.
    const QString& c = column;
    const ColumnLimits limits = LimitsOf(t);
    QString label = bareName;
    label.remove(u'"');
    auto named = [&](const QString& what, const QString& check) {
        return QStringLiteral(" CONSTRAINT \"%1 %2\" CHECK (%3)").arg(what, label, check);
    };
    const QString numberCheck = QStringLiteral("%1 IS NULL OR typeof(%1) IN ('integer','real')").arg(c);
    switch (t.type) {
    case FoxType::Character:
    case FoxType::Varchar: {
        const QString tooLong = named(QStringLiteral("value too long for"),
                                      QStringLiteral("length(%1) <= %2").arg(c).arg(limits.characters));
        return t.type == FoxType::Character ? QStringLiteral(" COLLATE RTRIM") + tooLong : tooLong;
    }
    case FoxType::Numeric:
    case FoxType::Float:
        // abs() of Null is Null, which a CHECK lets pass.
        return named(QStringLiteral("wrong type for"), numberCheck)
               + named(QStringLiteral("numeric overflow in"),
                       QStringLiteral("abs(%1) < 1e%2").arg(c).arg(limits.range->WholeDigits()));
    case FoxType::Integer:
        // The column's bounds, the 32 bits of its type, as a field write holds it to them.
        return named(QStringLiteral("wrong type for"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'integer'").arg(c))
               + named(QStringLiteral("numeric overflow in"), QStringLiteral("%1 BETWEEN %2 AND %3")
                                                                  .arg(c)
                                                                  .arg(*limits.range->LowestUnits())
                                                                  .arg(*limits.range->HighestUnits()));
    case FoxType::Double:
    case FoxType::Currency: return named(QStringLiteral("wrong type for"), numberCheck);
    case FoxType::Date:
        return named(QStringLiteral("wrong type for"),
                     QStringLiteral("%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'").arg(c));
    case FoxType::DateTime:
        return named(QStringLiteral("wrong type for"),
                     QStringLiteral("%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR %1 GLOB "
                                    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'")
                         .arg(c));
    case FoxType::Logical:
        return named(QStringLiteral("wrong type for"), QStringLiteral("%1 IS NULL OR %1 IN (0, 1)").arg(c));
    case FoxType::Memo: return {};
    }
    return {};
}

int ColumnChecks::ConstraintCount(const FoxColumnType& t)
{
    switch (t.type) {
    case FoxType::Numeric:
    case FoxType::Float:
    case FoxType::Integer: return 2;
    case FoxType::Memo: return 0;
    default: return 1;
    }
}

bool ColumnChecks::RealFits(const FoxColumnType& t, const ColumnLimits& limits, double real)
{
    switch (t.type) {
    case FoxType::Memo: return true;  // no constraint refuses it
    case FoxType::Numeric:
    case FoxType::Float:
        // Up to 1e20 the store's literal in "abs(c) < 1e<digits>" is the very double the range
        // compares with; beyond, only the store tells.
        return std::isfinite(real) && limits.range->WholeDigits() <= 20 && limits.range->Holds(real);
    default:
        // A text, an integer, a date or a logical column: only the store tells.
        return RealFitsWhenFinite(t) && std::isfinite(real);
    }
}

bool ColumnChecks::IntegerFits(const FoxColumnType& t, const ColumnLimits& limits, std::int64_t integer)
{
    switch (t.type) {
    case FoxType::Memo:
    case FoxType::Double:
    case FoxType::Currency: return true;
    case FoxType::Integer: return integer >= *limits.range->LowestUnits() && integer <= *limits.range->HighestUnits();
    case FoxType::Numeric:
    case FoxType::Float: return WithinRange(integer, *limits.range);
    case FoxType::Logical: return integer == 0 || integer == 1;
    default: return false;  // a text or a date column: only the store tells
    }
}

bool ColumnChecks::FitsOtherwise(const FoxColumnType& t, const ColumnLimits& limits, const BoundValue& v)
{
    switch (v.storage) {
    case SQLITE_NULL: return true;  // no constraint refuses it
    case SQLITE_INTEGER: return IntegerFits(t, limits, v.integer);
    case SQLITE_FLOAT: return RealFits(t, limits, v.real);
    case SQLITE_TEXT: break;
    default: return t.type == FoxType::Memo;  // a blob
    }
    switch (t.type) {
    case FoxType::Memo: return true;
    case FoxType::Character:
    case FoxType::Varchar: return limits.HoldsUtf8(v.Text());
    case FoxType::Date: return MatchesShape(v.Text(), "9999-99-99");
    case FoxType::DateTime:
        return MatchesShape(v.Text(), "9999-99-99") || MatchesShape(v.Text(), "9999-99-99 99:99:99");
    default: return false;  // a text in a number or logical column: only the store tells
    }
}

}  // namespace adodb::foxpro
