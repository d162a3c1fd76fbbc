/*
 * Checks that DateBoxText reads typed date strings month first into a QDate, and writes dates back
 * in zero-padded mm/dd/yy form. A parameterised suite passes each ReadCase text to read() while
 * the clock is held at 2026-12-14, so a text without a year resolves to a known year. An expected
 * date that is invalid means the text must be refused. A separate test covers toMmDdYy and mmddyy.
 */
#include "controls/Bellwick/DateBoxText.h"
#include "platform/system/LocalTime.h"

#include <gtest/gtest.h>

using bellwick::DateBoxText;

namespace {

// One row of the read table: the name becomes the instance suffix, text is what read() gets, and
// date is the expected result.
struct ReadCase {
    const char* name;
    const char* text;
    QDate date;  // invalid: no date
};

// gtest prints a parameter through this overload, so a failing case shows as its name instead of a
// byte dump.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class DateBoxTextReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateBoxTextReadTest, ReadsMonthFirstDates)
{
    // The clock stays pinned while this object lives, which is why "3/4" must come out as
    // 2026-03-04.
    const sys::ScopedClock clock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    const ReadCase& c = GetParam();
    const std::optional<QDate> read = DateBoxText::read(QString::fromLatin1(c.text));
    // ASSERT rather than EXPECT on has_value, so an empty optional is never dereferenced on the
    // next line.
    if (c.date.isValid()) {
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.date);
    } else {
        EXPECT_FALSE(read.has_value());
    }
}

// Two-digit years split at 30: 29 gives 2029, 30 gives 1930, 99 gives 1999 and 03 gives 2003.
// Spaces around the parts are allowed. Prompt underscores, blanks, month 13, Feb 30, words and a
// four-digit year below 100 all give no date. The final lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateBoxTextReadTest,
    ::testing::Values(ReadCase{"TwoDigitParts", "12/31/99", QDate(1999, 12, 31)},
                      ReadCase{"NoLeadingZeros", "1/2/03", QDate(2003, 1, 2)},
                      ReadCase{"FourDigitYear", "01/02/1753", QDate(1753, 1, 2)},
                      ReadCase{"Dashes", "1-2-2003", QDate(2003, 1, 2)},
                      ReadCase{"YearFirst", "2003-01-02", QDate(2003, 1, 2)},
                      ReadCase{"NoYearIsThisYear", "3/4", QDate(2026, 3, 4)},
                      ReadCase{"Year29IsThisCentury", "1/1/29", QDate(2029, 1, 1)},
                      ReadCase{"Year30IsTheLast", "1/1/30", QDate(1930, 1, 1)},
                      ReadCase{"Spaces", " 12 / 31 / 99 ", QDate(1999, 12, 31)},
                      ReadCase{"EmptyMask", "__/__/__", QDate()}, ReadCase{"HalfTyped", "12/3_/99", QDate()},
                      ReadCase{"Blanks", "  /  /  ", QDate()}, ReadCase{"Empty", "", QDate()},
                      ReadCase{"MonthAbove12", "13/01/03", QDate()}, ReadCase{"NoSuchDay", "02/30/03", QDate()},
                      ReadCase{"Words", "today", QDate()}, ReadCase{"YearBelow100", "1/1/0050", QDate()}),
    [](const auto& info) { return std::string(info.param.name); });

// Readable date text is padded and cut to a two-digit year, so "12/31/1999" becomes "12/31/99".
// Text that does not read as a date, such as the empty mask or an empty string, comes back
// unchanged.
TEST(DateBoxTextTest, WritesDatesAsMmDdYyAndLeavesOtherTextAlone)
{
    EXPECT_EQ(DateBoxText::toMmDdYy(QStringLiteral("1/2/03")), QStringLiteral("01/02/03"));
    EXPECT_EQ(DateBoxText::toMmDdYy(QStringLiteral("12/31/1999")), QStringLiteral("12/31/99"));
    EXPECT_EQ(DateBoxText::toMmDdYy(QStringLiteral("__/__/__")), QStringLiteral("__/__/__"));
    EXPECT_EQ(DateBoxText::toMmDdYy(QString()), QString());
    EXPECT_EQ(DateBoxText::mmddyy(QDate(2027, 4, 28)), QStringLiteral("04/28/27"));
}

}  // namespace
