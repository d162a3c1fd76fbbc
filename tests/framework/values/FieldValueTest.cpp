#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/clsDateHandler.h"

#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app = framework::basApplication;
using Type = adodb::DataTypeEnum;
using Status = framework::ImportStatus;

namespace {

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// A run record that remembers the calls the line-logging helpers make.
class RecordingFileLog : public framework::IFileLineLog {
public:
    bool AddFileLine(const QString& line, std::int32_t number) override
    {
        calls.push_back(QStringLiteral("line %1 %2").arg(number).arg(line));
        return true;
    }
    void AddFileLineMessage(const QString& message) override { calls.push_back(QStringLiteral("message ") + message); }
    void AddFileLineResult(framework::ImportStatus status, std::int16_t failures) override
    {
        if (failOnResult)
            throw com::ComError(com::errors::Unspecified, QStringLiteral("CIFile"), QStringLiteral("busy"));
        calls.push_back(QStringLiteral("result %1 %2").arg(static_cast<int>(status)).arg(failures));
    }

    std::vector<QString> calls;
    bool failOnResult = false;
};

}  // namespace

TEST(FieldValueTest, FormattingByFormatWordAndDataType)
{
    const struct {
        const char* value;
        const char* format;
        const char* dataType;
        const char* result;
        const char* valueAfter;
    } cases[] = {
        {"Smith", "", "CHAR", "", "Smith"},
        {"Smith", "XCASE", "CHAR", "", "Smith"},
        {"   ", "NCASE", "CHAR", "", "   "},
        {"Mixed Case ", "NCASE", "CHAR", "Mixed Case ", "Mixed Case "},
        {"Mixed", "LCASE", "CHAR", "mixed", "Mixed"},
        {"Mixed", "UCASE", "CHAR", "MIXED", "Mixed"},
        // Only letters change case, ASCII or not, one for one: a German sharp s has no upper case
        // of one letter and stays as it is.
        {"az AZ @[`{ 09", "UCASE", "CHAR", "AZ AZ @[`{ 09", "az AZ @[`{ 09"},
        {"az AZ @[`{ 09", "LCASE", "CHAR", "az az @[`{ 09", "az AZ @[`{ 09"},
        {"stra\xdf" "e \xe9lan", "UCASE", "CHAR", "STRA\xdf" "E \xc9LAN", "stra\xdf" "e \xe9lan"},
        {"\xc9LAN Mixed", "LCASE", "CHAR", "\xe9lan mixed", "\xc9LAN Mixed"},
        {"o'brien SMITH", "PCASE", "CHAR", "Obrien Smith", "obrien SMITH"},
        {"(555) 123-4567", "EXTPHONE", "CHAR", "5551234567", "(555) 123-4567"},
        {"123456789", "EXTSSN", "CHAR", "123-45-6789", "123456789"},
        // Dates written as digits: split month, day, year and written "mm/dd/yy".
        {"1022003", "MMDDYYYY", "SMALLDATETIME", "01/02/03", "01/02/03"},
        {"01022003", "MMDDYY", "SMALLDATETIME", "01/02/03", "01/02/03"},
        {"123199", "MMDDYY", "SMALLDATETIME", "12/31/99", "12/31/99"},
        {"10203", "MMDDYY", "SMALLDATETIME", "01/02/03", "01/02/03"},
        {"02292000", "MMDDYYYY", "SMALLDATETIME", "02/29/00", "02/29/00"},
        {"02292001", "MMDDYYYY", "SMALLDATETIME", "", "02/29/2001"},
        {"13012003", "MMDDYYYY", "SMALLDATETIME", "", "13/01/2003"},
        // A year two digits would read as another century keeps four digits.
        {"07041925", "MMDDYYYY", "SMALLDATETIME", "07/04/1925", "07/04/1925"},
        {"01/02/2003", "MMDDYYYY", "SMALLDATETIME", "", "01//0/2003"},
        {"01/02/2003", "MM/DD/YYYY", "SMALLDATETIME", "01/02/2003", "01/02/2003"},
        {"", "MMDDYY", "SMALLDATETIME", "", "//"},
        {"Y", "", "BIT", "Y", "Y"},
        {" 12.50 ", "", "DECIMAL", "12.50", " 12.50 "},
        {"abc", "", "MONEY", "0", "abc"},
        {"x'y'", "", "OTHER", "xy", "xy"},
    };
    for (const auto& c : cases) {
        QString value = text(c.value);
        EXPECT_EQ(app::GetFormatedFieldValue(value, text(c.format), text(c.dataType), 0), text(c.result))
            << c.value << " " << c.format;
        EXPECT_EQ(value, text(c.valueAfter)) << c.value << " " << c.format;
    }
}

