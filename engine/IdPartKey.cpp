#include "engine/IdPartKey.h"

#include "engine/FilterKey.h"
#include "framework/values/basApplication.h"
#include "platform/component/ComError.h"
#include "platform/system/NumericText.h"

#include <QDateTime>
#include <utility>

namespace engine {

namespace {

// The marks a key of each kind begins with.
constexpr QLatin1Char kNumberMark('#');
constexpr QLatin1Char kDateMark('@');
constexpr QLatin1Char kLogicalMark('!');
constexpr QLatin1Char kTextMark('\'');

QString NumberKey(double number)
{
    // Seventeen digits tell every double apart; 0 stands for -0 too.
    return kNumberMark + QString::number(number == 0.0 ? 0.0 : number, 'g', 17);
}

QString DateKey(const QDateTime& date)
{
    // The date and time as they read (a stored value is a wall-clock date), whatever its zone.
    return kDateMark + QString::number(date.date().toJulianDay()) + QLatin1Char('.')
           + QString::number(date.time().msecsSinceStartOfDay());
}

QString TextKey(QStringView text)
{
    return kTextMark + FilterKey(text);
}

}  // namespace

IdPartKey::IdPartKey(adodb::ColumnInfo column, Reading reading)
    : m_column(std::move(column)), m_category(adodb::ValueRules::CategoryOf(m_column.type)),
      m_reading(std::move(reading))
{
}

QString IdPartKey::OfStored(const sys::Variant& value) const
{
    if (IsText())
        return FilterKey(value.toString());
    if (std::optional<QString> key = Typed(value))
        return std::move(*key);
    return TextKey(value.toString());
}

QString IdPartKey::OfLine(QStringView text) const
{
    switch (m_category) {
    case Category::Number:
        // A text that is no number is stored as 0; as an id it is the text it is.
        if (const std::optional<double> number = sys::NumericText::read(text)) {
            if (std::optional<QString> key = Typed(StoredNumber(text.toString(), *number)))
                return std::move(*key);
            return NumberKey(*number);
        }
        break;
    case Category::Date: {
        // An empty or invalid date is stored as Null, which no stored id equals.
        const QString date = text.toString();
        if (m_dates.IsDateEmpty(date))
            break;
        if (const QDateTime read = m_dates.ValidDate(date); read.isValid())
            if (std::optional<QString> key = Typed(sys::Variant(read)))
                return std::move(*key);
        break;
    }
    case Category::Logical: {
        const sys::Variant truth = framework::basApplication::ConvertImportedFieldValue(
            m_column.type, text.toString(), m_reading.format, m_reading.valueType, m_reading.elementValue, 0);
        if (std::optional<QString> key = Typed(truth))
            return std::move(*key);
        break;
    }
    case Category::Text:
    case Category::Other: return FilterKey(text);
    }
    return TextKey(text);
}

sys::Variant IdPartKey::StoredNumber(const QString& text, double number) const
{
    // The conversion rounds a whole-number column's value and refuses one out of its range; the
    // line of such a value is refused when it is stored, and its id is the number it reads.
    try {
        const sys::Variant converted = framework::basApplication::ConvertImportedFieldValue(
            m_column.type, text, m_reading.format, m_reading.valueType, m_reading.elementValue, 0);
        if (converted.isNumeric())
            return converted;
    } catch (const com::ComError&) {
    }
    return sys::Variant(number);
}

std::optional<QString> IdPartKey::Typed(const sys::Variant& value) const
{
    // As the column holds the value: a number rounded to its scale, a date without a time in a
    // date-only column, a logical word read as its truth.
    sys::Variant held;
    try {
        held = adodb::ValueRules::Coerce(m_column, value);
    } catch (const com::ComError&) {
        // A number too large for the column is still the number it is.
        if (m_category == Category::Number && value.isNumeric())
            return NumberKey(value.toDouble());
        return std::nullopt;
    }
    switch (m_category) {
    case Category::Number:
        if (held.isNumeric())
            return NumberKey(held.toDouble());
        break;
    case Category::Date:
        if (held.kind() == sys::Variant::Kind::Date)
            return DateKey(held.toDateTime());
        break;
    case Category::Logical:
        if (held.kind() == sys::Variant::Kind::Boolean)
            return QString(kLogicalMark) + (held.toBool() ? QLatin1Char('1') : QLatin1Char('0'));
        break;
    case Category::Text:
    case Category::Other: break;
    }
    return std::nullopt;
}

}  // namespace engine
