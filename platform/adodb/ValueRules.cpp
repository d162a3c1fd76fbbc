/*
 * Converts values bound for a column into the form its category keeps, and raises errors for
 * values that do not fit. Coerce routes each value by column category. Text is checked for length
 * and padded for fixed-length columns. Numbers are range-checked and rounded, dates are parsed
 * from ISO text, and logicals are read from numbers or yes/no words. The anonymous helpers raise
 * DataConversion for the wrong type and DataOverflow for a value that is too large; neither
 * returns.
 */
#include "platform/adodb/ValueRules.h"

#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/IsoDateText.h"
#include "platform/adodb/NumberRange.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace adodb {

namespace {
// Never returns, so a switch case that ends in this call needs no return or break after it.
[[noreturn]] void RaiseWrongType(const ColumnInfo& column, const sys::Variant& value)
{
    RaiseError(errors::DataConversion,
               QStringLiteral("Application uses a value of the wrong type for the current operation: '%1' does "
                              "not fit field '%2'.")
                   .arg(value.toString(), column.name));
}

[[noreturn]] void RaiseTooLarge(const ColumnInfo& column, const QString& detail)
{
    RaiseError(errors::DataOverflow, QStringLiteral("The value is too large for field '%1': %2").arg(column.name, detail));
}

// Reads any numeric-looking value as a double: true gives -1.0 and false gives 0.0. Text goes
// through NumericText::read, and text that is not a number raises wrong-type. So does any other
// kind, such as a date.
double NumberFrom(const ColumnInfo& column, const sys::Variant& value)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Integer:
    case sys::Variant::Kind::Double: return value.toDouble();
    case sys::Variant::Kind::Boolean: return value.toBool() ? -1.0 : 0.0;
    case sys::Variant::Kind::String: {
        const std::optional<double> number = sys::NumericText::read(value.toString());
        if (!number)
            RaiseWrongType(column, value);
        return *number;
    }
    default: RaiseWrongType(column, value);
    }
}
}  // namespace

// Fast path, taken when the bytes fit within width: one string of width blanks is allocated and
// ASCII bytes are copied over its front, so "ab" with width 5 gives "ab   ". Otherwise the bytes
// are decoded from UTF-8 and padded by PadTo.
QString ValueRules::Padded(std::string_view utf8, int width)
{
    if (utf8.size() <= std::size_t(std::max(width, 0))) {
        // Plain ASCII, the usual case: one allocation, padded in place.
        QString padded(width, u' ');
        QChar* out = padded.data();
        std::size_t k = 0;
        for (; k < utf8.size() && static_cast<unsigned char>(utf8[k]) < 0x80; ++k)
            out[k] = QLatin1Char(utf8[k]);
        // A byte of 0x80 or above stops the copy early. The partly filled string is then dropped,
        // and the slow path decodes everything from the start.
        if (k == utf8.size())
            return padded;
    }
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    sys::characters::PadTo(text, width);
    return text;
}

// Checks kept against the limits ColumnLimits derives from the column. The length in the message
// comes from LengthOf, while the allowed count is the column's definedSize.
void ValueRules::CheckLongerText(const ColumnInfo& column, QStringView kept)
{
    if (!ColumnLimits::Of(column).HoldsText(kept))
        RaiseTooLong(column, LengthOf(column, kept));
}

void ValueRules::RaiseTooLong(const ColumnInfo& column, qsizetype length)
{
    RaiseError(errors::DataOverflow, QStringLiteral("The value is too long for field '%1': %2 characters, %3 allowed.")
                                         .arg(column.name)
                                         .arg(length)
                                         .arg(column.definedSize));
}

