#include "framework/values/basApplication.h"

#include "platform/component/ComError.h"
#include "platform/system/LocalTime.h"

#include <gtest/gtest.h>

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
