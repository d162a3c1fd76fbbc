/*
 * Tests the date conversion functions: reading month-first dates and times, refusing texts that
 * are not dates, writing two- and four-digit years and the export forms, and converting variants.
 * A scoped clock fixes "now", so texts without a year always resolve to the same year. Several
 * tests compare a fast path with a reference: readDigits with sys::MonthFirstDate::parse over
 * generated texts of digits and separators, DigitDate with QDate's calendar, writeForExport's
 * bytes with formatForExport's text, and readUsualDigits over bytes with the same function over
 * characters.
 */
#include "framework/values/DateConversion.h"

#include "platform/system/CharacterText.h"
#include "platform/system/LocalTime.h"
#include "platform/system/MonthFirstDate.h"

#include <QRegularExpression>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace DateConversion = framework::DateConversion;

TEST(DateConversionTest, ReadsMonthFirstWithTheTwoDigitYearWindow)
{
    // With the clock in 2026, "12/31/29" reads as 2029 and "01/01/30" as 1930, and "3/4", which
    // has no year, takes 2026.
    const sys::ScopedClock clock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"01/02/03", QDate(2003, 1, 2)},
        {"1/2/2003", QDate(2003, 1, 2)},
        {"12/31/29", QDate(2029, 12, 31)},
        {"01/01/30", QDate(1930, 1, 1)},
        {"6/7/99", QDate(1999, 6, 7)},
        {"7-4-1976", QDate(1976, 7, 4)},
        {"7.4.1976", QDate(1976, 7, 4)},
        {"2003-01-02", QDate(2003, 1, 2)},
        {"12/30/1899", QDate(1899, 12, 30)},
        {"2/29/2000", QDate(2000, 2, 29)},
        {"2/29/2024", QDate(2024, 2, 29)},
        {"3/4", QDate(2026, 3, 4)},
        {"Jan 2, 2003", QDate(2003, 1, 2)},
        {"january 2 2003", QDate(2003, 1, 2)},
        {"2-Jan-03", QDate(2003, 1, 2)},
        {"Sept 9 2009", QDate(2009, 9, 9)},
        {"  1/2/2003  ", QDate(2003, 1, 2)},
    };
    for (const auto& c : cases) {
        const QDateTime parsed = DateConversion::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.isValid()) << c.text;
        EXPECT_EQ(parsed.date(), c.date) << c.text;
    }
}

TEST(DateConversionTest, RefusesTextsThatAreNoDate)
{
    // Among these, "13/01/2003" fails because the month comes first, "2/29/1900" and "2/29/2001"
    // are not leap days, "20030102" has no separators, and "1/2/20031" has a five-digit year.
    for (const char* text : {"", "  /  /  ", "/  /", "__/__/__  ", "13/01/2003", "2/29/1900", "2/29/2001",
                             "4/31/2003", "0/10/2003", "1/0/2003", "20030102", "abc", "1/2/3/4", "Foo 2 2003",
                             "1/2/2003 25:00", "1/2/2003 13:00 PM", "1/2/2003 10:61", "12,30,99", "1/2/20031"})
        EXPECT_FALSE(DateConversion::isDate(QString::fromLatin1(text))) << text;
}

TEST(DateConversionTest, ReadsTimesOfDayAloneOnTheZeroDate)
{
    const struct {
        const char* text;
        QDateTime value;
    } cases[] = {
        {"12:00:00 AM", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"12:30 PM", QDateTime(QDate(1899, 12, 30), QTime(12, 30))},
        {"1/2/2003 2:05:09 PM", QDateTime(QDate(2003, 1, 2), QTime(14, 5, 9))},
        {"1/2/2003 14:05", QDateTime(QDate(2003, 1, 2), QTime(14, 5))},
        {"1/2/2003 12:15:00 am", QDateTime(QDate(2003, 1, 2), QTime(0, 15))},
    };
    for (const auto& c : cases) {
        const QDateTime parsed = DateConversion::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.date(), c.value.date()) << c.text;
        EXPECT_EQ(parsed.time(), c.value.time()) << c.text;
    }
}

TEST(DateConversionTest, WritesTwoOrFourDigitYears)
{
    // Month and day are zero-padded; with false the year keeps its last two digits, so 2000 gives
    // "00".
    EXPECT_EQ(DateConversion::format(QDate(2003, 1, 2), false), QStringLiteral("01/02/03"));
    EXPECT_EQ(DateConversion::format(QDate(2003, 1, 2), true), QStringLiteral("01/02/2003"));
    EXPECT_EQ(DateConversion::format(QDate(1899, 12, 30), true), QStringLiteral("12/30/1899"));
    EXPECT_EQ(DateConversion::format(QDate(2000, 11, 5), false), QStringLiteral("11/05/00"));
}

