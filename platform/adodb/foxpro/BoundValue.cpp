#include "platform/adodb/foxpro/BoundValue.h"

#include <QDateTime>
#include <cstdio>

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

// Two digits of a value from 0 to 99.
char* PutTwoDigits(char* out, int value)
{
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
    return out + 2;
}

struct DateParts {
    int year, month, day, hour, minute, second;
};

// Whether a date is written with its time of day: always for a column of both, never for a
// column of days, else when it has one.
bool WithTime(DataTypeEnum columnType, bool hasTime)
{
    if (columnType == DataTypeEnum::DBTimeStamp || columnType == DataTypeEnum::Date)
        return true;
    return columnType != DataTypeEnum::DBDate && hasTime;
}

// The calendar date of a day counted from 1970-01-01 in the proleptic Gregorian calendar, as
// QDate reckons it; only for the years 1 to 9999, where no year 0 comes between.
constexpr std::int64_t kDayOfYear1 = -719162, kDayAfterYear9999 = 2932897;
void CivilDate(std::int64_t days, DateParts& parts)
{
    // Days from 0000-03-01: positive and below 2^22 in the range, so reckoned unsigned in 32
    // bits, where dividing by a constant takes fewest steps.
    const std::uint32_t z = std::uint32_t(days + 719468);
    const std::uint32_t era = z / 146097;
    const std::uint32_t dayOfEra = z - era * 146097;
    const std::uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    parts.day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    parts.month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    parts.year = int(yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0));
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
    case StoredCell::Kind::Date: {
        // Whole days from the epoch, and the time of the last one; floor division for dates before 1970.
        constexpr std::int64_t msecsPerDay = 86'400'000;
        const std::int64_t days = cell.word >= 0 ? cell.word / msecsPerDay : -((-cell.word - 1) / msecsPerDay) - 1;
        const std::int64_t msecs = cell.word - days * msecsPerDay;
        if (days >= kDayOfYear1 && days < kDayAfterYear9999) {
            // The usual date, reckoned without QDate and QTime.
            DateParts parts{};
            CivilDate(days, parts);
            if (msecs != 0) {  // a date alone, the usual one, is at midnight
                parts.hour = int(msecs / 3'600'000);
                parts.minute = int(msecs / 60'000 % 60);
                parts.second = int(msecs / 1000 % 60);
            }
            AssignDateText(m_buffer, parts, WithTime(columnType, msecs != 0));
            UseBuffer();
            break;
        }
        constexpr qint64 julianDayOf1970 = 2440588;
        AssignDate(QDate::fromJulianDay(julianDayOf1970 + days), QTime::fromMSecsSinceStartOfDay(int(msecs)),
                   columnType);
        break;
    }
    case StoredCell::Kind::Other: Assign(*cell.other, columnType); break;
    default: Assign(cell.ToVariant(), columnType); break;
    }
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
