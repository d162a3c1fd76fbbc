#include "platform/adodb/foxpro/BoundValue.h"

#include "platform/system/CivilCalendar.h"
#include "platform/system/Contract.h"

#include <QDateTime>
#include <array>
#include <cstdio>
#include <cstring>

namespace adodb::foxpro {

namespace {
// UTF-8 into out's own memory; plain ASCII, the usual text, without a new allocation.
void AssignUtf8(QByteArray& out, QStringView text)
{
    out.resize(text.size());
    char* bytes = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            out = text.toUtf8();
            return;
        }
        bytes[i] = char(c);
    }
}

// The two digits of every value from 0 to 99, one after the other.
constexpr auto kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (std::size_t value = 0; value < 100; ++value) {
        digits[2 * value] = char('0' + value / 10);
        digits[2 * value + 1] = char('0' + value % 10);
    }
    return digits;
}();

// Two digits of a value from 0 to 99.
char* PutTwoDigits(char* out, int value)
{
    std::memcpy(out, kTwoDigits.data() + 2 * value, 2);
    return out + 2;
}

// The "-MM-dd" of each day of a March year (by its dayOfYear), and the year it adds to its March
// year: 1 in January and February. Made by the calendar's own rule, once.
struct MonthDayText {
    std::array<char, 6> text;
    std::uint8_t yearAfter;
};
constexpr auto kMonthDayTexts = [] {
    std::array<MonthDayText, 366> texts{};
    for (std::uint32_t dayOfYear = 0; dayOfYear < texts.size(); ++dayOfYear) {
        const sys::calendar::CivilDate date = sys::calendar::CivilDateOf(sys::calendar::MarchYearDay{0, dayOfYear});
        texts[dayOfYear] = {{'-', char('0' + date.month / 10), char('0' + date.month % 10), '-',
                             char('0' + date.day / 10), char('0' + date.day % 10)},
                            std::uint8_t(date.year)};
    }
    return texts;
}();

// A date as its March year (January and February end the year before) and its day of that year,
// as sys::calendar::MarchYearDay has them, of any year, and a time of day.
struct DateParts {
    int marchYear = 0;
    std::uint32_t dayOfYear = 0;
    int hour = 0, minute = 0, second = 0;
};

// The parts of a valid date (a month of 1 to 12, a day of the month) of a year, at midnight.
DateParts PartsOf(int year, int month, int day)
{
    TARNWELL_EXPECTS(month >= 1 && month <= 12 && day >= 1 && day <= 31);
    const bool early = month <= 2;
    return {year - (early ? 1 : 0), std::uint32_t((153 * (early ? month + 9 : month - 3) + 2) / 5 + day - 1)};
}

// The year of a date's parts.
int YearOf(const DateParts& date)
{
    return date.marchYear + kMonthDayTexts[date.dayOfYear].yearAfter;
}

// What follows the year in a date's text: "-MM-dd", with " hh:mm:ss" after it where withTime.
// Gives the end of the text.
char* PutAfterYear(const DateParts& date, bool withTime, char* p)
{
    TARNWELL_EXPECTS(date.dayOfYear < kMonthDayTexts.size());
    const MonthDayText& monthDay = kMonthDayTexts[date.dayOfYear];
    std::memcpy(p, monthDay.text.data(), monthDay.text.size());
    p += monthDay.text.size();
    if (withTime && (date.hour | date.minute | date.second) == 0) {
        // Midnight, the time of every day bound with one.
        std::memcpy(p, " 00:00:00", 9);
        return p + 9;
    }
    if (withTime) {
        *p++ = ' ';
        p = PutTwoDigits(p, date.hour);
        *p++ = ':';
        p = PutTwoDigits(p, date.minute);
        *p++ = ':';
        p = PutTwoDigits(p, date.second);
    }
    return p;
}

// Whether a year is of those the store keeps, written in four digits.
bool IsStoredYear(int year)
{
    return year >= 0 && year <= 9999;
}

// "yyyy-MM-dd", with " hh:mm:ss" after it where withTime, as the store keeps dates: the one
// writer of a date's text, for a year IsStoredYear; every date and day bound is written by it,
// a date of another year by its PutAfterYear. Gives its length.
std::size_t PutDateText(const DateParts& date, bool withTime, char* out)
{
    const int year = YearOf(date);
    TARNWELL_EXPECTS(IsStoredYear(year));
    return std::size_t(PutAfterYear(date, withTime, PutTwoDigits(PutTwoDigits(out, year / 100), year % 100)) - out);
}

// Whether a date is written with its time of day: always for a column of both, never for a
// column of days, else when it has one.
bool WithTime(DataTypeEnum columnType, bool hasTime)
{
    if (columnType == DataTypeEnum::DBTimeStamp || columnType == DataTypeEnum::Date)
        return true;
    return columnType != DataTypeEnum::DBDate && hasTime;
}

// PutDateText into out, whose memory a date before leaves it: most dates of a batch fill the
// one before.
void AssignStoredDateText(QByteArray& out, const DateParts& date, bool withTime)
{
    out.resize(qsizetype(withTime ? BoundValue::kLongestDayText : BoundValue::kDayAloneText));
    PutDateText(date, withTime, out.data());
}

