// The two list members: one column of an array, one field of a record set.
#include "tests/dataaccess/builders/BuilderSupport.h"

#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ErrorNumbers.h"

namespace dwexado::test {
namespace {

// With 1 as the second argument, the array is read as one dimension. The length of the first item,
// before trimming, caps every item, and each item is trimmed after being cut.
TEST(BuilderList, OneDimensionCutsEveryItemToTheLengthOfTheFirst)
{
    const auto b = builder("clsVfpStr");
    StringArray a = StringArray::fromList({"ab ", "abcdef", " c"});
    // The first item "ab " has length 3. "abcdef" is cut to "abc", "ab " trims to "ab" and " c" to
    // "c".
    EXPECT_EQ(b->BuildSqlFieldValuesFromArray(a, 1), "'ab', 'abc', 'c'");

    StringArray emptyFirst = StringArray::fromList({"", "abc"});
    // An empty first item gives a cap of 0, so "abc" comes out as an empty literal too.
    EXPECT_EQ(b->BuildSqlFieldValuesFromArray(emptyFirst, 1), "'', ''");

    // Quotes doubled; only blanks trimmed.
    StringArray quoted = StringArray::fromList({"O'Neil  ", "x'y'z"});
    EXPECT_EQ(b->BuildSqlFieldValuesFromArray(quoted, 1), "'O''Neil', 'x''y''z'");
}

TEST(BuilderList, TwoDimensionsTakeTheColumnAsked)
{
    // A two-dimensional array, rows 0 to 2 and columns 0 to 1, filled below from the rows table.
    StringArray a(0, 2, 0, 1);
    const char* rows[3][2] = {{"k1", "code"}, {"k2", "ab"}, {"k3", "x'"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            a.set(i, j, rows[i][j]);
    for (const char* cls : {"clsVfpStr", "clsSqlStr", "clsAccStr"}) {
        const auto b = builder(cls);
        // With no extra arguments, each row's column 1 is taken, and "x'" becomes 'x''' by
        // doubling its quote. Arguments 2 and 0 take column 0 instead, with the same text from
        // every builder class tried.
        EXPECT_EQ(b->BuildSqlFieldValuesFromArray(a), "'code', 'ab', 'x'''") << cls;
        EXPECT_EQ(b->BuildSqlFieldValuesFromArray(a, 2, 0), "'k1', 'k2', 'k3'") << cls;
    }
}

TEST(BuilderList, ArrayBoundsAndTheirErrors)
{
    const auto b = builder("clsVfpStr");
    // The upper bound is below the lower one, so there are no elements: the result is empty text,
    // not an error.
    StringArray noElements(0, -1);
    EXPECT_EQ(b->BuildSqlFieldValuesFromArray(noElements, 1), "");

    // Indexes below 0 are never visited.
    StringArray fromMinus(-2, 1);
    fromMinus.set(-2, "skipped");
    fromMinus.set(0, "aa");
    fromMinus.set(1, "bbb");
    // Items at -2 and -1 are skipped. The first item visited, "aa" at index 0, sets the cap of 2,
    // so "bbb" is cut to "bb".
    EXPECT_EQ(b->BuildSqlFieldValuesFromArray(fromMinus, 1), "'aa', 'bb'");

    StringArray neverSized;
    StringArray fromOne(1, 3);
    StringArray twoDims(0, 1, 0, 1);
    StringArray oneDim = StringArray::fromList({"a"});
    // These all raise SubscriptOutOfRange: an array never sized, one whose lower bound is above 0,
    // a dimension count other than the one asked, and column 2 past the second dimension's upper
    // bound of 1.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(neverSized); }), com::errors::SubscriptOutOfRange);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(fromOne, 1); }), com::errors::SubscriptOutOfRange);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(twoDims, 1); }), com::errors::SubscriptOutOfRange);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(oneDim, 2); }), com::errors::SubscriptOutOfRange);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(twoDims, 2, 2); }), com::errors::SubscriptOutOfRange);

    // Bounds 0 to 32767 make 32768 items. Both that many items and a single item of 32768
    // characters raise Overflow.
    StringArray tooMany(0, 32767);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(tooMany, 1); }), com::errors::Overflow);
    StringArray tooLong = StringArray::fromList({QString(32768, QLatin1Char('x'))});
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromArray(tooLong, 1); }), com::errors::Overflow);
}

// Builds a record set in memory with a text, a number and a date field. Each row holds one given
// value in v, with 2.5 in n and 31 January 2005 at midnight in d in every row, so tests can check
// each field type's text.
adodb::RecordsetPtr fabricated(const std::vector<sys::Variant>& values)
{
    auto rs = std::make_shared<adodb::Recordset>();
    rs->Fields().Append("v", adodb::DataTypeEnum::VarChar, 50);
    rs->Fields().Append("n", adodb::DataTypeEnum::Double);
    rs->Fields().Append("d", adodb::DataTypeEnum::Date);
    rs->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rs->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
    rs->Open();
    for (const sys::Variant& value : values) {
        rs->AddNew();
        rs->Fields().Item("v").SetValue(value);
        rs->Fields().Item("n").SetValue(2.5);
        rs->Fields().Item("d").SetValue(QDateTime(QDate(2005, 1, 31), QTime(0, 0)));
        rs->Update();
    }
    return rs;
}

TEST(BuilderList, RecordSetWithoutRowsGivesNothing)
{
    const auto rs = fabricated({});
    EXPECT_EQ(builder("clsVfpStr")->BuildSqlFieldValuesFromRs(rs, "v"), "");
    // A set with no rows is left at both BOF and EOF after the call.
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
}

TEST(BuilderList, RecordSetOfThreeRowsFromAnyPosition)
{
    const auto rs = fabricated({sys::Variant("a'b "), sys::Variant::null(), sys::Variant("c")});
    rs->MoveFirst();
    rs->MoveNext();  // the walk starts at the first row wherever the set stands
    const auto b = builder("clsMySqlStr");
    // The walk starts at the first row even though the set stands on the second. The quote is
    // doubled, the trailing blank is kept (unlike the array member), and a null value gives an
    // empty literal.
    EXPECT_EQ(b->BuildSqlFieldValuesFromRs(rs, "v"), "'a''b ', '', 'c'");
    // The walk leaves the set at EOF; the next calls still start again from the first row.
    EXPECT_TRUE(rs->IsEOF());
    // Numbers and dates in the locale-free text.
    EXPECT_EQ(b->BuildSqlFieldValuesFromRs(rs, "N"), "'2.5', '2.5', '2.5'");
    EXPECT_EQ(b->BuildSqlFieldValuesFromRs(rs, "d"), "'1/31/2005', '1/31/2005', '1/31/2005'");
}

TEST(BuilderList, RecordSetErrorsComeFromTheLayer)
{
    const auto rs = fabricated({sys::Variant("a")});
    const auto b = builder("clsVfpStr");
    // An unknown field name raises the record-set layer's error number 3265 unchanged. A closed
    // set raises some nonzero number, and a null set raises ObjectNotSet.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromRs(rs, "nosuch"); }), 3265);
    rs->Close();
    EXPECT_NE(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromRs(rs, "v"); }), 0);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { b->BuildSqlFieldValuesFromRs(nullptr, "v"); }), com::errors::ObjectNotSet);
}

}  // namespace
}  // namespace dwexado::test
