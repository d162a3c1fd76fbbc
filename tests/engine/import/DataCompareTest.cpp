// The value comparison rules, on fields of a set built in memory.
#include "engine/import/CDataCompare.h"
#include "tests/engine/EngineFixture.h"

#include "platform/adodb/recordset/Field.h"

#include <QDate>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using Type = adodb::DataTypeEnum;
using sys::Variant;

// A one-row set whose one field, of the given type, holds the value.
adodb::RecordsetPtr OneField(Type type, const Variant& value)
{
    // Each case gets a set of its own, so no value stored for one case can reach the next.
    auto set = std::make_shared<adodb::Recordset>();
    // Only a Char field is given a size. Its 30 characters are more than any text the cases store;
    // every other type takes 0.
    const int size = type == Type::Char ? 30 : 0;
    // Only a Numeric field gets precision 18 and scale 4. That room holds values such as 9.5 and
    // 10.0 as numbers; other types take 0 for both.
    const int precision = type == Type::Numeric ? 18 : 0;
    const int scale = type == Type::Numeric ? 4 : 0;
    set->Fields().Append(QStringLiteral("v"), type, size, static_cast<int>(adodb::FieldAttributeEnum::Unspecified),
                         precision, scale);
    // The client-side cursor is chosen before Open, since the set is opened with no connection or
    // source behind it.
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->Open();
    // AddNew, SetValue and Update run in this order, so the one row holds the value before the set
    // is returned and the compare reads it back.
    set->AddNew();
    set->Fields()[0].SetValue(value);
    set->Update();
    return set;
}

// One row of a test table. The compare picks its rule by dataType, while column is the ADO type
// the value is stored under. op and condition go to the compare as they stand, and expected is its
// result.
struct Case {
    const char* name;
    // The type word is matched as written: the lower-case "money" case falls to the text rule, as
    // "INT" and the empty word do.
    const char* dataType;
    Type column;
    Variant value;
    Variant condition;
    const char* op;
    bool expected;
};

void Check(const std::vector<Case>& cases)
{
    // A single const comparer serves every case, so FieldValueIsValid must give each result
    // without state kept from an earlier call.
    const engine::CDataCompare compare;
    for (const Case& c : cases) {
        const adodb::RecordsetPtr set = OneField(c.column, c.value);
        // Arguments go in the order field, condition, operator, type word; the case name is
        // streamed with any failure to tell the row.
        EXPECT_EQ(compare.FieldValueIsValid(set->Fields()[0], c.condition, c.op, c.dataType), c.expected) << c.name;
    }
}

// Used as the condition where an operator needs none (BLANK, TRUE) and as the stored value of a
// missing date or logical.
const Variant kNull = Variant::null();

TEST(DataCompareTest, NumberRule)
{
    // The recorder collects whatever reaches the error trap while the test runs; the check at the
    // end expects nothing there.
    TrapRecorder trap;
    // Numbers compare by value, so "10.50" meets "10.5". A text that is no number reads as 0 and
    // is blank. A value below a ten-thousandth is blank too: "0.00004" counts as empty.
    Check({
        {"money equal by value", "MONEY", Type::Char, "10.50", "10.5", "=", true},
        {"value on the left", "DECIMAL", Type::Numeric, 9.5, 10, "<", true},
        {"not later", "DECIMAL", Type::Numeric, 10.0, "10", "<=", true},
        {"greater", "DECIMAL", Type::Integer, 11, "10.9999", ">", true},
        {"differs", "MONEY", Type::Char, "3", "3.0001", "<>", true},
        {"letters count as zero", "DECIMAL", Type::Char, "abc", "0", "=", true},
        {"letters are blank", "DECIMAL", Type::Char, "abc", "", "BLANK", true},
        {"empty is blank", "MONEY", Type::Char, "", "", "BLANK", true},
        {"below a ten-thousandth is blank", "MONEY", Type::Char, "0.00004", "", "BLANK", true},
        {"a number is not blank", "MONEY", Type::Char, "0.5", "", "!BLANK", true},
        {"Null condition fails even BLANK", "DECIMAL", Type::Char, "", kNull, "BLANK", false},
        {"Null condition fails a comparison", "DECIMAL", Type::Char, "1", kNull, "<>", false},
        {"IN is no number operator", "DECIMAL", Type::Char, "5", "5", "IN", false},
    });
    // Text such as "abc" in a number column is read as zero without a report, unlike the values of
    // the last test.
    EXPECT_TRUE(trap.failures().empty());
}