TEST(DateConversionTest, WritesAnExportedDateInTheFormItsFormatWordNames)
{
    // Format words are codes, written in capitals: "mmddyy" is any other word.
    const std::pair<const char*, const char*> cases[] = {
        {"MMDDYY", "030510"},  {" MMDDYY ", "030510"}, {"MMDDYYYY", "03052010"}, {"MM/DD/YYYY", "03/05/2010"},
        {"NCASE", "03/05/10"}, {"", "03/05/10"},       {"mmddyy", "03/05/10"},
    };
    for (const auto& [word, text] : cases) {
        SCOPED_TRACE(word);
        const auto form = DateConversion::exportFormOf(QString::fromLatin1(word));
        EXPECT_EQ(DateConversion::formatForExport(QDate(2010, 3, 5), form), QString::fromLatin1(text));
    }
    // EightDigits writes month, day and four-digit year with no separators.
    EXPECT_EQ(DateConversion::formatForExport(QDate(1899, 12, 30), DateConversion::ExportForm::EightDigits),
              QStringLiteral("12301899"));
}

// The export writes a date of a year from 1 to 9999 from its parts as bytes: the bytes of the text
// formatForExport gives, in every form.
TEST(DateConversionTest, AnExportedDateWrittenAsBytesIsItsText)
{
    using namespace sys::calendar;
    using Form = DateConversion::ExportForm;
    // The loop steps through years 1 to 9999 in strides of 997 days. Each step also tries a
    // mirrored day within 400 days of the last one, so dates near the top of the range are covered
    // too.
    for (std::int64_t day = kFirstDayOfYear1; day < kDayAfterYear9999; day += 997) {
        for (const std::int64_t one : {day, kDayAfterYear9999 - 1 - (day - kFirstDayOfYear1) % 400}) {
            // The day numbers count from the epoch whose Julian day is kJulianDayOf1970, so adding
            // that constant gives QDate's Julian day.
            const QDate date = QDate::fromJulianDay(kJulianDayOf1970 + one);
            for (const Form form : {Form::SixDigits, Form::EightDigits, Form::LongYear, Form::ShortYear}) {
                // Ten bytes fit the longest form, "MM/DD/YYYY"; writeForExport returns how many
                // bytes it wrote.
                char bytes[10];
                const std::size_t size = DateConversion::writeForExport(CivilDateOf(one), form, bytes);
                ASSERT_EQ(QString::fromLatin1(bytes, qsizetype(size)), DateConversion::formatForExport(date, form))
                    << date.toString(Qt::ISODate).toStdString() << " " << int(form);
            }
        }
    }
}

TEST(DateConversionTest, ConvertsVariantsAsThePlatformDoes)
{
    EXPECT_EQ(DateConversion::fromVariant(sys::Variant(QDate(2003, 1, 2))).date(), QDate(2003, 1, 2));
    EXPECT_EQ(DateConversion::fromVariant(sys::Variant("1/2/2003")).date(), QDate(2003, 1, 2));
    // A number counts days from 1899-12-30, so 2 gives 1900-01-01, and its fraction is the time of
    // day, so 0.5 gives noon.
    EXPECT_EQ(DateConversion::fromVariant(sys::Variant(2)).date(), QDate(1900, 1, 1));
    EXPECT_EQ(DateConversion::fromVariant(sys::Variant(0.5)).time(), QTime(12, 0));
    EXPECT_FALSE(DateConversion::fromVariant(sys::Variant("x")).isValid());
    EXPECT_FALSE(DateConversion::fromVariant(sys::Variant::null()).isValid());
}

namespace {

// Texts of digits and date separators: every text of up to five characters of a few of them,
// and parts of one to five digits joined by one, two or three separators of any kind.
std::vector<QString> DigitTexts()
{
    std::vector<QString> texts;
    const QString alphabet = QStringLiteral("019/-.");
    std::vector<QString> level = {QString()};
    // Each round appends one character of the six to every text of the last round: 6 + 36 + 216 +
    // 1296 + 7776 = 9330 texts.
    for (int length = 1; length <= 5; ++length) {
        std::vector<QString> next;
        for (const QString& head : level) {
            for (const QChar c : alphabet)
                next.push_back(head + c);
        }
        texts.insert(texts.end(), next.begin(), next.end());
        level = std::move(next);
    }
    const char* parts[] = {"", "0", "1", "9", "12", "13", "31", "00", "29", "30", "99", "100", "999", "2000", "1899",
                           "12345"};
    const char* separators[] = {"/", "-", "."};
    // With 16 parts and 3 separators, this adds 768 two-part texts and 36864 three-part texts.
    for (const char* first : parts) {
        for (const char* second : parts) {
            for (const char* one : separators) {
                texts.push_back(QLatin1String(first) + QLatin1String(one) + QLatin1String(second));
                for (const char* third : parts) {
                    for (const char* two : separators)
                        texts.push_back(QLatin1String(first) + QLatin1String(one) + QLatin1String(second) +
                                        QLatin1String(two) + QLatin1String(third));
                }
            }
        }
    }
    for (const char* text : {"1/2/3/4", "02/29/2000", "2/29/1900", "2000/2/29", "1/2/2003/", "/1/2", "1//2"})
        texts.push_back(QString::fromLatin1(text));
    return texts;
}

}  // namespace

