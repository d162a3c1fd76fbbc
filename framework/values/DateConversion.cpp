#include "framework/values/DateConversion.h"

#include "platform/system/CharacterText.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/LocalTime.h"
#include "platform/system/MonthFirstDate.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace framework::DateConversion {

namespace {

const std::array<const char*, 12> kMonthNames = {"january", "february", "march",     "april",   "may",      "june",
                                                  "july",    "august",   "september", "october", "november", "december"};

// 1-12 for an English month name or its three-letter (or "sept") abbreviation; 0 otherwise.
int monthOfName(const QString& word)
{
    const QString lower = word.toLower();
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromLatin1(kMonthNames[static_cast<std::size_t>(i)]);
        if (lower == name || lower == name.left(3) || (i == 8 && lower == QLatin1String("sept")))
            return i + 1;
    }
    return 0;
}

int currentYear()
{
    return sys::LocalTime::now().date().year();
}

QDate makeDate(std::optional<int> year, int month, int day)
{
    return year ? QDate(*year, month, day) : QDate();
}

// The numeric forms of the shared reader, and beyond them dates with English month names.
QDate parseDatePart(QStringView input)
{
    static const QRegularExpression monthFirst(
        QStringLiteral("^([a-z]+)\\.?(?:\\s*[-\\s]\\s*|\\s*)(\\d{1,2})(?:(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{1,4}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})(?:\\s*-\\s*|\\s*)([a-z]+)\\.?(?:(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{1,4}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression monthYear(QStringLiteral("^([a-z]+)\\.?(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{4})$"),
                                              QRegularExpression::CaseInsensitiveOption);

    if (const QDate date = sys::MonthFirstDate::parseDate(input); date.isValid())
        return date;
    const QString text = input.toString();
    if (const auto m = monthYear.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        return month == 0 ? QDate() : makeDate(sys::MonthFirstDate::yearOf(m.captured(2)), month, 1);
    }
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        const std::optional<int> year = m.hasCaptured(3) ? sys::MonthFirstDate::yearOf(m.captured(3)) : currentYear();
        return month == 0 ? QDate() : makeDate(year, month, m.captured(2).toInt());
    }
    if (const auto m = dayFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        const std::optional<int> year = m.hasCaptured(3) ? sys::MonthFirstDate::yearOf(m.captured(3)) : currentYear();
        return month == 0 ? QDate() : makeDate(year, month, m.captured(1).toInt());
    }
    return {};
}

// A text of digits and date separators alone holds no time and no month name, so only the
// numeric forms can read it: "m/d/y", "y/m/d" (year of three or four digits) and "m/d". Read
// here in one pass without the general reader's expressions, as imported dates come one per
// field; the result is the one the general reader gives. Nothing for a text with any other
// character. The same reading for characters and for the bytes of an ASCII text.
template <typename Char>
std::optional<DigitDate> readDigitsOf(std::basic_string_view<Char> text)
{
    if (text.empty())
        return std::nullopt;
    if (const std::optional<DigitDate> usual = readUsualDigits(text))
        return usual;
    const Char* at = text.data();
    const Char* const end = at + text.size();
    // Up to three parts of digits, each one to four digits long for a date. A longer part
    // wraps its number, which is then never looked at.
    std::array<int, 3> numbers{};
    std::array<qsizetype, 3> lengths{};
    std::size_t count = 0;
    bool wellFormed = true;
    DigitDate read;
    for (;;) {
        const Char* const start = at;
        unsigned number = 0;
        for (; at < end && unsigned(*at - Char('0')) <= 9u; ++at)
            number = number * 10u + unsigned(*at - Char('0'));
        // An empty part, or a fourth one, makes no date.
        if (at == start || count == 3) {
            wellFormed = false;
        } else if (wellFormed) {
            numbers[count] = int(number % 100000u);
            lengths[count] = at - start;
            ++count;
        }
        if (at == end)
            break;
        const char16_t unit = char16_t(*at++);
        // Any other character makes the text no date of digits at all.
        if (unit != u'/' && unit != u'.' && unit != u'-')
            return std::nullopt;
        // The same separator throughout, as in "1/2/2003".
        if (count == 1)
            read.separator = QChar(unit);
        else if (unit != read.separator)
            wellFormed = false;
    }
    if (!wellFormed || count == 1)
        return read;
    read.leading = numbers[0];
    // The year a part of one to four digits stands for: through the window for one or two,
    // as written from 100 on for three or four; 0 (no year) otherwise.
    const auto year = [&](std::size_t part) {
        if (lengths[part] <= 2)
            return sys::MonthFirstDate::windowYear(numbers[part]);
        return numbers[part] < 100 ? 0 : numbers[part];
    };
    const auto dated = [&](int y, int month, int day) {
        read.year = y;
        read.month = month;
        read.day = day;
        return read;
    };
    if (count == 2)
        return lengths[0] > 2 || lengths[1] > 2 ? read : dated(currentYear(), numbers[0], numbers[1]);
    if (lengths[0] > 4 || lengths[1] > 2 || lengths[2] > 4)
        return read;
    if (lengths[0] < 3)
        return dated(year(2), numbers[0], numbers[1]);
    return lengths[2] > 2 ? read : dated(year(0), numbers[1], numbers[2]);
}

}  // namespace

