#include "engine/import/IdPartKey.h"

#include "engine/import/FilterKey.h"
#include "framework/values/basApplication.h"
#include "platform/component/ComError.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/NumericText.h"

#include <QDateTime>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The marks a key of each kind begins with.
constexpr QLatin1Char kNumberMark('#');
constexpr QLatin1Char kDateMark('@');
constexpr QLatin1Char kLogicalMark('!');
constexpr QLatin1Char kTextMark('\'');
constexpr QLatin1Char kNullMark('~');

QString NumberKey(double number)
{
    // Seventeen digits tell every double apart; 0 stands for -0 too.
    return kNumberMark + QString::number(number == 0.0 ? 0.0 : number, 'g', 17);
}

// The key of a number as its column holds it: a whole number of 64 bits by its own digits, so
// that two ids beyond what a double tells apart stay two; any other by its double.
QString NumberKey(const sys::Variant& held)
{
    if (held.kind() == sys::Variant::Kind::Integer)
        return kNumberMark + QString::number(held.toInt64());
    const double number = held.toDouble();
    // A whole double that is a 64-bit integer keys as that integer: 5.0 is 5.
    if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
        return kNumberMark + QString::number(static_cast<std::int64_t>(number));
    return NumberKey(number);
}

// The key of a date and time as they read (a stored value is a wall-clock date), whatever its
// zone: the calendar's day number and the milliseconds of the day. None for a day before year 1,
// which the calendar does not number and no date column holds.
std::optional<QString> DateKey(const QDateTime& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.date().getDate(&year, &month, &day);
    if (!sys::calendar::IsDay(year, month, day))
        return std::nullopt;
    return kDateMark + QString::number(sys::calendar::DaysSince1970(year, month, day)) + QLatin1Char('.')
           + QString::number(date.time().msecsSinceStartOfDay());
}

QString TextKey(QStringView text)
{
    return kTextMark + FilterKey(text);
}

}  // namespace

IdPartKey::Reading IdPartKey::ReadingOf(const std::vector<ElementSetting>& elements, int fileColumn)
{
    const std::size_t element = static_cast<std::size_t>(fileColumn);
    if (element >= elements.size())
        return {};
    return {elements[element].FieldFormat, elements[element].ValueType, elements[element].FieldValue};
}

IdPartKey::IdPartKey(adodb::ColumnInfo column, Reading reading)
    : m_column(std::move(column)), m_category(adodb::ValueRules::CategoryOf(m_column.type)),
      m_reading(std::move(reading))
{
}

std::optional<QString> IdPartKey::OfStored(const sys::Variant& value) const
{
    if (value.isMissing()) {
        if (IsText())
            return std::nullopt;
        return QString(kNullMark);
    }
    if (IsText())
        return FilterKey(value.toString());
    if (std::optional<QString> key = Typed(value))
        return key;
    return TextKey(value.toString());
}

QString IdPartKey::OfLine(QStringView text) const
{
    switch (m_category) {
    case Category::Number:
        if (const std::optional<sys::Variant> stored = StoredNumber(text)) {
            if (stored->isMissing())
                return QString(kNullMark);
            if (std::optional<QString> key = Typed(*stored))
                return std::move(*key);
        }
        // A number the conversion refuses (too large for the column) is the number it reads;
        // any other text it refuses is the text it is.
        if (const std::optional<double> number = sys::NumericText::read(text))
            return NumberKey(sys::Variant(*number));
        break;
    case Category::Date: {
        // An empty date is stored as Null, 12/30/1899 as that day; an invalid one is refused.
        const QString date = text.toString();
        if (text.trimmed().isEmpty() || m_dates.HoldsNoDate(date))
            return QString(kNullMark);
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

std::optional<sys::Variant> IdPartKey::StoredNumber(QStringView text) const
{
    // The conversion the import stores a number column's value by, whatever it makes of an empty
    // text or of one that is no number.
    try {
        sys::Variant converted =
            framework::basApplication::IsImportedNumberType(m_column.type)
                ? framework::basApplication::ConvertImportedNumber(m_column.type, text)
                : framework::basApplication::ConvertImportedFieldValue(m_column.type, text.toString(), m_reading.format,
                                                                       m_reading.valueType, m_reading.elementValue, 0);
        // A numeric column's number comes as its exact text, which the column's rule reads.
        if (converted.isNumeric() || converted.isMissing() || converted.kind() == sys::Variant::Kind::String)
            return converted;
    } catch (const com::ComError&) {
    }
    return std::nullopt;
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
            return NumberKey(value);
        return std::nullopt;
    }
    switch (m_category) {
    case Category::Number:
        if (held.isNumeric())
            return NumberKey(held);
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