// The same for a date of any year: a year out of the store's range is written as "%04d" prints
// it, so that the store's check refuses it.
void AssignDateText(QByteArray& out, const DateParts& date, bool withTime)
{
    const int year = YearOf(date);
    if (IsStoredYear(year))
        return AssignStoredDateText(out, date, withTime);
    char text[40];
    const int yearLength = std::snprintf(text, sizeof text, "%04d", year);
    out = QByteArray(text, PutAfterYear(date, withTime, text + yearLength) - text);
}
}  // namespace

BoundValue BoundValue::From(const sys::Variant& value, DataTypeEnum columnType)
{
    BoundValue bound;
    bound.Assign(value, columnType);
    return bound;
}

void BoundValue::Assign(const sys::Variant& value, DataTypeEnum columnType)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Empty:
    case sys::Variant::Kind::Null: storage = SQLITE_NULL; break;
    case sys::Variant::Kind::Boolean:
        storage = SQLITE_INTEGER;
        integer = value.toBool() ? 1 : 0;
        break;
    case sys::Variant::Kind::Integer:
        storage = SQLITE_INTEGER;
        integer = value.toInt64();
        break;
    case sys::Variant::Kind::Double:
        storage = SQLITE_FLOAT;
        real = value.toDouble();
        break;
    case sys::Variant::Kind::String: {
        const QString string = value.toString();
        QStringView view(string);
        // Fixed-length texts are kept without their padding; reading pads them again.
        if (columnType == DataTypeEnum::Char)
            while (!view.isEmpty() && view.back() == u' ')
                view.chop(1);
        AssignUtf8(m_buffer, view);
        UseBuffer();
        break;
    }
    case sys::Variant::Kind::Date: {
        const QDateTime dt = value.toDateTime();
        AssignDate(dt.date(), dt.time(), columnType);
        break;
    }
    }
}

void BoundValue::AssignAside(const StoredCell& cell, DataTypeEnum columnType)
{
    switch (cell.kind) {
    case StoredCell::Kind::Day: AssignDay(cell.word, 0, columnType); break;
    case StoredCell::Kind::Date: {
        // Whole days from the epoch, and the time of the last one.
        const std::int64_t days = sys::calendar::DayOf(cell.word);
        AssignDay(days, cell.word - days * sys::calendar::kMSecsPerDay, columnType);
        break;
    }
    case StoredCell::Kind::Other: Assign(*cell.other, columnType); break;
    default: Assign(cell.ToVariant(), columnType); break;
    }
}

bool BoundValue::DayWithTime(DataTypeEnum columnType)
{
    return WithTime(columnType, false);
}

std::size_t BoundValue::PutDayText(std::int64_t daysSince1970, bool withTime, char* out)
{
    const sys::calendar::MarchYearDay day = sys::calendar::MarchYearDayOf(daysSince1970);
    return PutDateText({int(day.marchYear), day.dayOfYear}, withTime, out);
}

void BoundValue::AssignDay(std::int64_t daysSince1970, std::int64_t msecsOfDay, DataTypeEnum columnType)
{
    if (!IsWrittenDay(daysSince1970))
        return AssignDate(sys::calendar::DateOf(daysSince1970), QTime::fromMSecsSinceStartOfDay(int(msecsOfDay)),
                          columnType);
    if (msecsOfDay == 0) {
        // A date alone, the usual one: at midnight.
        const bool withTime = DayWithTime(columnType);
        m_buffer.resize(qsizetype(withTime ? kLongestDayText : kDayAloneText));
        PutDayText(daysSince1970, withTime, m_buffer.data());
        return UseBuffer();
    }
    // Any other date of the years the store keeps, reckoned without QDate and QTime.
    const sys::calendar::MarchYearDay day = sys::calendar::MarchYearDayOf(daysSince1970);
    const DateParts parts{int(day.marchYear), day.dayOfYear, int(msecsOfDay / 3'600'000),
                          int(msecsOfDay / 60'000 % 60), int(msecsOfDay / 1000 % 60)};
    AssignStoredDateText(m_buffer, parts, WithTime(columnType, true));
    UseBuffer();
}

void BoundValue::AssignDate(const QDate& date, const QTime& time, DataTypeEnum columnType)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);  // one calendar reckoning, not three
    DateParts parts = PartsOf(year, month, day);
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    AssignDateText(m_buffer, parts, WithTime(columnType, time != QTime(0, 0)));
    UseBuffer();
}

void BoundValue::UseBuffer()
{
    storage = SQLITE_TEXT;
    m_text = std::string_view(m_buffer.constData(), std::size_t(m_buffer.size()));
}

BoundValue BoundValue::From(sqlite3_value* value)
{
    BoundValue bound;
    bound.storage = sqlite3_value_type(value);
    switch (bound.storage) {
    case SQLITE_INTEGER: bound.integer = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: bound.real = sqlite3_value_double(value); break;
    case SQLITE_TEXT:
        bound.m_buffer =
            QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        bound.UseBuffer();
        break;
    default: break;  // Null, or a blob, which no check of ours takes for a fit
    }
    return bound;
}

}  // namespace adodb::foxpro