std::optional<DigitDate> readDigits(QStringView text)
{
    return readDigitsOf(sys::characters::Units(text));
}

std::optional<DigitDate> readDigits(std::string_view ascii)
{
    return readDigitsOf(ascii);
}

QDateTime parse(const QString& text)
{
    if (const std::optional<DigitDate> read = readDigits(text))
        return read->IsDate() ? QDateTime(read->Date(), QTime(0, 0), Qt::UTC) : QDateTime();
    return sys::MonthFirstDate::parse(text, parseDatePart);
}

bool isDate(const QString& text)
{
    // A date of digits alone, the usual field, is answered without making its time.
    if (const std::optional<DigitDate> read = readDigits(text))
        return read->IsDate();
    return sys::MonthFirstDate::parse(text, parseDatePart).isValid();
}

namespace {

// "mm/dd/yyyy" (or "mm/dd/yy" when not longYear, of a year already cut to its last two digits),
// or the same without its slashes, of a year from 0 to 9999, written at out digit by digit: this
// runs for every date field of an import or export. How many units were written.
template <typename Char>
std::size_t putDate(int month, int day, int year, bool longYear, bool slashes, Char* out)
{
    std::size_t size = 0;
    const auto put = [&](int number, int width) {
        for (int power = width == 4 ? 1000 : 10; power > 0; power /= 10)
            out[size++] = static_cast<Char>('0' + number / power % 10);
    };
    put(month, 2);
    if (slashes)
        out[size++] = Char('/');
    put(day, 2);
    if (slashes)
        out[size++] = Char('/');
    put(year, longYear ? 4 : 2);
    return size;
}

}  // namespace

QString format(const QDate& date, bool longYear)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!longYear)
        year %= 100;
    if (date.isValid() && year >= 0 && year <= 9999) {
        char16_t text[10] = {};
        const std::size_t size = putDate(month, day, year, longYear, true, text);
        return QString(reinterpret_cast<const QChar*>(text), qsizetype(size));
    }
    return QStringLiteral("%1/%2/%3")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(year, longYear ? 4 : 2, 10, QLatin1Char('0'));
}

ExportForm exportFormOf(QStringView formatWord)
{
    const QStringView word = formatWord.trimmed();
    if (word == QLatin1String("MMDDYY"))
        return ExportForm::SixDigits;
    if (word == QLatin1String("MMDDYYYY"))
        return ExportForm::EightDigits;
    if (word == QLatin1String("MM/DD/YYYY"))
        return ExportForm::LongYear;
    return ExportForm::ShortYear;
}

QString formatForExport(const QDate& date, ExportForm form)
{
    switch (form) {
    case ExportForm::SixDigits:
    case ExportForm::EightDigits:
        // The slash form without its slashes: month, day and the year's two or four digits.
        return format(date, form == ExportForm::EightDigits).remove(QLatin1Char('/'));
    case ExportForm::LongYear: return format(date, true);
    case ExportForm::ShortYear: break;
    }
    return format(date, false);
}

std::size_t writeForExport(const sys::calendar::CivilDate& date, ExportForm form, char* out)
{
    const bool longYear = form == ExportForm::EightDigits || form == ExportForm::LongYear;
    const bool slashes = form == ExportForm::LongYear || form == ExportForm::ShortYear;
    return putDate(date.month, date.day, longYear ? date.year : date.year % 100, longYear, slashes, out);
}

QDateTime fromVariant(const sys::Variant& value)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Date: return value.toDateTime();
    case sys::Variant::Kind::String: return parse(value.toString());
    case sys::Variant::Kind::Integer:
    case sys::Variant::Kind::Double: {
        const double days = value.toDouble();
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return {};
        return sys::MonthFirstDate::zeroDate().addMSecs(
            static_cast<qint64>(std::llround(days * double(sys::calendar::kMSecsPerDay))));
    }
    default: return {};
    }
}

}  // namespace framework::DateConversion
