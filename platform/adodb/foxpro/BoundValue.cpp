#include "platform/adodb/foxpro/BoundValue.h"

#include "platform/system/CivilCalendar.h"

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

struct DateParts {
    int year, month, day, hour, minute, second;
};

// Midnight of a date.
DateParts PartsOf(const sys::calendar::CivilDate& date)
{
    return {date.year, date.month, date.day, 0, 0, 0};
}

// Whether a date is written with its time of day: always for a column of both, never for a
// column of days, else when it has one.
bool WithTime(DataTypeEnum columnType, bool hasTime)
{
    if (columnType == DataTypeEnum::DBTimeStamp || columnType == DataTypeEnum::Date)
        return true;
    return columnType != DataTypeEnum::DBDate && hasTime;
}

// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss", as the store keeps dates.
void AssignDateText(QByteArray& out, const DateParts& date, bool withTime)
{
    const int hour = withTime ? date.hour : 0, minute = withTime ? date.minute : 0, second = withTime ? date.second : 0;
    if (date.year < 0 || date.year > 9999) {
        // Out of the store's range: written as is, so the store's check refuses it.
        char buffer[48];
        const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                                         date.day, hour, minute, second);
        out = QByteArray(buffer, withTime ? length : length - 9);
        return;
    }
    // A buffer of a date before keeps its memory: most dates of a batch fill the one before.
    const qsizetype length = withTime ? 19 : 10;
    if (out.size() != length)
        out.resize(length);
    char* p = out.data();
    p = PutTwoDigits(PutTwoDigits(p, date.year / 100), date.year % 100);
    *p++ = '-';
    p = PutTwoDigits(p, date.month);
    *p++ = '-';
    p = PutTwoDigits(p, date.day);
    if (!withTime)
        return;
    *p++ = ' ';
    p = PutTwoDigits(p, hour);
    *p++ = ':';
    p = PutTwoDigits(p, minute);
    *p++ = ':';
    PutTwoDigits(p, second);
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
    const sys::calendar::MarchYearDay marchDay = sys::calendar::MarchYearDayOf(daysSince1970);
    const MonthDayText& monthDay = kMonthDayTexts[marchDay.dayOfYear];
    const int year = int(marchDay.marchYear + monthDay.yearAfter);
    char* const p = PutTwoDigits(PutTwoDigits(out, year / 100), year % 100);
    std::memcpy(p, monthDay.text.data(), monthDay.text.size());
    if (!withTime)
        return 10;
    std::memcpy(p + monthDay.text.size(), " 00:00:00", 9);
    return kLongestDayText;
}

void BoundValue::AssignDay(std::int64_t daysSince1970, std::int64_t msecsOfDay, DataTypeEnum columnType)
{
    if (!IsWrittenDay(daysSince1970))
        return AssignDate(sys::calendar::DateOf(daysSince1970), QTime::fromMSecsSinceStartOfDay(int(msecsOfDay)),
                          columnType);
    if (msecsOfDay == 0) {
        // A date alone, the usual one: at midnight.
        const bool withTime = DayWithTime(columnType);
        m_buffer.resize(qsizetype(withTime ? kLongestDayText : 10));
        PutDayText(daysSince1970, withTime, m_buffer.data());
        return UseBuffer();
    }
    // Any other date of those years, reckoned without QDate and QTime.
    DateParts parts = PartsOf(sys::calendar::CivilDateOf(daysSince1970));
    parts.hour = int(msecsOfDay / 3'600'000);
    parts.minute = int(msecsOfDay / 60'000 % 60);
    parts.second = int(msecsOfDay / 1000 % 60);
    AssignDateText(m_buffer, parts, WithTime(columnType, true));
    UseBuffer();
}

void BoundValue::AssignDate(const QDate& date, const QTime& time, DataTypeEnum columnType)
{
    DateParts parts{};
    date.getDate(&parts.year, &parts.month, &parts.day);  // one calendar reckoning, not three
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
