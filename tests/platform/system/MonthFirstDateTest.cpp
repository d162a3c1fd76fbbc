/*
 * Tests sys::MonthFirstDate's reading of numeric month-first dates, of their years and of an
 * optional time of day. It also tests parse's optional date reader. A ScopedClock fixes the
 * current day, so a date without a year and the short-year cases do not depend on when the tests
 * run.
 */
#include "platform/system/MonthFirstDate.h"
#include "platform/system/LocalTime.h"

#include <gtest/gtest.h>

namespace MonthFirstDate = sys::MonthFirstDate;

namespace {

TEST(MonthFirstDateTest, ReadsNumericMonthFirstDatesWithOneTwoDigitYearWindow)
{
    const sys::ScopedClock clock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    const struct {
        const char* text;
        QDate date;  // invalid: no date
    } cases[] = {
        {"1/2/03", QDate(2003, 1, 2)},      {"12/31/29", QDate(2029, 12, 31)}, {"1/1/30", QDate(1930, 1, 1)},
        {"1/1/00", QDate(2000, 1, 1)},      {"1/1/49", QDate(1949, 1, 1)},     {"1/1/99", QDate(1999, 1, 1)},
        {"1/1/0100", QDate(100, 1, 1)},     {"7-4-1976", QDate(1976, 7, 4)},   {"7.4.1976", QDate(1976, 7, 4)},
        {"2003-01-02", QDate(2003, 1, 2)},  {"3/4", QDate(2026, 3, 4)},        {" 2/29/2024 ", QDate(2024, 2, 29)},
        {"1/1/0050", QDate()},              {"2/29/2023", QDate()},            {"13/1/2003", QDate()},
        {"1/0/2003", QDate()},              {"1/2-2003", QDate()},             {"2003-01-2003", QDate()},
        {"123/1/2003", QDate()},            {"1/2/20031", QDate()},            {"Jan 2 2003", QDate()},
        {"", QDate()},                      {"  /  /  ", QDate()},             {"20030102", QDate()},
    };
    // In the cases, two-digit years 00 to 29 land in the 2000s and 30 to 99 in the 1900s. A
    // four-digit year below 100, 29 February of a non-leap year, mixed separators or a fifth year
    // digit gives an invalid date.
    for (const auto& c : cases)
        EXPECT_EQ(MonthFirstDate::parseDate(QString::fromLatin1(c.text)), c.date) << c.text;
}

TEST(MonthFirstDateTest, AYearOfOneToFourDigits)
{
    const struct {
        const char16_t* text;
        std::optional<int> year;
    } cases[] = {
        {u"5", 2005},         {u"29", 2029},       {u"30", 1930},         {u"099", std::nullopt},
        {u"100", 100},        {u"2003", 2003},     {u"0000", std::nullopt}, {u"12345", std::nullopt},
        {u"", std::nullopt},  {u"+12", std::nullopt}, {u"1a", std::nullopt}, {u"\u0663", std::nullopt},
    };
    // A year is one to four ASCII digits with no sign. Three or four digits must reach 100, and
    // one or two fall in the window, so "5" gives 2005.
    for (const auto& c : cases)
        EXPECT_EQ(MonthFirstDate::yearOf(QStringView(c.text)), c.year) << QString::fromUtf16(c.text).toStdString();
}

TEST(MonthFirstDateTest, ReadsATimeOfDayAfterTheDateOrAlone)
{
    const struct {
        const char* text;
        QDateTime value;  // invalid: no date
    } cases[] = {
        {"1/2/2003 2:05:09 PM", QDateTime(QDate(2003, 1, 2), QTime(14, 5, 9), Qt::UTC)},
        {"1/2/2003  14:05", QDateTime(QDate(2003, 1, 2), QTime(14, 5), Qt::UTC)},
        {"1/2/2003 12:15 a", QDateTime(QDate(2003, 1, 2), QTime(0, 15), Qt::UTC)},
        {"12:30 PM", QDateTime(QDate(1899, 12, 30), QTime(12, 30), Qt::UTC)},
        {"1/2/2003", QDateTime(QDate(2003, 1, 2), QTime(0, 0), Qt::UTC)},
        {"1/2/2003 13:00 PM", QDateTime()},
        {"1/2/2003 10:61", QDateTime()},
        {"1/2/2003 10:30 XM", QDateTime()},
        {"10:30 1/2/2003", QDateTime()},
    };
    // A time follows the date after blanks, and a lone "a" reads as AM, so 12:15 a is hour 0. An
    // hour past 12 with a marker is refused, a time alone gets the fixed day the cases show, and
    // each result is UTC.
    for (const auto& c : cases)
        EXPECT_EQ(MonthFirstDate::parse(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(MonthFirstDateTest, ACallerMayReadMoreDateForms)
{
    const auto reader = [](QStringView text) {
        return text == u"today" ? QDate(2026, 6, 15) : MonthFirstDate::parseDate(text);
    };
    // The given reader reads the date part, so "today" is understood only with it; parse still
    // reads the time part itself.
    EXPECT_EQ(MonthFirstDate::parse(QStringLiteral("today 9:30"), reader),
              QDateTime(QDate(2026, 6, 15), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(MonthFirstDate::parse(QStringLiteral("1/2/03"), reader).date(), QDate(2003, 1, 2));
    EXPECT_FALSE(MonthFirstDate::parse(QStringLiteral("today 9:30")).isValid());
}

}  // namespace
