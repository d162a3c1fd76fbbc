#pragma once

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <optional>

// The calendar dates are reckoned in: the proleptic Gregorian calendar QDate reckons in, days
// counted from 1970-01-01 (whose midnight in UTC is a date's zero millisecond), and the zero
// date a date without a day falls on.
namespace sys::calendar {

inline constexpr std::int64_t kMSecsPerDay = 86'400'000;
// The Julian day of 1970-01-01, where QDate's day numbers and ours meet.
inline constexpr std::int64_t kJulianDayOf1970 = 2'440'588;
// The days from 1970-01-01 of 0001-01-01 and of the day after 9999-12-31: the years a date
// column holds, where no year 0 comes between.
inline constexpr std::int64_t kFirstDayOfYear1 = -719'162;
inline constexpr std::int64_t kDayAfterYear9999 = 2'932'897;
// 1899-12-30, the zero date: a time alone falls on it, and a date on it reads as none.
inline constexpr std::int64_t kZeroDay = -25'569;

// A day of the calendar as its year, month (1 to 12) and day of the month.
struct CivilDate {
    int year = 0, month = 0, day = 0;
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Whether a year from 1 on has February 29.
constexpr bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The days of a month (1 to 12) of a year, leap or not.
constexpr int DaysInMonth(int month, bool leap)
{
    constexpr std::int8_t kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month] + (leap && month == 2 ? 1 : 0);
}

// Whether the parts name a day of the calendar from year 1 on.
constexpr bool IsDay(int year, int month, int day)
{
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= DaysInMonth(month, IsLeapYear(year));
}

// The days from 1970-01-01 to a day from year 1 on (IsDay: not checked).
constexpr std::int64_t DaysSince1970(int year, int month, int day)
{
    // Years begin on March 1, so that a leap day ends its year.
    const std::int64_t marchYear = year - (month <= 2 ? 1 : 0);  // from year 1 on: never below 0
    const std::int64_t era = marchYear / 400;
    const std::int64_t yearOfEra = marchYear - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// IsDay and DaysSince1970 in one, read from a table of the months: the days from 1970-01-01 of
// the day the parts name from year 1 on, nothing when they name none. The import reads a date
// of every line by it.
constexpr std::optional<std::int64_t> DaysSince1970IfDay(int year, int month, int day)
{
    // By month: the days of the months before it in a common year.
    constexpr std::int16_t kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (year < 1 || unsigned(month - 1) >= 12u || day < 1)
        return std::nullopt;
    const bool leap = IsLeapYear(year);
    // A leap year's February has its 29th day, and the months after it one day more before them.
    if (day > DaysInMonth(month, leap))
        return std::nullopt;
    const auto before = std::uint32_t(year) - 1;
    const std::int64_t firstOfYear = std::int64_t(365) * before + before / 4 - before / 100 + before / 400;
    return firstOfYear + kFirstDayOfYear1 + kDaysBefore[month] + (leap && month > 2 ? 1 : 0) + day - 1;
}

// A day as the year it falls in when years begin on March 1 (January and February end the year
// before), and its place in that year: 0 for March 1 up to 365 for a leap day.
struct MarchYearDay {
    std::uint32_t marchYear = 0, dayOfYear = 0;
};

// The day so many days from 1970-01-01 as its March year and day; only for days from
// kFirstDayOfYear1 up to kDayAfterYear9999.
constexpr MarchYearDay MarchYearDayOf(std::int64_t daysSince1970)
{
    // Counted from a March 1 of so many 400-year cycles before year 0 that every day of the
    // range is positive, and reckoned in 32 bits, where each division by a constant is a
    // multiplication: a century's days in quarter days, then the year of the century and its
    // day from one product (the Euclidean affine forms of Neri and Schneider).
    constexpr std::uint32_t kCycles = 82;
    const std::uint32_t quarters = 4 * std::uint32_t(daysSince1970 + 719468 + 146097 * kCycles) + 3;
    const std::uint32_t century = quarters / 146097;
    const std::uint32_t dayOfCentury = quarters % 146097 / 4;
    const std::uint64_t product = std::uint64_t(2939745) * (4 * dayOfCentury + 3);
    const std::uint32_t yearOfCentury = std::uint32_t(product >> 32);
    const std::uint32_t dayOfYear = std::uint32_t(product) / 2939745 / 4;
    return {100 * century + yearOfCentury - 400 * kCycles, dayOfYear};
}

// The date of a day of a March year (its dayOfYear from 0 to 365): the same months every year.
constexpr CivilDate CivilDateOf(const MarchYearDay& marchDay)
{
    const std::uint32_t monthFromMarch = (5 * marchDay.dayOfYear + 2) / 153;
    CivilDate date;
    date.day = int(marchDay.dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = int(marchDay.marchYear + (date.month <= 2 ? 1 : 0));
    return date;
}

// The day so many days from 1970-01-01; only for days from kFirstDayOfYear1 up to
// kDayAfterYear9999.
constexpr CivilDate CivilDateOf(std::int64_t daysSince1970)
{
    return CivilDateOf(MarchYearDayOf(daysSince1970));
}

// The day a millisecond since 1970-01-01 falls on: whole days, rounded down before 1970.
constexpr std::int64_t DayOf(std::int64_t msecsSince1970)
{
    return msecsSince1970 >= 0 ? msecsSince1970 / kMSecsPerDay : -((-msecsSince1970 - 1) / kMSecsPerDay) - 1;
}

// The day as QDate holds it: any day QDate holds, beyond the years 1 to 9999 too.
constexpr QDate DateOf(std::int64_t daysSince1970)
{
    return QDate::fromJulianDay(kJulianDayOf1970 + daysSince1970);
}

constexpr QDate ZeroDate()
{
    return DateOf(kZeroDay);
}

// Midnight of the day in UTC, as dates are kept.
inline QDateTime MidnightOf(std::int64_t daysSince1970)
{
    return QDateTime::fromMSecsSinceEpoch(daysSince1970 * kMSecsPerDay, Qt::UTC);
}

static_assert(DaysSince1970(1970, 1, 1) == 0);
static_assert(DaysSince1970(1, 1, 1) == kFirstDayOfYear1 && DaysSince1970(9999, 12, 31) + 1 == kDayAfterYear9999);
static_assert(DaysSince1970(1899, 12, 30) == kZeroDay);
static_assert(DaysSince1970IfDay(1, 1, 1) == kFirstDayOfYear1 && DaysSince1970IfDay(1970, 1, 1) == 0);
static_assert(DaysSince1970IfDay(2000, 3, 1) == DaysSince1970(2000, 3, 1) && !DaysSince1970IfDay(1900, 2, 29));

}  // namespace sys::calendar
