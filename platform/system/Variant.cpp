#include "platform/system/Variant.h"

#include "platform/system/CivilCalendar.h"
#include "platform/system/NumericText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace sys {

namespace {
QDateTime wallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}
}  // namespace

Variant::Variant(const QDate& value)
{
    if (value.isValid())
        m_value = wallClock(value, QTime(0, 0));
    else
        m_value = NullValue{};
}

Variant::Variant(const QDateTime& value)
{
    if (!value.isValid())
        m_value = NullValue{};
    else if (value.timeSpec() == Qt::UTC)
        m_value = value;  // already the wall-clock form: the same date and time, kept as they are
    else
        m_value = wallClock(value.date(), value.time());
}

namespace {

// The digits of a fixed-point number text after its leading zeros.
int significantDigits(const QString& text)
{
    int count = 0;
    for (const QChar c : text) {
        if (c.isDigit() && (count > 0 || c != u'0'))
            ++count;
    }
    return count;
}

// The text of a value of one to four decimals, what money and most stored amounts are, when it
// is the double nearest to such a decimal: two decimals of at most fifteen digits never share
// a double, so that decimal is the shortest text that reads back as the value. Nothing for any
// other value.
std::optional<QString> fewDecimalsText(double value)
{
    static constexpr double kScales[] = {1e1, 1e2, 1e3, 1e4};
    for (std::size_t decimals = 1; decimals <= std::size(kScales); ++decimals) {
        const double scale = kScales[decimals - 1];
        const double units = std::round(value * scale);
        if (std::fabs(units) >= 1e15)
            return std::nullopt;
        if (units / scale != value)
            continue;
        // The digits of the units, at least one before the point, the point before the last
        // `decimals`, and no zero at the end.
        char digits[24];
        char* end = digits + sizeof digits;
        char* at = end;
        auto rest = static_cast<std::uint64_t>(std::fabs(units));
        for (std::size_t written = 0; rest > 0 || written <= decimals; ++written) {
            if (written == decimals)
                *--at = '.';
            *--at = char('0' + rest % 10);
            rest /= 10;
        }
        if (value < 0)
            *--at = '-';
        while (end[-1] == '0')
            --end;
        return QString::fromLatin1(at, end - at);
    }
    return std::nullopt;
}

}  // namespace

QString Variant::numberText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-5)
        return QString::number(value, 'E', 14).replace(QRegularExpression(QStringLiteral("\\.?0+E")), QStringLiteral("E"));
    // A whole number below 1e15 is exact as a 64-bit integer, and its fixed-point text with the
    // zeros after the point dropped is that integer's text: skip the logarithm and the trimming.
    if (const double whole = std::trunc(value); whole == value)
        return QString::number(static_cast<std::int64_t>(whole));
    if (std::optional<QString> text = fewDecimalsText(value))
        return *std::move(text);
    // Fifteen significant digits, trailing zeros dropped. When the shortest text that reads back as
    // the same double has no more than fifteen digits, rounding to fifteen gives those digits
    // (the double lies within half a unit of the fifteenth digit of it), so it is the text.
    if (QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
        significantDigits(shortest) <= 15)
        return shortest;
    QString text = QString::number(value, 'f', std::max(0, 14 - static_cast<int>(std::floor(std::log10(magnitude)))));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString Variant::dateText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QTime time = value.time();
    const bool hasTime = time != QTime(0, 0);
    const bool hasDate = value.date() != calendar::ZeroDate();
    QString text;
    if (hasDate || !hasTime)
        text = QStringLiteral("%1/%2/%3").arg(value.date().month()).arg(value.date().day()).arg(value.date().year());
    if (hasTime) {
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        const QString clock = QStringLiteral("%1:%2:%3 %4")
                                  .arg(hour12)
                                  .arg(time.minute(), 2, 10, QLatin1Char('0'))
                                  .arg(time.second(), 2, 10, QLatin1Char('0'))
                                  .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        text = text.isEmpty() ? clock : text + QLatin1Char(' ') + clock;
    }
    return text;
}

QString Variant::toString() &&
{
    if (kind() == Kind::String)
        return std::move(std::get<QString>(m_value));
    return std::as_const(*this).toString();
}

QString Variant::toString() const&
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return {};
    case Kind::Boolean: return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer: return QString::number(std::get<std::int64_t>(m_value));
    case Kind::Double: return numberText(std::get<double>(m_value));
    case Kind::String: return std::get<QString>(m_value);
    case Kind::Date: return dateText(std::get<QDateTime>(m_value));
    }
    return {};
}

double Variant::toDouble() const
{
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(m_value) ? -1.0 : 0.0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(m_value));
    case Kind::Double: return std::get<double>(m_value);
    case Kind::String: return NumericText::value(std::get<QString>(m_value));
    case Kind::Date: {
        const QDateTime& dt = std::get<QDateTime>(m_value);
        const QDateTime base = calendar::MidnightOf(calendar::kZeroDay);
        return static_cast<double>(base.msecsTo(dt)) / double(calendar::kMSecsPerDay);
    }
    default: return 0.0;
    }
}

std::int64_t Variant::toInt64() const
{
    if (kind() == Kind::Integer)
        return std::get<std::int64_t>(m_value);
    // Round half to even, as the platform's integer conversion does. A number beyond the range
    // stops at its end (no double that large has an integer to be cast to); not-a-number is 0.
    const double rounded = std::nearbyint(toDouble());
    if (std::isnan(rounded))
        return 0;
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (rounded >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

bool Variant::toBool() const
{
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(m_value);
    case Kind::Integer: return std::get<std::int64_t>(m_value) != 0;
    case Kind::Double: return std::get<double>(m_value) != 0.0;
    case Kind::String: {
        const QString text = std::get<QString>(m_value).trimmed();
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        return NumericText::value(text) != 0.0;
    }
    default: return false;
    }
}

QDateTime Variant::toDateTime() const
{
    if (kind() == Kind::Date)
        return std::get<QDateTime>(m_value);
    return {};
}

}  // namespace sys