TEST(DataCompareTest, TextRule)
{
    TrapRecorder trap;
    // IN looks for the upper-cased value inside the condition. For example, "A, C" is found in
    // "BA, CD" from its second character, across the comma.
    Check({
        {"other type words compare as text: ten before nine", "INT", Type::Integer, 10, 9, "<", true},
        {"a lower-case type word is not recognised", "money", Type::Char, "10", "9", "<", true},
        {"empty type word", "", Type::Char, "b", "a", ">", true},
        {"case and outer blanks ignored", "CHAR", Type::Char, " abc ", "ABC", "=", true},
        {"by character code", "CHAR", Type::Char, "ABC", "ABD", "<=", true},
        {"differs", "CHAR", Type::Char, "ABC", "ABD", "<>", true},
        {"IN finds a part of a code", "CHAR", Type::Char, "a", "BA, CD", "IN", true},
        {"IN runs across a comma", "CHAR", Type::Char, "A, C", "BA, CD", "IN", true},
        {"IN not found", "CHAR", Type::Char, "X", "BA, CD", "IN", false},
        {"empty value is not IN", "CHAR", Type::Char, "", "ABC", "IN", false},
        {"empty value is not !IN a text", "CHAR", Type::Char, "", "ABC", "!IN", false},
        {"empty value is !IN an empty text", "CHAR", Type::Char, "", "", "!IN", true},
        {"!IN when absent", "CHAR", Type::Char, "X", "ABC", "!IN", true},
        {"blank", "CHAR", Type::Char, "   ", "", "BLANK", true},
        {"not blank", "CHAR", Type::Char, "x", "", "!BLANK", true},
        {"Null condition fails BLANK", "CHAR", Type::Char, "", kNull, "BLANK", false},
        {"Null condition fails !IN", "CHAR", Type::Char, "x", kNull, "!IN", false},
        {"TRUE is no text operator", "CHAR", Type::Char, "x", "x", "TRUE", false},
    });
    EXPECT_TRUE(trap.failures().empty());
}

// Texts are upper-cased one character for one, as every stored value is: a letter whose full
// upper case is two letters stays one, so "maßen" is "MAßEN", not "MASSEN".
TEST(DataCompareTest, TextRuleCasesEachCharacterAsItself)
{
    TrapRecorder trap;
    // Each side is upper-cased one character for one, so "ß" stays as it is and sorts after "SS"
    // by its own code.
    Check({
        {"sharp s is not SS", "CHAR", Type::Char, "maßen", "MASSEN", "=", false},
        {"sharp s equals itself in any case", "CHAR", Type::Char, "maßen", "MAßEN", "=", true},
        {"accented letters by their own upper case", "CHAR", Type::Char, "ærø", "ÆRØ", "=", true},
        {"a ligature is not its letters", "CHAR", Type::Char, "ﬁx", "FIX", "<>", true},
        {"ss is no part of sharp s", "CHAR", Type::Char, "ss", "STRAßE", "IN", false},
        {"sharp s is a part of itself", "CHAR", Type::Char, "ß", "STRAßE", "IN", true},
        {"ordered by the one-for-one upper case", "CHAR", Type::Char, "ß", "SS", ">", true},
    });
    EXPECT_TRUE(trap.failures().empty());
}

TEST(DataCompareTest, TruthRule)
{
    TrapRecorder trap;
    // Of the whole numbers here, only -1 reads as true: 1 and 0 both read as false, and a Null
    // logical counts as FALSE.
    Check({
        {"true is TRUE", "BIT", Type::Boolean, true, kNull, "TRUE", true},
        {"true is not FALSE", "BIT", Type::Boolean, true, kNull, "FALSE", false},
        {"false is FALSE", "BIT", Type::Boolean, false, kNull, "FALSE", true},
        {"a missing logical is FALSE", "BIT", Type::Boolean, kNull, kNull, "FALSE", true},
        {"whole number 1 is FALSE", "BIT", Type::Integer, 1, kNull, "FALSE", true},
        {"whole number -1 is not FALSE", "BIT", Type::Integer, -1, kNull, "FALSE", false},
        {"zero is not TRUE", "BIT", Type::Integer, 0, kNull, "TRUE", false},
        {"a truth word", "BIT", Type::Char, "True", kNull, "TRUE", true},
        {"= is no truth operator", "BIT", Type::Boolean, true, true, "=", false},
    });
    EXPECT_TRUE(trap.failures().empty());
}