TEST(FieldValueTest, CaseFormatsChangeEachCharacterToOneCharacter)
{
    // Each character to its own simple case mapping, as SQL's UPPER does, so that a value keeps
    // its length in characters; a character of two UTF-16 units changes case whole.
    const struct {
        const char* name;
        const char16_t* value;
        const char* format;
        const char16_t* result;
    } cases[] = {
        {"sharp s", u"Stra\u00dfe", "UCASE", u"STRA\u00dfE"},
        {"ligature fi", u"\ufb01nn", "UCASE", u"\ufb01NN"},
        {"n after an apostrophe", u"\u0149", "UCASE", u"\u0149"},
        {"Greek with a diaeresis and tonos", u"\u0390\u03b1", "UCASE", u"\u0390\u0391"},
        {"Armenian ligature", u"\u0587", "UCASE", u"\u0587"},
        {"Deseret, beyond U+FFFF", u"\U00010428\U00010429", "UCASE", u"\U00010400\U00010401"},
        {"Deseret to lower case", u"\U00010400\U00010401", "LCASE", u"\U00010428\U00010429"},
        {"a surrogate without its pair", (u"a\xd801" u"b"), "UCASE", (u"A\xd801" u"B")},
        {"proper case of a ligature", u"\ufb01nn \u00dfTRASSE", "PCASE", u"\ufb01nn \u00dftrasse"},
        {"proper case beyond U+FFFF", u"\U00010428\U00010401 \u00c9LAN", "PCASE", u"\U00010400\U00010429 \u00c9lan"},
        {"proper case of Mc", u"MC\u00dfE", "PCASE", u"Mc\u00dfe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString value = QString::fromUtf16(c.value);
        const QString result = app::GetFormatedFieldValue(value, text(c.format), QStringLiteral("CHAR"), 0);
        EXPECT_EQ(result.toStdString(), QString::fromUtf16(c.result).toStdString());
        EXPECT_EQ(sys::characters::Count(result), sys::characters::Count(QString::fromUtf16(c.value)));
    }
    // Nineteen letters and a sharp s fill a column of twenty, in upper case too.
    QString name = QStringLiteral("abcdefghijklmnopqrs\u00df");
    EXPECT_TRUE(sys::characters::Fit(app::GetFormatedFieldValue(name, text("UCASE"), QStringLiteral("CHAR"), 0), 20));
}

TEST(FieldValueTest, ApostropheNeverSurvivesFormatting)
{
    for (const char* dataType : {"CHAR", "BIT", "DECIMAL", "SMALLDATETIME", "OTHER"}) {
        QString value = QStringLiteral("O'Neil's");
        const QString result = app::GetFormatedFieldValue(value, QStringLiteral("NCASE"), text(dataType), 0);
        EXPECT_FALSE(result.contains(QLatin1Char('\''))) << dataType;
        EXPECT_FALSE(value.contains(QLatin1Char('\''))) << dataType;
    }
}

TEST(FieldValueTest, UnquotedAcceptedValuesFormatAsEveryValueDoes)
{
    const std::pair<const char*, const char*> words[] = {
        {"", "CHAR"},         {"XCASE", "CHAR"},     {"NCASE", "CHAR"},      {"LCASE", "CHAR"},
        {"UCASE", "CHAR"},    {"PCASE", "CHAR"},     {"EXTPHONE", "CHAR"},   {"EXTSSN", "CHAR"},
        {"MMDDYY", "SMALLDATETIME"}, {"MMDDYYYY", "SMALLDATETIME"}, {"MM/DD/YYYY", "SMALLDATETIME"},
        {"NCASE", "DECIMAL"}, {"", "MONEY"},         {"NCASE", "BIT"},       {"", "OTHER"},
    };
    const char* values[] = {"", " ", "   ", "Smith", "Mixed Case ", " mixed", "az AZ @[`{ 09", "stra\xdf\x65 \xe9lan",
                            "\xc9LAN", "mc donald", "(555) 123-4567", "123456789", "1022003", "01022003", "123199",
                            "02292001", "01/02/2003", "1/2/03", "13/01/2003", "2003-01-02", " 12.50 ", "-1e3", "0",
                            "abc", "/  /", "\t7\t"};
    // One buffer for every value, as the reader keeps one a field: a value formatted by a copy
    // leaves it holding another's text, which the next value must not write into.
    QString made;
    for (const auto& [format, dataType] : words) {
        const app::FieldValidator validator(text(format), text(dataType), 20);
        const app::FieldFormatter formatter(text(format), text(dataType));
        for (const char* value : values) {
            // The value stands inside a longer text, as a field stands in its line.
            const QString line = QStringLiteral("<<") + text(value) + QStringLiteral(">>");
            const QStringView field = QStringView(line).mid(2, line.size() - 4);
            if (!validator.IsValid(field))
                continue;
            QString copy = text(value);
            const QString expected = formatter.FormatAccepted(copy);
            EXPECT_EQ(formatter.FormatAcceptedUnquoted(field, made).toString(), expected)
                << value << " " << format << " " << dataType;
        }
    }
}

TEST(FieldValueTest, ValidationByDataTypeRebuildsOnlyADateOfDigits)
{
    // The value after the check: the value given unless stated.
    const struct {
        const char* value;
        const char* format;
        const char* dataType;
        int length;
        bool valid;
        const char* after = nullptr;
    } cases[] = {
        {"", "MMDDYY", "SMALLDATETIME", 0, true},
        {"", "", "CHAR", 0, true},
        {"abcde", "", "CHAR", 5, true},
        {"abcdef", "", "CHAR", 5, false},
        {"     ", "", "CHAR", 4, false},
        {"1022003", "MMDDYYYY", "SMALLDATETIME", 0, true, "01/02/03"},
        {"13012003", "MMDDYYYY", "SMALLDATETIME", 0, false, "13/01/2003"},
        {"123199", "MMDDYY", "SMALLDATETIME", 0, true, "12/31/99"},
        {"01/02/2003", "MM/DD/YYYY", "SMALLDATETIME", 0, true},
        {"01022003", "MM/DD/YYYY", "SMALLDATETIME", 0, false},
        {"2003-01-02", "MM-DD-YYYY", "SMALLDATETIME", 0, false, "20/03/1-02"},
        {"12.5", "", "DECIMAL", 0, true},
        {"-1e3", "", "MONEY", 0, true},
        {"12,5", "", "MONEY", 0, false},
        {"5.", "", "DECIMAL", 0, true},
        {".5", "", "DECIMAL", 0, true},
        {".", "", "DECIMAL", 0, false},
        {"1.2.3", "", "DECIMAL", 0, false},
        {" 7 ", "", "DECIMAL", 0, true},
        {"+7", "", "DECIMAL", 0, true},
        {"  ", "", "DECIMAL", 0, false},
        // A whole number is checked as a number: a text that is no number is never stored as 0.
        {"-42", "", "INT", 0, true},
        {"1e3", "", "INT", 0, true},
        {"abc", "", "INT", 0, false},
        {"$5", "", "INT", 0, false},
        {"(5)", "", "INT", 0, false},
        {"5-", "", "INT", 0, false},
        {"anything", "", "BIT", 0, true},
        {"anything", "", "OTHER", 0, true},
    };
    for (const auto& c : cases) {
        QString value = text(c.value);
        EXPECT_EQ(app::IsFieldValueValid(value, text(c.format), text(c.dataType), static_cast<std::int16_t>(c.length)),
                  c.valid)
            << c.value << " " << c.format;
        EXPECT_EQ(value, text(c.after ? c.after : c.value)) << c.value << " " << c.format;
        // The reader's own check reads the value as given and leaves it alone.
        EXPECT_EQ(app::FieldValidator(text(c.format), text(c.dataType), static_cast<std::int16_t>(c.length))
                      .IsValid(text(c.value)),
                  c.valid)
            << c.value << " " << c.format;
    }
}

TEST(FieldValueTest, ADateOfASlashFormatPassesAsTheDateCheckPassesIt)
{
    const framework::clsDateHandler dates;
    const app::FieldValidator validator(text("MM/DD/YYYY"), text("SMALLDATETIME"), 10);
    const char* values[] = {"01/02/2003", "12/31/1999", "13/01/2003", "00/10/2003", "02/29/2001", "02/29/2000",
                            "1/2/03",     "1/2/3",      "12/32/2003", "01-02-2003", "01/02-2003", "01/02/0099",
                            "2003/01/02", "01.02.2003", "1/2",        "Jan/2/2003", "/  /",       "01/02/2003 "};
    for (const char* value : values) {
        const QString date = text(value);
        EXPECT_EQ(validator.IsValid(date), date.contains(QLatin1Char('/')) && dates.ValidDateCheck(date)) << value;
    }
}

TEST(FieldValueTest, ADateReadOnItsBytesPassesAndNamesItsDayAsOnItsCharacters)
{
    // Every ASCII byte at every place of a few dates of the usual form, and of a few others: the
    // check of the bytes, which reads the usual form at once, passes each text and names its day
    // as the check of its characters does, through every format of a date.
    const char* dates[] = {"12/31/1999", "02/29/2000", "02/29/1900", "01/01/0100", "01/01/0099", "12/31/9999",
                           "13/01/2003", "04/31/2023", "00/10/2003", "07-04-2023", "7/4/2023",  "07/04/23"};
    int days = 0;
    for (const char* format : {"MM/DD/YYYY", "MMDDYYYY", ""}) {
        const app::FieldValidator validator(text(format), text("SMALLDATETIME"), 10);
        for (const char* date : dates) {
            const std::string usual(date);
            for (std::size_t place = 0; place < usual.size(); ++place) {
                for (int byte = 0; byte < 0x80; ++byte) {
                    std::string bytes = usual;
                    bytes[place] = char(byte);
                    const QString characters = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
                    std::optional<std::int64_t> ofBytes = -1;
                    std::optional<std::int64_t> ofCharacters = -2;
                    const bool bytesPass = validator.IsValidReadingDay(std::string_view(bytes), ofBytes);
                    ASSERT_EQ(bytesPass, validator.IsValidReadingDay(QStringView(characters), ofCharacters))
                        << bytes << " " << format;
                    ASSERT_EQ(ofBytes, ofCharacters) << bytes << " " << format;
                    days += ofBytes.has_value();
                }
            }
        }
    }
    // The usual dates of a "/" format that name a day, each digit's place taking ten bytes or fewer.
    EXPECT_GT(days, 200);
}

TEST(FieldValueTest, ConversionIntoAColumnByAdoType)
{
    const struct {
        Type type;
        const char* value;
        const char* format;
        const char* valueType;
        const char* elementValue;
        int size;
        sys::Variant expected;
    } cases[] = {
        {Type::Integer, " 42 ", "", "", "", 0, sys::Variant(42)},
        {Type::Integer, "abc", "", "", "", 0, sys::Variant(0)},
        {Type::Integer, "12.5", "", "", "", 0, sys::Variant(12)},
        {Type::Integer, "13.5", "", "", "", 0, sys::Variant(14)},
        {Type::Integer, "-32768", "", "", "", 0, sys::Variant(-32768)},
        // An integer column is of 32 bits, as the store's I column is.
        {Type::Integer, "40000", "", "", "", 0, sys::Variant(40000)},
        {Type::Integer, "2147483647", "", "", "", 0, sys::Variant(2147483647)},
        {Type::Integer, "-2147483648", "", "", "", 0, sys::Variant(std::int64_t(-2147483648))},
        {Type::Double, "3.25", "", "", "", 0, sys::Variant(3.25)},
        {Type::Double, "x", "", "", "", 0, sys::Variant(0.0)},
        {Type::Currency, "12.34567", "", "", "", 0, sys::Variant(12.3457)},
        {Type::Boolean, "yes", "", "", "", 0, sys::Variant(true)},
        {Type::Boolean, "no", "", "", "", 0, sys::Variant(false)},
        {Type::TinyInt, "y", "", "", "", 0, sys::Variant(true)},
        {Type::Boolean, "Si", "", "LOGYES", " si ", 0, sys::Variant(true)},
        {Type::Boolean, "Yes", "", "LOGYES", "SI", 0, sys::Variant(false)},
        {Type::Boolean, "Y", "", "LOGYES", "  ", 0, sys::Variant(true)},
        {Type::Binary, "raw ", "", "", "", 0, sys::Variant("raw ")},
        {Type::LongVarChar, "long text", "", "", "", 0, sys::Variant("long text")},
        // A text column takes the text whole; only the blanks of its padding beyond the size go.
        {Type::Char, "abc   ", "", "", "", 3, sys::Variant("abc")},
        {Type::Char, "ab", "", "", "", 10, sys::Variant("ab")},
        // A numeric column takes the number as read, whatever the format word: the column rounds
        // it to its own decimals.
        {Type::Numeric, "1234", "", "", "", 0, sys::Variant(1234.0)},
        {Type::Numeric, "12.5", "9.99", "", "", 0, sys::Variant(12.5)},
        {Type::Numeric, "77.9", "NCASE", "", "", 0, sys::Variant(77.9)},
        {Type::Numeric, "", "", "", "", 0, sys::Variant(0.0)},
        {Type::DBDate, "01/02/03", "", "", "", 0, sys::Variant(QDate(2003, 1, 2))},
        {Type::DBTimeStamp, "2/29/2000", "", "", "", 0, sys::Variant(QDate(2000, 2, 29))},
        {Type::DBDate, "  /  /  ", "", "", "", 0, sys::Variant::null()},
        {Type::DBDate, "", "", "", "", 0, sys::Variant::null()},
        // 12/30/1899 is a day like any other: only no text at all is no date.
        {Type::DBDate, "12/30/1899", "", "", "", 0, sys::Variant(QDate(1899, 12, 30))},
        {Type::DBTimeStamp, "12/30/1899", "", "", "", 0, sys::Variant(QDate(1899, 12, 30))},
        {Type::DBDate, "12/31/1899", "", "", "", 0, sys::Variant(QDate(1899, 12, 31))},
        {Type::DBDate, "02/29/2000", "", "", "", 0, sys::Variant(QDate(2000, 2, 29))},
        {Type::VarChar, "abcd", "", "", "", 4, sys::Variant("abcd")},
        {Type::VarWChar, "abcd  ", "", "", "", 4, sys::Variant("abcd")},
        {Type::WChar, "ab", "", "", "", 10, sys::Variant("ab")},
        // A column of no set size, and a long text, which has none, take it whole.
        {Type::VarChar, "abcdef", "", "", "", 0, sys::Variant("abcdef")},
        {Type::LongVarWChar, "long text ", "", "", "", 0, sys::Variant("long text ")},
    };
    ui::ScriptedUi scripted;
    for (const auto& c : cases) {
        EXPECT_EQ(app::ConvertImportedFieldValue(c.type, text(c.value), text(c.format), text(c.valueType),
                                                 text(c.elementValue), static_cast<std::int16_t>(c.size)),
                  c.expected)
            << static_cast<int>(c.type) << " " << c.value;
        // A number is the same read padded, as the file data holds it, or as it stands.
        if (app::IsImportedNumberType(c.type)) {
            EXPECT_EQ(app::ConvertImportedNumber(c.type, text(c.value) + QStringLiteral("    ")),
                      c.expected)
                << static_cast<int>(c.type) << " " << c.value;
        }
    }
    EXPECT_TRUE(scripted.boxes().empty());
}

// A logical's "Y" and its yes word are found by the upper case of one character for one, as every
// stored value is cased: a letter whose full upper case is two holds neither of them.
TEST(FieldValueTest, ALogicalIsReadByTheOneForOneUpperCase)
{
    const struct {
        const char* value;
        const char* valueType;
        const char* elementValue;
        bool expected;
    } cases[] = {
        // y with a ring above: its full upper case is a Y and a ring, its own upper case itself.
        {"\u1E99", "", "", false},
        {"\u00FFes", "", "", false},
        {"yes", "", "", true},
        {"s\u00ED", "LOGYES", "S\u00CD", true},
        {"stra\u00DFe", "LOGYES", "STRA\u00DFE", true},
        {"\u00DF", "LOGYES", "SS", false},
        {"\uFB01", "LOGYES", "FI", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::ConvertImportedFieldValue(Type::Boolean, QString::fromUtf8(c.value), {},
                                                 QString::fromUtf8(c.valueType), QString::fromUtf8(c.elementValue), 0),
                  sys::Variant(c.expected))
            << c.value << " " << c.elementValue;
    }
}

// A text column's size counts characters: a character of two UTF-16 units is never cut in two,
// nor taken for two, when the blanks of the padding past the size go.
TEST(FieldValueTest, ATextIsFittedToItsColumnByCharacters)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E, two units
    ui::ScriptedUi scripted;
    EXPECT_EQ(app::ConvertImportedFieldValue(Type::Char, clef.repeated(3) + QStringLiteral("   "), {}, {}, {}, 3)
                  .toString(),
              clef.repeated(3));
    EXPECT_EQ(app::FittedText(clef + QStringLiteral("a") + clef + QStringLiteral("  "), 3).toString(),
              clef + QStringLiteral("a") + clef);
    EXPECT_EQ(app::FittedText(clef.repeated(2), 2).toString(), clef.repeated(2));
    // A character past the size is never dropped.
    EXPECT_THROW(app::FittedText(clef.repeated(4), 3), com::ComError);
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST(FieldValueTest, AUsualDateIsTheDayItNamesAtMidnight)
{
    // Across the calendar: leap days, the turn of centuries, before 1970 and the last year.
    for (const int year : {100, 1582, 1600, 1899, 1900, 1969, 1970, 2000, 2024, 2100, 9999})
        for (int month = 1; month <= 12; ++month)
            for (const int day : {1, 28, 29, 30, 31}) {
                const QDate date(year, month, day);
                if (!date.isValid())
                    continue;
                const QString text = QString::asprintf("%02d/%02d/%04d", month, day, year);
                // 12/30/1899 among them: it is a day like any other.
                const std::optional<std::int64_t> read = app::UsualImportedDay(text);
                const QDateTime midnight(date, QTime(0, 0), Qt::UTC);
                ASSERT_TRUE(read) << text.toStdString();
                EXPECT_EQ(*read * 86'400'000, midnight.toMSecsSinceEpoch()) << text.toStdString();
                const sys::Variant converted =
                    app::ConvertImportedFieldValue(Type::DBDate, text, QStringLiteral("MM/DD/YYYY"), {}, {}, 0);
                EXPECT_EQ(converted, sys::Variant(midnight)) << text.toStdString();
                EXPECT_EQ(converted.toDateTime().timeSpec(), Qt::UTC);
            }
}

TEST(FieldValueTest, AnInvalidDateIsStoredAsNullAfterTheBox)
{
    // Digit dates of every length, the month out of range, a day the month lacks, the year first.
    for (const char* date : {"13/01/03", "13/01/2003", "02/30/2003", "2003/01/02", "00/10/2003"}) {
        ui::ScriptedUi scripted;
        EXPECT_TRUE(app::ConvertImportedFieldValue(Type::DBDate, text(date), {}, {}, {}, 0).isNull()) << date;
        ASSERT_EQ(scripted.boxes().size(), 1u) << date;
        EXPECT_EQ(scripted.boxes()[0].prompt, QStringLiteral("Invalid date."));
        EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Invalid data"));
    }
}

TEST(FieldValueTest, ValuesBeyondTheColumnAreRefused)
{
    const struct {
        Type type;
        const char* value;
        const char* format;
        int size;
    } cases[] = {
        // An integer column holds 32 bits.
        {Type::Integer, "2147483648", "", 0},
        {Type::Integer, "-2147483649", "", 0},
        {Type::Currency, "1e20", "", 0},
        // A text is never cut to its column.
        {Type::Char, "abcdef", "", 3},
        {Type::VarChar, "abcdef", "", 4},
        {Type::VarWChar, "abc d", "", 4},
        {Type::WChar, "ab", "", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] {
                      app::ConvertImportedFieldValue(c.type, text(c.value), text(c.format), {}, {},
                                                     static_cast<std::int16_t>(c.size));
                  }),
                  6)
            << c.value;
    }
    // A numeric column's range is its own, met where the value is written.
    EXPECT_EQ(app::ConvertImportedFieldValue(Type::Numeric, QStringLiteral("5000000000"), {}, {}, {}, 0),
              sys::Variant(5000000000.0));
}