// A Missing value becomes Null for every column. An Other-category column gets the value back
// unchanged.
sys::Variant ValueRules::Coerce(const ColumnInfo& column, const sys::Variant& value)
{
    if (value.isMissing())
        return sys::Variant::null();
    switch (CategoryOf(column.type)) {
    case Category::Text: {
        if (value.kind() == sys::Variant::Kind::Date)
            RaiseWrongType(column, value);
        QString text = value.toString();
        const QStringView kept = CheckedText(column, text);
        // Pads only when the count differs from definedSize, and pads the checked view rather than
        // the full text. For example, "ab" in a fixed column of size 5 becomes "ab   ".
        if (column.fixedLength && sys::characters::Count(text) != column.definedSize) {
            QString padded = kept.toString();
            sys::characters::PadTo(padded, column.definedSize);
            return sys::Variant(std::move(padded));
        }
        return sys::Variant(std::move(text));
    }
    case Category::Number: {
        double number = NumberFrom(column, value);
        if (!std::isfinite(number))
            RaiseWrongType(column, value);
        const bool fixedPoint = column.type == DataTypeEnum::Numeric || column.type == DataTypeEnum::Decimal
                                || column.type == DataTypeEnum::Currency;
        if (fixedPoint) {
            // The store's constraint holds the column to the same range.
            const NumberRange range = NumberRange::Of(column);
            // The rounded value, not the input, is what Holds judges, so a value that rounds
            // inside the range passes.
            number = range.Rounded(number);
            if (!range.Holds(number))
                RaiseTooLarge(column, value.toString());
            if (column.type != DataTypeEnum::Currency && range.Decimals() == 0) {
                // A whole number beyond 64 bits, which a wide column holds, stays a double.
                if (std::fabs(number) >= 9.2e18)
                    return sys::Variant(number);
                // An Integer input is handed back as it was, not rebuilt from the double it was
                // read as.
                if (value.kind() == sys::Variant::Kind::Integer)
                    return value;
                return sys::Variant(static_cast<std::int64_t>(number));
            }
            return sys::Variant(number);
        }
        const bool whole = column.type == DataTypeEnum::Integer || column.type == DataTypeEnum::SmallInt
                           || column.type == DataTypeEnum::TinyInt || column.type == DataTypeEnum::BigInt;
        if (whole) {
            // std::round takes halves away from zero. For SmallInt, 32767.5 becomes 32768, meets
            // the limit and raises, while -32768.4 becomes -32768 and passes.
            number = std::round(number);
            const double limit = column.type == DataTypeEnum::Integer    ? 2147483648.0
                                 : column.type == DataTypeEnum::SmallInt ? 32768.0
                                 : column.type == DataTypeEnum::TinyInt  ? 128.0
                                                                         : 9.2e18;
            if (number >= limit || number < -limit)
                RaiseTooLarge(column, value.toString());
            if (value.kind() == sys::Variant::Kind::Integer)
                return value;
            return sys::Variant(static_cast<std::int64_t>(number));
        }
        // Any other number column keeps the double as read.
        return sys::Variant(number);
    }
    case Category::Date: {
        QDateTime date;
        if (value.kind() == sys::Variant::Kind::Date) {
            // Already a wall-clock date: kept as it is unless a date-only column drops a time.
            if (column.type != DataTypeEnum::DBDate)
                return value;
            date = value.toDateTime();
            // A date-only column keeps the value when its time is midnight. Otherwise the value
            // falls through to return only its date part.
            if (date.time() == QTime::fromMSecsSinceStartOfDay(0))  // midnight, made without a call
                return value;
        } else if (value.kind() == sys::Variant::Kind::String) {
            const QString text = value.toString().trimmed();
            // Blank or all-space text gives Null rather than a wrong-type error.
            if (text.isEmpty())
                return sys::Variant::null();  // an empty date is no date
            date = IsoDateText::Parse(text);
            if (!date.isValid())
                RaiseWrongType(column, value);
        } else
            RaiseWrongType(column, value);
        if (column.type == DataTypeEnum::DBDate)
            return sys::Variant(date.date());
        return sys::Variant(date);
    }
    case Category::Logical: {
        switch (value.kind()) {
        case sys::Variant::Kind::Boolean: return value;
        case sys::Variant::Kind::Integer:
        // Any nonzero number, including fractions like 0.5, is true.
        case sys::Variant::Kind::Double: return sys::Variant(value.toDouble() != 0.0);
        case sys::Variant::Kind::String: {
            // Tokens are matched after trimming and upper-casing, so " yes " is true. Both "1" and
            // "-1" mean true, matching NumberFrom's -1 for true.
            const QString t = value.toString().trimmed().toUpper();
            static const QStringList yes = {"TRUE", ".T.", "T", "Y", ".Y.", "YES", "1", "-1"};
            static const QStringList no = {"FALSE", ".F.", "F", "N", ".N.", "NO", "0"};
            if (yes.contains(t))
                return sys::Variant(true);
            if (no.contains(t))
                return sys::Variant(false);
            RaiseWrongType(column, value);
        }
        default: RaiseWrongType(column, value);
        }
    }
    // Leaves the switch, so the value is returned unchanged below.
    case Category::Other: break;
    }
    return value;
}

}  // namespace adodb