TEST(DateConversionTest, ReadsDatesOfDigitsAsTheGeneralReaderDoes)
{
    // Both readers use this clock, so texts without a year and two-digit years are resolved the
    // same way by each.
    const sys::ScopedClock clock([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); });
    for (const QString& text : DigitTexts()) {
        const std::optional<DateConversion::DigitDate> read = DateConversion::readDigits(text);
        // Every generated text has only digits and separators, so readDigits must give a reading,
        // even when IsDate is false.
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        const QDateTime general = sys::MonthFirstDate::parse(text);
        ASSERT_EQ(read->IsDate(), general.isValid()) << text.toStdString();
        if (!general.isValid())
            continue;
        EXPECT_EQ(read->Date(), general.date()) << text.toStdString();
        // The separator is the first of "/", "." or "-" in the text, and leading is the number
        // before it.
        EXPECT_EQ(read->separator, text[text.indexOf(QRegularExpression(QStringLiteral("[/.-]")))])
            << text.toStdString();
        EXPECT_EQ(read->leading, text.section(read->separator, 0, 0).toInt()) << text.toStdString();
    }
    // Spaces, a time, month names, commas or any other character put a text outside readDigits'
    // shape, so it gives no reading at all.
    for (const char* text : {"", " 1/2/2003", "1/2/2003 ", "1/2/03 10:00", "Jan 2, 2003", "1,2,2003", "\xb9/2/2003"})
        EXPECT_FALSE(DateConversion::readDigits(QString::fromLatin1(text)).has_value()) << text;
}

TEST(DateConversionTest, DatesOfDigitsKnowTheCalendarAsQDateDoes)
{
    for (const int year : {0, 1, 100, 1600, 1700, 1899, 1900, 1996, 2000, 2023, 2024, 2100, 9999}) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                // The fields are year, month, day, separator and leading; leading copies the
                // month. Year 0, months 0 and 13 and days 0 and 32 are tried, so the range edges
                // are compared with QDate::isValid.
                const DateConversion::DigitDate read{year, month, day, QLatin1Char('/'), month};
                ASSERT_EQ(read.IsDate(), QDate::isValid(year, month, day)) << year << '-' << month << '-' << day;
                if (read.IsDate()) {
                    EXPECT_EQ(read.Date(), QDate(year, month, day));
                }
            }
        }
    }
}

TEST(DateConversionTest, TheUsualFormIsReadFromItsBytesAsFromItsCharactersAndAsReadDigitsReadsIt)
{
    // Every byte at every place of a few usual dates: the bytes, read a word at a time, and the
    // same text's characters, read one by one, give the same reading or none; and each reading
    // is the general reader's.
    const auto same = [](const std::optional<DateConversion::DigitDate>& a,
                         const std::optional<DateConversion::DigitDate>& b) {
        return a.has_value() == b.has_value()
               && (!a
                   || (a->year == b->year && a->month == b->month && a->day == b->day && a->separator == b->separator
                       && a->leading == b->leading));
    };
    int read = 0;
    for (const char* usual : {"12/31/1999", "02-29-2000", "07.04.0076", "00/00/0000", "99/99/9999"}) {
        for (std::size_t place = 0; place < 10; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text(usual);
                text[place] = char(byte);
                const QString characters = QString::fromLatin1(text.data(), qsizetype(text.size()));
                const std::optional<DateConversion::DigitDate> ofBytes =
                    DateConversion::readUsualDigits(std::string_view(text));
                const std::optional<DateConversion::DigitDate> ofCharacters =
                    DateConversion::readUsualDigits(sys::characters::Units(characters));
                ASSERT_TRUE(same(ofBytes, ofCharacters)) << text << " at " << place;
                if (ofBytes) {
                    ++read;
                    ASSERT_TRUE(same(ofBytes, DateConversion::readDigits(characters))) << text;
                }
            }
        }
    }
    // Each digit's place takes ten bytes, each separator's place only the separator it holds.
    EXPECT_EQ(read, 5 * (8 * 10 + 2));
}