TEST(DataCompareTest, DateRule)
{
    TrapRecorder trap;
    // Stored as a QDate in a DBDate field; conditions are month-first texts, so "02/29/2024" is
    // the day before.
    const QDate first(2024, 3, 1);
    // Under the date rule an empty value meets every comparison, and so does an empty condition
    // such as "  /  /  ". A Null condition fails = and <, but <> and >= hold.
    Check({
        {"later", "SMALLDATETIME", Type::DBDate, first, "02/29/2024", ">", true},
        {"not equal", "SMALLDATETIME", Type::DBDate, first, "02/29/2024", "=", false},
        {"differs", "SMALLDATETIME", Type::DBDate, first, "02/29/2024", "<>", true},
        {"same day in text", "SMALLDATETIME", Type::Char, "3/1/2024", "03/01/2024", "=", true},
        {"earlier", "SMALLDATETIME", Type::Char, "12/31/2023", "01/01/2024", "<", true},
        {"empty value passes =", "SMALLDATETIME", Type::DBDate, kNull, "01/01/2024", "=", true},
        {"empty value passes <", "SMALLDATETIME", Type::DBDate, kNull, "01/01/2024", "<", true},
        {"empty value passes >", "SMALLDATETIME", Type::DBDate, kNull, "01/01/2024", ">", true},
        {"empty condition passes", "SMALLDATETIME", Type::DBDate, first, "  /  /  ", "<", true},
        {"BLANK with a Null condition", "SMALLDATETIME", Type::DBDate, kNull, kNull, "BLANK", true},
        {"!BLANK of a date", "SMALLDATETIME", Type::DBDate, first, kNull, "!BLANK", true},
        {"!BLANK of no date", "SMALLDATETIME", Type::DBDate, kNull, kNull, "!BLANK", false},
        {"Null condition: = fails", "SMALLDATETIME", Type::DBDate, first, kNull, "=", false},
        {"Null condition: <> holds", "SMALLDATETIME", Type::DBDate, first, kNull, "<>", true},
        {"Null condition: < fails", "SMALLDATETIME", Type::DBDate, first, kNull, "<", false},
        {"Null condition: >= holds", "SMALLDATETIME", Type::DBDate, first, kNull, ">=", true},
        {"IN is no date operator", "SMALLDATETIME", Type::DBDate, first, "03/01/2024", "IN", false},
    });
    EXPECT_TRUE(trap.failures().empty());
}

TEST(DataCompareTest, ValuesARuleCannotReadAreReportedAndFail)
{
    TrapRecorder trap;
    // Each value is one the rule cannot read: a text with no date, a number past the currency
    // range, and a word with no truth value.
    Check({
        {"no date", "SMALLDATETIME", Type::Char, "someday", "01/01/2024", "=", false},
        {"beyond the currency range", "MONEY", Type::Char, "1e16", "0", ">", false},
        {"no truth value", "BIT", Type::Char, "maybe", kNull, "TRUE", false},
    });
    // One procedure name per failure, in the order of the cases, so each unreadable value is
    // reported once by its own rule.
    EXPECT_EQ(Procedures(trap), (QStringList{"CDataCompare.ValidationDateRuleIsOk",
                                              "CDataCompare.ValidationNumberRuleIsOk",
                                              "CDataCompare.ValidationBooleanRuleIsOk"}));
    std::vector<std::int32_t> numbers;
    for (const Trapped& failure : trap.failures())
        numbers.push_back(failure.number);
    // The error numbers are compared in the same case order, the date and truth rules giving the
    // same number.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{13, 6, 13}));
}

}  // namespace
}  // namespace enginetest
