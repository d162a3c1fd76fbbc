#include "framework/values/basApplication.h"

#include "platform/component/ComError.h"
#include "platform/system/LocalTime.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app = framework::basApplication;
using Type = adodb::DataTypeEnum;

TEST(basApplicationFormTest, ReturnFieldValueGivesEachTypeItsDefaultForNull)
{
    const sys::ScopedClock clock([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    const sys::Variant null = sys::Variant::null();
    const sys::Variant today(QDate(2026, 6, 15));
    const struct {
        Type type;
        sys::Variant value;
        sys::Variant expected;
    } cases[] = {
        {Type::Integer, null, sys::Variant(0)},
        {Type::Currency, null, sys::Variant(0)},
        {Type::Numeric, null, sys::Variant("")},
        {Type::Double, null, sys::Variant("")},
        {Type::LongVarChar, null, sys::Variant("")},
        {Type::Boolean, null, sys::Variant(false)},
        {Type::TinyInt, null, sys::Variant(false)},
        {Type::Char, null, sys::Variant("")},
        {Type::DBDate, null, sys::Variant("  /  /  ")},
        {Type::DBDate, sys::Variant(QDate(1899, 12, 30)), sys::Variant("  /  /  ")},
        {Type::DBDate, sys::Variant("12:00:00 AM"), sys::Variant("  /  /  ")},
        {Type::DBDate, sys::Variant(QDate(2003, 1, 2)), sys::Variant("01/02/03")},
        {Type::DBTimeStamp, null, today},
        {Type::DBTimeStamp, sys::Variant("  /  /       :  :   AM"), today},
        {Type::DBTimeStamp, sys::Variant(QDateTime(QDate(2003, 1, 2), QTime(8, 0))),
         sys::Variant(QDateTime(QDate(2003, 1, 2), QTime(8, 0)))},
        {Type::Integer, sys::Variant(7), sys::Variant(7)},
        {Type::Numeric, sys::Variant(2.5), sys::Variant(2.5)},
        {Type::Char, sys::Variant("abc  "), sys::Variant("abc  ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ReturnFieldValue(c.type, c.value), c.expected)
            << static_cast<int>(c.type) << " " << c.value.toString().toStdString();
}

TEST(basApplicationFormTest, NumberOrZeroKeepsOnlyNumbers)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  12.5 ", "12.5"}, {"-3", "-3"}, {"1e3", "1e3"}, {"", "0"}, {"   ", "0"}, {"abc", "0"}, {"12abc", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::NumberOrZero(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(basApplicationFormTest, DeleteMessageListsTheNonEmptyColumns)
{
    const QStringList headers = {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Type")};
    EXPECT_EQ(app::DeleteMessageText(headers, {QStringLiteral(" A1 "), QStringLiteral("First"), QStringLiteral("X")}, 3),
              QStringLiteral("Are you sure you want to delete this record?\r\n\r\nCode: A1\r\nDescription: First\r\nType: X"));
    // An empty second column leaves only the first listed; columns past the count are not shown.
    EXPECT_EQ(app::DeleteMessageText(headers, {QStringLiteral("A1"), QStringLiteral("  "), QStringLiteral("X")}, 2),
              QStringLiteral("Are you sure you want to delete this record?\r\n\r\nCode: A1"));
    EXPECT_EQ(app::DeleteMessageText(headers, {QString(), QStringLiteral("First"), QString()}, 1),
              QStringLiteral("Are you sure you want to delete this record?\r\n"));
    EXPECT_THROW(app::DeleteMessageText(headers, {QStringLiteral("A1"), QString(), QString()}, 4), com::ComError);
}

TEST(basApplicationFormTest, ProperNameCasesEachPartOfAName)
{
    app::GetNameDelimeters();
    ASSERT_EQ(framework::gastrNameDelimiters,
              QStringList({" ", "&", "-", "/", "'", "#", "\\", "("}));
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"ab cd", "Ab Cd"},
        {"ab'cd", "Ab'Cd"},
        {"AB-CD EF", "Ab-Cd Ef"},
        {"abc", "Abc"},
        {"   ", ""},
        {"ab/cd", "Ab/Cd"},
        {"ab'cd ef", "Ab'Cd Ef"},
        {"  JOHN  SMITH ", "John  Smith"},
        {"o'NEIL", "O'Neil"},
        {"MCDONALD", "McDonald"},
        {"MC", "Mc"},
        {"mcdonald", "Mcdonald"},
        {"SMITH & SONS (UK)", "Smith & Sons (Uk)"},
        {"élan", "Élan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ProperName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

namespace {

// Every text of up to three of the signs and letters the ASCII formats treat apart, and a few
// names and phone numbers as files hold them.
std::vector<std::string> AsciiValues()
{
    const std::string signs = "aBmMcC -'()/\\&#15\t.+e\v";
    std::vector<std::string> values = {"MCDONALD",
                                       "mcdonald",
                                       "  JOHN  SMITH ",
                                       "van de berg",
                                       "jean-luc",
                                       "SMITH & SONS (UK)",
                                       "(555) 123-4567",
                                       " 555/123\\4567 ",
                                       "555\t123",
                                       "+1 555 0100",
                                       "1e5",
                                       "12.5",
                                       "\t(555) 100\t",
                                       "MCX-MCY",
                                       "ab\r",
                                       ""};
    for (const char a : signs) {
        values.emplace_back(1, a);
        for (const char b : signs) {
            values.push_back({a, b});
            for (const char c : signs)
                values.push_back({a, b, c});
        }
    }
    return values;
}

}  // namespace

// The export formats a plain ASCII value from its bytes: each word gives the bytes of what the
// characters' format gives of the same text, or leaves the value to it.
TEST(basApplicationFormTest, AsciiFormatsGiveWhatTheCharactersFormatsGive)
{
    app::GetNameDelimeters();
    const std::vector<std::string> values = AsciiValues();
    const char* const words[] = {"NCASE", "LCASE", "UCASE", "PCASE", "EXTPHONE", "EXTSSN", "XCASE"};
    for (const char* type : {"CHAR", "BIT", "DECIMAL", "SMALLDATETIME"}) {
        for (const char* word : words) {
            const app::FieldFormatter formatter(QString::fromLatin1(word), QString::fromLatin1(type));
            // Every text format word of a CHAR element but the SSN, and any word of a type of no
            // kind of its own, formats bytes.
            const bool formats = (std::string_view(type) == "CHAR" && std::string_view(word) != "EXTSSN")
                                 || std::string_view(type) == "BIT";
            std::string made;
            for (const std::string& value : values) {
                if (value.find('\'') != std::string::npos)
                    continue;
                const std::optional<std::string_view> bytes = formatter.FormatAscii(value, made);
                const bool formatted = bytes.has_value();
                // A blank text is no text to any word.
                const bool blank = value.find_first_not_of(' ') == std::string::npos;
                EXPECT_EQ(formatted, formats || (blank && std::string_view(type) == "CHAR"))
                    << type << " " << word << " [" << value << "]";
                if (!formatted)
                    continue;
                QString characters = QString::fromLatin1(value);
                QString inPlace;
                const QString expected = formatter.Format(characters);
                EXPECT_EQ(QString::fromLatin1(bytes->data(), qsizetype(bytes->size())), expected)
                    << type << " " << word << " [" << value << "]";
                EXPECT_EQ(formatter.FormatAcceptedUnquoted(QString::fromLatin1(value), inPlace).toString(), expected)
                    << type << " " << word << " [" << value << "]";
            }
        }
    }
}

// A proper name of ASCII is cased byte for byte as ProperName cases its characters, by the
// delimiter table as it stands; a table with a delimiter of more than one character leaves the
// name to ProperName.
TEST(basApplicationFormTest, AsciiProperNamesFollowTheDelimiterTable)
{
    const std::vector<std::string> values = AsciiValues();
    const QStringList tables[] = {
        {" ", "&", "-", "/", "'", "#", "\\", "("},
        {"-", "c", QString()},            // a letter, found or not as a pass before cased it, and an empty one
        {" ", "C"},
        {QStringLiteral("\u00e9"), "M"},  // one beyond ASCII, which no ASCII name holds
        {},                               // none: the standard ones
    };
    for (const QStringList& table : tables) {
        framework::gastrNameDelimiters = table;
        std::string made;
        for (const std::string& value : values) {
            const std::optional<std::string_view> bytes = app::ProperNameAscii(value, made);
            ASSERT_TRUE(bytes) << value;
            EXPECT_EQ(QString::fromLatin1(bytes->data(), qsizetype(bytes->size())),
                      app::ProperName(QString::fromLatin1(value)))
                << table.join(QLatin1Char('|')).toStdString() << " [" << value << "]";
        }
    }
    framework::gastrNameDelimiters = QStringList{" ", "Mc"};
    std::string made;
    EXPECT_FALSE(app::ProperNameAscii("MCDONALD", made));
    app::GetNameDelimeters();
}