TEST(FieldValueTest, PhoneAndSocialSecurityNumbers)
{
    const struct {
        const char* value;
        const char* phone;
        const char* ssn;
    } cases[] = {
        {"(555) 123-4567", "5551234567", ""},
        {"555/123\\4567", "5551234567", ""},
        {"555-CALL", "", ""},
        {"", "", ""},
        {"   ", "", ""},
        {"123456789", "123456789", "123-45-6789"},
        {" 123-45-6789 ", "123456789", "123-45-6789"},
        {"12345678", "12345678", ""},
        {"1234567890", "1234567890", "1234-56-7890"},
        {"12-345-6789", "123456789", ""},
        {"012345678", "012345678", "012-34-5678"},
        {"+123456789", "+123456789", "123-45-6789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::MorVoskPhoneNumber(text(c.value)), text(c.phone)) << c.value;
        EXPECT_EQ(app::MorVoskSSN(text(c.value)), text(c.ssn)) << c.value;
    }
}

TEST(FieldValueTest, JoiningTextsAndMessages)
{
    EXPECT_EQ(app::AppendString(QString(), QStringLiteral(" x "), QStringLiteral(",")), QStringLiteral("x"));
    EXPECT_EQ(app::AppendString(QStringLiteral(" a "), QStringLiteral(" b "), QStringLiteral(",")), QStringLiteral("a,b"));
    EXPECT_EQ(app::AppendString(QStringLiteral("a"), QString(), QStringLiteral(",")), QStringLiteral("a,"));
    EXPECT_EQ(app::AppendMessage(QStringLiteral("  "), QStringLiteral(" m "), true), QStringLiteral("m"));
    EXPECT_EQ(app::AppendMessage(QStringLiteral("first "), QStringLiteral("second"), true),
              QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(app::AppendMessage(QStringLiteral("first"), QStringLiteral("second"), false),
              QStringLiteral("first second"));
    for (const char* empty : {"", "   ", " /  / ", "  /  /  "})
        EXPECT_TRUE(app::FieldValueIsEmpty(text(empty))) << empty;
    for (const char* value : {"x", "0", "/ /"})
        EXPECT_FALSE(app::FieldValueIsEmpty(text(value))) << value;
}

// A blank is the space alone: every other white space is a character of the value, to the required
// check, to the texts joined into a logged line and to a number's text or zero.
TEST(FieldValueTest, TheSpaceAloneIsABlank)
{
    for (const char16_t* value : {u"\t", u" \t ", u"\u00a0", u"\u0085", u"\u3000", u"\r\n", u"\t/  /"})
        EXPECT_FALSE(app::FieldValueIsEmpty(QString::fromUtf16(value))) << QString::fromUtf16(value).toStdString();
    EXPECT_EQ(app::AppendString(QStringLiteral(" S1\t "), QStringLiteral(" \u00a0x "), QStringLiteral(",")),
              QStringLiteral("S1\t,\u00a0x"));
    EXPECT_EQ(app::AppendString(QString(), QStringLiteral("\t"), QStringLiteral(",")), QStringLiteral("\t"));
    EXPECT_EQ(app::NumberOrZero(QStringLiteral("\u30005")), QStringLiteral("0"));
    EXPECT_EQ(app::NumberOrZero(QStringLiteral(" 12.5\t ")), QStringLiteral("12.5\t"));
}

TEST(FieldValueTest, StatusCodesAndNames)
{
    const std::pair<int, const char*> statuses[] = {{0, "ISA"}, {1, "ISP"}, {2, "IFA"}, {3, "IFO"}, {4, "ISU"}, {6, "ISU"}, {-1, "ISU"}};
    for (const auto& [status, code] : statuses) {
        EXPECT_EQ(app::GetImportStatus(static_cast<framework::ImportStatus>(status)), text(code)) << status;
        EXPECT_EQ(app::GetSuccessStatus(static_cast<framework::ImportStatus>(status)), status == 0) << status;
    }
    const struct {
        int total;
        int failures;
        const char* code;
    } ends[] = {{0, 0, "ISA"}, {10, 0, "ISA"}, {10, 10, "IFA"}, {10, 3, "ISP"}, {10, -1, ""}, {3, 5, "ISP"}};
    for (const auto& e : ends)
        EXPECT_EQ(app::GetSuccessEndStatus(e.total, e.failures), text(e.code)) << e.total << "/" << e.failures;

    const std::pair<int, const char*> names[] = {{0, "dl_fileid"}, {1, "dl_desc"}, {2, "dllocation"}, {3, "dl_order"}, {4, ""}, {-1, ""}};
    for (const auto& [field, name] : names)
        EXPECT_EQ(app::GetFileDefFieldName(field), text(name)) << field;

    const std::pair<int, const char*> descriptions[] = {
        {3, "NUMBER"}, {5, "NUMBER"}, {6, "NUMBER"}, {131, "NUMBER"}, {11, "BIT"}, {16, "BIT"},
        {133, "SMALLDATETIME"}, {135, "CHAR"}, {129, "CHAR"}, {201, "CHAR"}, {2, "CHAR"}};
    for (const auto& [adoType, description] : descriptions)
        EXPECT_EQ(app::GetFieldDataTypeDesc(static_cast<Type>(adoType)), text(description)) << adoType;
}

TEST(FieldValueTest, ColumnLettersAndLengthsForTheTableCreator)
{
    const struct {
        const char* dataType;
        const char* letter;
        int length;
    } cases[] = {
        {"CHAR", "C", 30}, {"MEMO", "M", 4}, {"SMALLDATETIME", "D", 8}, {"MONEY", "Y", 8},
        {"DECIMAL", "Y", 8}, {"INT", "Y", 8}, {"BIT", "L", 1}, {"OTHER", "C", 30}, {"char", "C", 30},
    };
    for (const auto& c : cases) {
        const QString letter = app::ConvertFieldType(text(c.dataType));
        EXPECT_EQ(letter, text(c.letter)) << c.dataType;
        EXPECT_EQ(app::ConvertFieldLength(letter, 30), c.length) << c.dataType;
    }
    EXPECT_EQ(app::ConvertFieldLength(QStringLiteral("N"), 12), 12);
}

TEST(FieldValueTest, RejectedLinesGoToTheRunRecord)
{
    RecordingFileLog file;
    app::AddInvalidLine(file, QStringLiteral("Name field value is not valid."), QStringLiteral("a,b"), 7, false, Status::FailingFields);
    app::AddLineError(file, Status::FailingFields, 1);
    app::AddInvalidLine(file, QStringLiteral("Second field failed."), QStringLiteral("a,b"), 7, true, Status::FailingFields);
    app::AddLineError(file, Status::FailingFields, 1);
    app::AddInvalidField(file, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 1, QStringLiteral("d"), Status::FailingFields);
    const std::vector<QString> expected = {
        QStringLiteral("line 7 a,b"),        QStringLiteral("message Name field value is not valid."),
        QStringLiteral("result 3 1"),        QStringLiteral("message Second field failed."),
        QStringLiteral("result 3 1"),
    };
    EXPECT_EQ(file.calls, expected);
}

TEST(FieldValueTest, LineLoggingIsNeverRetried)
{
    int trapped = 0;
    const framework::ScopedErrorTrapHook hook([&](const com::ComError& error, const QString& procedure, const QString& module, int) {
        ++trapped;
        EXPECT_EQ(procedure, QStringLiteral("AddLineError"));
        EXPECT_EQ(module, QStringLiteral("basApplication"));
        return error.number() == com::errors::Unspecified;  // the trap asks for a retry
    });
    RecordingFileLog file;
    file.failOnResult = true;
    app::AddLineError(file, Status::Failed, 0);
    EXPECT_EQ(trapped, 1);
}

TEST(FieldValueTest, RetriesAskedByTheTrapAreBounded)
{
    int trapped = 0;
    int lastAttempt = 0;
    const framework::ScopedErrorTrapHook hook([&](const com::ComError&, const QString&, const QString&, int attempt) {
        ++trapped;
        lastAttempt = attempt;
        return true;
    });
    int attempts = 0;
    const QString result = framework::runTrapped(QStringLiteral("Step"), QStringLiteral("Test"), QStringLiteral("fallback"), [&]() -> QString {
        ++attempts;
        throw com::ComError(com::errors::Unspecified, QStringLiteral("Test"), QStringLiteral("busy"));
    });
    EXPECT_EQ(result, QStringLiteral("fallback"));
    EXPECT_EQ(attempts, framework::ErrorTrapHook::MaxRetries);
    EXPECT_EQ(trapped, attempts);
    // The trap is told which try failed, so it reports the last one like any other failure.
    EXPECT_EQ(lastAttempt, framework::ErrorTrapHook::MaxRetries);

    attempts = 0;
    const QString second = framework::runTrapped(QStringLiteral("Step"), QStringLiteral("Test"), QString(), [&]() -> QString {
        if (++attempts == 1)
            throw com::ComError(com::errors::Unspecified, QStringLiteral("Test"), QStringLiteral("busy"));
        return QStringLiteral("done");
    });
    EXPECT_EQ(second, QStringLiteral("done"));
}
