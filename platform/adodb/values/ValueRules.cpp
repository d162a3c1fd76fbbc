#include "platform/adodb/values/ValueRules.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/IsoDateText.h"
#include "platform/adodb/values/NumberRange.h"
#include "platform/system/DecimalNumber.h"

#include <algorithm>

namespace adodb {

namespace {
[[noreturn]] void RaiseWrongType(const ColumnInfo& column, const sys::Variant& value)
{
    RaiseError(errors::DataConversion,
               QStringLiteral("Application uses a value of the wrong type for the current operation: '%1' does "
                              "not fit field '%2'.")
                   .arg(value.toString(), column.name));
}

// The number a value gives a number column, exactly: a double as the shortest decimal that reads
// back as it, a text as it writes the number.
sys::DecimalNumber NumberFrom(const ColumnInfo& column, const sys::Variant& value)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Integer: return sys::DecimalNumber::OfInteger(value.toInt64());
    case sys::Variant::Kind::Double:
        if (const std::optional<sys::DecimalNumber> number = sys::DecimalNumber::OfDouble(value.toDouble()))
            return *number;
        RaiseWrongType(column, value);
    case sys::Variant::Kind::Boolean: return sys::DecimalNumber::OfInteger(value.toBool() ? -1 : 0);
    case sys::Variant::Kind::String: {
        const std::optional<sys::DecimalNumber> number = sys::DecimalNumber::Read(value.toString());
        if (!number)
            RaiseWrongType(column, value);
        return *number;
    }
    default: RaiseWrongType(column, value);
    }
}
}  // namespace

QString ValueRules::Padded(std::string_view utf8, int width)
{
    if (utf8.size() <= std::size_t(std::max(width, 0))) {
        // Plain ASCII, the usual case: one allocation, padded in place.
        QString padded(width, u' ');
        QChar* out = padded.data();
        std::size_t k = 0;
        for (; k < utf8.size() && static_cast<unsigned char>(utf8[k]) < 0x80; ++k)
            out[k] = QLatin1Char(utf8[k]);
        if (k == utf8.size())
            return padded;
    }
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    sys::characters::PadTo(text, width);
    return text;
}

void ValueRules::CheckLongerText(const ColumnInfo& column, QStringView kept)
{
    if (!ColumnLimits::Of(column).HoldsText(kept))
        RaiseTooLong(column, LengthOf(column, kept));
}

void ValueRules::RaiseTooLong(const ColumnInfo& column, qsizetype length)
{
    RaiseError(errors::DataOverflow, QStringLiteral("The value is too long for field '%1': %2 characters, %3 allowed.")
                                         .arg(column.name, QString::number(length),
                                              QString::number(column.definedSize)));
}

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
        if (column.fixedLength && sys::characters::Count(text) != column.definedSize) {
            QString padded = kept.toString();
            sys::characters::PadTo(padded, column.definedSize);
            return sys::Variant(std::move(padded));
        }
        return sys::Variant(std::move(text));
    }
    case Category::Number: {
        // The column's one rule rounds the number on its digits and holds it to its range; the
        // store's constraints ask the same rule.
        const NumberRange range = NumberRange::Of(column);
        const NumberRange::Fit fit = range.Fitted(NumberFrom(column, value));
        switch (fit.kind) {
        case NumberRange::Fit::Kind::Integer:
            if (value.kind() == sys::Variant::Kind::Integer && value.toInt64() == fit.integer)
                return value;
            return sys::Variant(fit.integer);
        case NumberRange::Fit::Kind::Real: return sys::Variant(fit.real);
        case NumberRange::Fit::Kind::Beyond:
        case NumberRange::Fit::Kind::Inexact: break;
        }
        RaiseError(errors::DataOverflow, range.Refusal(column.name, value.toString().trimmed(), fit.kind));
    }
    case Category::Date: {
        QDateTime date;
        if (value.kind() == sys::Variant::Kind::Date) {
            // Already a wall-clock date: kept as it is unless a date-only column drops a time.
            if (column.type != DataTypeEnum::DBDate)
                return value;
            date = value.toDateTime();
            if (date.time() == QTime::fromMSecsSinceStartOfDay(0))  // midnight, made without a call
                return value;
        } else if (value.kind() == sys::Variant::Kind::String) {
            const QString text = value.toString().trimmed();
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
        case sys::Variant::Kind::Double: return sys::Variant(value.toDouble() != 0.0);
        case sys::Variant::Kind::String: {
            // The words a logical column takes for its two values, in any case (one character
            // for one). The import fills a logical column by its own rule (a "Y" anywhere, or the
            // element's yes word) and the record selection's truth rule takes the platform's
            // truth words: each caller has the rule its own definition gives it.
            const QString t = sys::characters::Upper(value.toString().trimmed());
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
    case Category::Other: break;
    }
    return value;
}

}  // namespace adodb
