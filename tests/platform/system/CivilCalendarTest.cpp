#include "platform/system/CivilCalendar.h"

#include <gtest/gtest.h>
#include <optional>

namespace calendar = sys::calendar;

namespace {

QString TextOf(const calendar::CivilDate& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

TEST(CivilCalendarTest, ADayIsCountedFrom1970AndReadBackAsItsDate)
{
    // The ends of the years held, the zero date, both sides of the epoch, and the days around
    // February's end in leap years and in years a century makes common.
    const struct {
        const char* text;
        std::int64_t days;
    } cases[] = {
        {"0001-01-01", -719162}, {"1899-12-30", -25569}, {"1900-02-28", -25509}, {"1900-03-01", -25508},
        {"1969-12-31", -1},      {"1970-01-01", 0},      {"2000-02-29", 11016},  {"2000-03-01", 11017},
        {"2004-02-29", 12477},   {"2024-12-31", 20088},  {"2100-02-28", 47540},  {"2100-03-01", 47541},
        {"9999-12-31", 2932896},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QDate date = QDate::fromString(QLatin1String(c.text), Qt::ISODate);
        EXPECT_EQ(calendar::DaysSince1970(date.year(), date.month(), date.day()), c.days);
        EXPECT_EQ(TextOf(calendar::CivilDateOf(c.days)).toStdString(), c.text);
        EXPECT_EQ(calendar::DateOf(c.days), date);
    }
    EXPECT_EQ(calendar::ZeroDate().toString(Qt::ISODate), QStringLiteral("1899-12-30"));
    EXPECT_EQ(calendar::MidnightOf(calendar::kZeroDay).toString(Qt::ISODate), QStringLiteral("1899-12-30T00:00:00Z"));
}

TEST(CivilCalendarTest, EveryDayOfTheYearsHeldIsTheDayQDateReckons)
{
    // QDate's own reckoning, from its Julian day, against ours, both ways.
    for (std::int64_t days = calendar::kFirstDayOfYear1; days < calendar::kDayAfterYear9999; ++days) {
        const QDate date = QDate::fromJulianDay(days + 2440588);
        const calendar::CivilDate civil = calendar::CivilDateOf(days);
        const std::int64_t counted = calendar::DaysSince1970(date.year(), date.month(), date.day());
        if (civil != calendar::CivilDate{date.year(), date.month(), date.day()} || counted != days) {
            ADD_FAILURE() << "day " << days << " read as " << TextOf(civil).toStdString() << ", "
                          << date.toString(Qt::ISODate).toStdString() << " counted as " << counted;
            return;
        }
    }
}

TEST(CivilCalendarTest, TheTableOfMonthsNamesTheDaysIsDayAndDaysSince1970Name)
{
    // Every part of every year held and a few beyond, months and days out of range among them:
    // the days the table reads, or none, are those of the check and the count made apart.
    for (int year = -1; year <= 10001; ++year)
        for (int month = -1; month <= 14; ++month)
            for (int day = -1; day <= 33; ++day) {
                const std::optional<std::int64_t> read = calendar::DaysSince1970IfDay(year, month, day);
                const std::optional<std::int64_t> apart = calendar::IsDay(year, month, day)
                                                              ? std::optional(calendar::DaysSince1970(year, month, day))
                                                              : std::nullopt;
                if (read != apart) {
                    ADD_FAILURE() << year << "-" << month << "-" << day;
                    return;
                }
            }
}

TEST(CivilCalendarTest, ADayOfTheCalendarAndTheDayAMillisecondFallsOn)
{
    const struct {
        int year, month, day;
        bool isDay;
    } days[] = {
        {2004, 2, 29, true},  {2000, 2, 29, true},  {1900, 2, 29, false}, {2100, 2, 29, false}, {2023, 2, 29, false},
        {2023, 4, 31, false}, {2023, 12, 31, true}, {2023, 13, 1, false}, {2023, 0, 1, false},  {2023, 1, 0, false},
        {1, 1, 1, true},      {0, 12, 31, false},   {9999, 12, 31, true}, {10000, 2, 29, true},
    };
    for (const auto& d : days)
        EXPECT_EQ(calendar::IsDay(d.year, d.month, d.day), d.isDay) << d.year << '-' << d.month << '-' << d.day;

    constexpr std::int64_t day = calendar::kMSecsPerDay;
    EXPECT_EQ(day, 24 * 60 * 60 * 1000);
    const struct {
        std::int64_t msecs, day;
    } instants[] = {{0, 0}, {day - 1, 0}, {day, 1}, {-1, -1}, {-day, -1}, {-day - 1, -2}};
    for (const auto& i : instants)
        EXPECT_EQ(calendar::DayOf(i.msecs), i.day) << i.msecs;
}

}  // namespace
