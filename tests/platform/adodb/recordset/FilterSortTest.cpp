/*
 * Checks filtering, sorting, positioning, field bounds and cancelling on a Recordset that is built
 * in memory and has no connection. The fixture appends five columns, opens the set and adds five
 * rows through AddNew and Update, so each test starts on the first of the five rows. Codes() walks
 * the visible rows and then returns to the first, so a test can compare row order after each
 * SetFilter or SetSort. Bad criteria, sort keys or positions must raise InvalidArgument and leave
 * the filter, the count and the current row as they were.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/support/RaisedError.h"
#include "tests/support/Sanitizers.h"

#include <QThread>
#include <gtest/gtest.h>

namespace adodb::suite {
namespace {

// A fabricated set of five rows: code C(5), name VarChar(20), n N(8,2), d date, ok logical.
class FabricatedSetTest : public ::testing::Test {
protected:
    // Columns can only be appended before Open, because Append on an open set raises ObjectOpen.
    // The rows go in as A1, a2, B3, C4, b5, with mixed case so that tests can show text compares
    // ignore case. Some values are Null: B3's date, and C4's name and n.
    void SetUp() override
    {
        rs = std::make_shared<Recordset>();
        rs->Fields().Append("code", DataTypeEnum::Char, 5);
        rs->Fields().Append("name", DataTypeEnum::VarChar, 20);
        // The n column holds precision 8 and scale 2, which the FixedWidthText test reads back.
        rs->Fields().Append("n", DataTypeEnum::Numeric, 0, -1, 8, 2);
        rs->Fields().Append("d", DataTypeEnum::DBDate);
        rs->Fields().Append("ok", DataTypeEnum::Boolean);
        rs->Open();
        const sys::Variant null = sys::Variant::null();
        Add("A1", "Smith", 10, QDate(2005, 1, 31), true);
        Add("a2", "O'Neil", 2.5, QDate(2006, 6, 1), false);
        // The name is VarChar, so the trailing blanks are stored, yet "name = 'SMITH'" still
        // matches this row: text compares ignore case and trailing blanks.
        Add("B3", "smith  ", 100, null, true);
        Add("C4", null, null, QDate(2005, 1, 31), false);
        Add("b5", "Jones", -3, QDate(2010, 12, 31), true);
        rs->MoveFirst();
    }

    // Each value is set on the pending new row, and Update commits it. ok is a plain bool, so no
    // row gets a Null logical.
    void Add(const sys::Variant& code, const sys::Variant& name, const sys::Variant& n, const sys::Variant& d, bool ok)
    {
        rs->AddNew();
        rs->Fields()["code"].SetValue(code);
        rs->Fields()["name"].SetValue(name);
        rs->Fields()["n"].SetValue(n);
        rs->Fields()["d"].SetValue(d);
        rs->Fields()["ok"].SetValue(ok);
        rs->Update();
    }

    // The codes of the rows the set now shows, in order.
    QStringList Codes()
    {
        QStringList codes;
        // An empty result is returned at once, so MoveFirst is never called on a set with no rows.
        if (rs->RecordCount() == 0)
            return codes;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            codes << rs->Fields()["code"].Value().toString().trimmed();
        // Returning to the first row means a test that reads Fields() straight after Codes() sees
        // the first passing row.
        rs->MoveFirst();
        return codes;
    }

    RecordsetPtr rs;
};

TEST_F(FabricatedSetTest, FiltersSelectTheRowsTheirCriteriaDescribe)
{
    struct Case {
        const char* criteria;
        QStringList codes;
    };
    // AND binds tighter than OR. "code = 'A1' or code = 'b5' and ok = false" reads as A1 or (b5
    // and false), which gives only A1. Text compares ignore case, so "code > 'b'" passes B3, C4
    // and b5. Two quotes stand for one quote. * and % are both LIKE wildcards. = NULL and <> NULL
    // test for Null. Dates inside # may be month/day/year or ISO.
    const Case cases[] = {
        {"code = 'a1'", {"A1"}},
        {"code = 'A1   '", {"A1"}},
        {"CODE='C4'", {"C4"}},
        {"[code] = 'B3'", {"B3"}},
        {"name = 'SMITH'", {"A1", "B3"}},
        {"name = 'O''Neil'", {"a2"}},
        {"name <> 'smith'", {"a2", "b5"}},
        {"n > 5", {"A1", "B3"}},
        {"n >= 10 AND n < 100", {"A1"}},
        {"n = 2.5", {"a2"}},
        {"n = -3", {"b5"}},
        {"n <= 2.5", {"a2", "b5"}},
        {"d = #01/31/2005#", {"A1", "C4"}},
        {"d > #2006-01-01#", {"a2", "b5"}},
        {"name LIKE 'S*'", {"A1", "B3"}},
        {"name like '%nei%'", {"a2"}},
        {"name LIKE '*s'", {"b5"}},
        {"name = NULL", {"C4"}},
        {"name <> Null", {"A1", "a2", "B3", "b5"}},
        {"ok = true", {"A1", "B3", "b5"}},
        {"ok = 0", {"a2", "C4"}},
        {"(code = 'A1' Or code = 'C4') And ok = True", {"A1"}},
        {"code = 'A1' or code = 'b5' and ok = false", {"A1"}},
        {"(code = 'A1' or code = 'b5') and ok = false", {}},
        {"code > 'b'", {"B3", "C4", "b5"}},
    };
    for (const Case& c : cases) {
        rs->SetFilter(QString::fromUtf8(c.criteria));
        EXPECT_EQ(Codes(), c.codes) << c.criteria;
        EXPECT_EQ(rs->RecordCount(), c.codes.size()) << c.criteria;
        // A filter that passes no row leaves the set at BOF and EOF together.
        EXPECT_EQ(rs->IsBOF() && rs->IsEOF(), c.codes.isEmpty()) << c.criteria;
    }
    // A filter of 0 removes filtering, and Filter() then reports the same 0.
    rs->SetFilter(0);
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Filter(), sys::Variant(0));
}

TEST_F(FabricatedSetTest, MalformedFiltersRaiseAndLeaveTheSetAsItWas)
{
    // With ok = true the set holds A1, B3 and b5, and MoveNext makes B3 current. Every refused
    // filter below must leave exactly that state: the same filter text, 3 rows and B3 current.
    rs->SetFilter("ok = true");
    rs->MoveNext();
    // Each entry is refused for one reason: an open quote, a missing operator or value, an unknown
    // column, a value of the wrong type, an impossible or unclosed date, unbalanced parentheses, a
    // dangling AND, an unknown operator, LIKE on a number, Null with an ordering operator, or a
    // non-finite number written as text.
    const char* const bad[] = {
        "code = 'A1",      "code 'A1'",       "code =",           "nosuch = 1",
        "n = 'abc'",       "d = #13/45/2005#", "(code = 'A1'",     "code = 'A1' AND",
        "code = 'A1' XOR code = 'B3'", "code ~ 'A'", "n LIKE 5",  "d = #01/31/2005",
        "code = 'A1')",    "= 'A1'",          "n > NULL",         "n = 'nan'",
        "n < 'inf'",       "ok = 'nan'",
    };
    for (const char* criteria : bad) {
        const auto error = testsupport::errorRaisedBy([&] { rs->SetFilter(QString::fromUtf8(criteria)); });
        ASSERT_TRUE(error) << criteria;
        EXPECT_EQ(error->number(), errors::InvalidArgument) << criteria;
        EXPECT_EQ(rs->Filter().toString(), "ok = true");
        EXPECT_EQ(rs->RecordCount(), 3);
        EXPECT_EQ(rs->Fields()["code"].Value().toString().trimmed(), "B3");
    }
}

// On a thread with a small stack, where a call per term or per level would overflow it.
TEST_F(FabricatedSetTest, DeepNestingIsRefusedAndLongChainsAreRead)
{
    // Builds a term wrapped in depth pairs of parentheses; for example, depth 2 gives "((code =
    // 'A1'))".
    const auto nested = [](int depth) {
        return QString(depth, u'(') + QStringLiteral("code = 'A1'") + QString(depth, u')');
    };
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // 256 levels are accepted and 257 are refused, so the nesting limit is exactly 256. The
        // 31000-level case must also be refused with an error rather than by overflowing the 1 MiB
        // stack.
        rs->SetFilter(nested(256));
        EXPECT_EQ(Codes(), QStringList{"A1"});
        for (const int depth : {257, 31000}) {
            EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->SetFilter(nested(depth)); }), errors::InvalidArgument) << depth;
            EXPECT_EQ(Codes(), QStringList{"A1"}) << depth;
        }

        // 65000 terms joined by OR must parse and evaluate without a stack frame per term. Only
        // the final b5 term matches.
        rs->SetFilter(QStringLiteral("code = 'zz' OR ").repeated(65000) + QStringLiteral("code = 'b5'"));
        EXPECT_EQ(Codes(), QStringList{"b5"});
        rs->SetFilter(QStringLiteral("ok = true AND ").repeated(65000) + QStringLiteral("n > 0"));
        EXPECT_EQ(Codes(), (QStringList{"A1", "B3"}));
        // 30000 parenthesised AND groups under OR: the groups pass A1 (n 10) and B3 (n 100), b5
        // fails n > 0, and the last term adds C4.
        rs->SetFilter(QStringLiteral("(ok = true AND n > 0) OR ").repeated(30000) + QStringLiteral("code = 'C4'"));
        EXPECT_EQ(Codes(), (QStringList{"A1", "B3", "C4"}));
    }));
    // QThread applies the stack size when the thread starts, so it is set before start(). wait()
    // then keeps the fixture alive until the lambda has finished.
    thread->setStackSize(testsupport::StackOfPlainSize(1024 * 1024));
    thread->start();
    thread->wait();
}

TEST_F(FabricatedSetTest, CriteriaBuiltFromValuesCannotChangeWhatTheFilterDoes)
{
    struct Case {
        QString criteria;
        QStringList codes;
    };
    // The builders quote values so that a value can never change the criteria's structure. A
    // doubled quote keeps O'Neil whole, and the "x' Or code <> '" text stays one literal that
    // matches no name. Trailing blanks are still ignored, so "smith   " finds both Smiths.
    const Case cases[] = {
        {FilterCriteria::Equals("name", "O'Neil"), {"a2"}},
        {FilterCriteria::Equals("name", "x' Or code <> '"), {}},
        {FilterCriteria::Equals("name", "smith   "), {"A1", "B3"}},
        {FilterCriteria::Term("d", ">", QDate(2006, 1, 1)), {"a2", "b5"}},
        {FilterCriteria::Term("n", "<", 5), {"a2", "b5"}},
        {FilterCriteria::Term("n", "<", 2.75), {"a2", "b5"}},
        // A double that needs all 17 digits keeps them: 15 would round it down to 2.5.
        {FilterCriteria::Term("n", "<", 2.5000000000000004), {"a2", "b5"}},
        {FilterCriteria::Equals("name", sys::Variant::null()), {"C4"}},
        {FilterCriteria::And(FilterCriteria::Equals("ok", true), FilterCriteria::Term("code", "LIKE", "b*")), {"B3", "b5"}},
    };
    for (const Case& c : cases) {
        rs->SetFilter(c.criteria);
        EXPECT_EQ(Codes(), c.codes) << c.criteria.toStdString();
    }
    // A column name that is a keyword comes back in brackets, and so does one that starts with
    // "²".
    EXPECT_EQ(FilterCriteria::Equals("null", "x"), QStringLiteral("[null] = 'x'"));
    EXPECT_EQ(FilterCriteria::Equals("\u00b2nd", "x"), QStringLiteral("[\u00b2nd] = 'x'"));
    // An operator that is not one of the filter's operators raises rather than being pasted in.
    // Likewise a column name holding "]" raises rather than being bracketed.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([] { FilterCriteria::Term("code", "= 'x' OR code =", "y"); }), errors::InvalidArgument);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([] { FilterCriteria::Term("code] = 'x' OR [code", "=", "y"); }), errors::InvalidArgument);
}

TEST_F(FabricatedSetTest, FilteredRowsAreWhatMovesWritesAndDeletesSee)
{
    // ok = false passes a2 and C4. The name edit on a2 is kept when MoveNext leaves it. C4 is then
    // deleted, and the next MoveNext reaches EOF.
    rs->SetFilter("ok = false");
    EXPECT_EQ(rs->Fields()["code"].Value().toString().trimmed(), "a2");  // first passing row
    rs->Fields()["name"].SetValue("Changed");
    rs->MoveNext();
    rs->Delete();
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    // Moving past EOF raises NoCurrentRecord. The count of 1 shows the deleted row no longer
    // counts.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->MoveNext(); }), errors::NoCurrentRecord);
    EXPECT_EQ(rs->RecordCount(), 1);

    // Clearing the filter shows the four rows left. Filtering on 'changed' finds a2, which proves
    // the edit made under the earlier filter was kept.
    rs->SetFilter("");
    EXPECT_EQ(Codes(), (QStringList{"A1", "a2", "B3", "b5"}));
    rs->SetFilter("name = 'changed'");
    EXPECT_EQ(Codes(), (QStringList{"a2"}));
}

TEST_F(FabricatedSetTest, AbsolutePositionMovesWithinTheFilteredSortedRows)
{
    // Positions count from 1 in the rows as shown, so position 4 of the unfiltered, unsorted set
    // is C4.
    rs->SetAbsolutePosition(4);
    EXPECT_EQ(rs->Fields()["code"].Value().toString().trimmed(), QStringLiteral("C4"));
    rs->Fields()["name"].SetValue(QStringLiteral("Brown"));
    rs->SetAbsolutePosition(1);  // the edit is kept, as a move keeps it
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->SetFilter(QStringLiteral("ok = True"));
    // ok = True leaves A1, B3 and b5. Sorting code DESC while ignoring case orders them b5, B3,
    // A1, so position 1 is b5. Positions 0, 4 and -1 fall outside 1..3 and must be refused.
    rs->SetSort(QStringLiteral("code DESC"));
    rs->SetAbsolutePosition(1);
    EXPECT_EQ(rs->Fields()["code"].Value().toString().trimmed(), QStringLiteral("b5"));
    for (const std::int64_t outside : {std::int64_t(0), std::int64_t(4), std::int64_t(-1)})
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->SetAbsolutePosition(outside); }), errors::InvalidArgument)
            << outside;
    EXPECT_EQ(rs->AbsolutePosition(), 1) << "a refused move leaves the row current";
    // With the filter and sort cleared, position 4 is C4 again, and it still holds the name
    // written before the filters changed.
    rs->SetFilter(QString());
    rs->SetSort(QString());
    rs->SetAbsolutePosition(4);
    EXPECT_EQ(rs->Fields()["name"].Value().toString(), QStringLiteral("Brown"));
}

TEST_F(FabricatedSetTest, SortOrdersStablyByEachKey)
{
    struct Case {
        const char* sort;
        QStringList codes;
    };
    // Nulls sort first ascending and last descending; for example, "n" begins with C4 (Null) and
    // "n DESC" ends with it. Ties keep insertion order: under "[name] desc", Smith and "smith  "
    // compare equal ignoring case and trailing blanks, so A1 stays ahead of B3. An empty sort
    // restores insertion order.
    const Case cases[] = {
        {"n DESC", {"B3", "A1", "a2", "b5", "C4"}},
        {"n", {"C4", "b5", "a2", "A1", "B3"}},
        {"ok", {"a2", "C4", "A1", "B3", "b5"}},
        {"ok, code DESC", {"C4", "a2", "b5", "B3", "A1"}},
        {"d ASC, code DESC", {"B3", "C4", "A1", "a2", "b5"}},
        {"[name] desc", {"A1", "B3", "a2", "b5", "C4"}},
        {"", {"A1", "a2", "B3", "C4", "b5"}},
    };
    for (const Case& c : cases) {
        rs->SetSort(QString::fromUtf8(c.sort));
        EXPECT_EQ(Codes(), c.codes) << c.sort;
    }
    rs->SetSort("n DESC");
    // Sort and filter apply together: the ok = true rows come out ordered by n descending, B3
    // (100), A1 (10), b5 (-3).
    rs->SetFilter("ok = true");
    EXPECT_EQ(Codes(), (QStringList{"B3", "A1", "b5"}));
    // Each refused sort key must leave Sort() as the last accepted text.
    for (const char* bad : {"nosuch", "code SIDEWAYS", "code,", "[code"}) {
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->SetSort(QString::fromUtf8(bad)); }), errors::InvalidArgument) << bad;
        EXPECT_EQ(rs->Sort(), "n DESC");
    }
}

TEST_F(FabricatedSetTest, FixedWidthTextIsPaddedAndBoundedLikeADatabaseColumn)
{
    // A Char(5) value reads back padded with blanks to its defined width.
    EXPECT_EQ(rs->Fields()["code"].Value().toString(), "A1   ");
    EXPECT_EQ(rs->Fields()["code"].Type(), DataTypeEnum::Char);
    EXPECT_EQ(rs->Fields()["code"].DefinedSize(), 5);
    EXPECT_EQ(rs->Fields()["n"].Precision(), 8);
    EXPECT_EQ(rs->Fields()["n"].NumericScale(), 2);
    // Six characters into Char(5), or 21 into VarChar(20), raise DataOverflow, and the stored
    // value does not change.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()["code"].SetValue("ABCDEF"); }), errors::DataOverflow);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()["name"].SetValue(QString(21, u'x')); }), errors::DataOverflow);
    EXPECT_EQ(rs->Fields()["code"].Value().toString(), "A1   ");
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields().Append("late", DataTypeEnum::Integer); }), errors::ObjectOpen);
}

TEST_F(FabricatedSetTest, ATextWrittenAsTextIsWrittenAsItsVariantIs)
{
    // Into a fixed-width, a varying and a number column, on one row and its twin.
    rs->MoveFirst();
    // For each column and text, SetValue on the first row records the error number (0 when none)
    // and the resulting value. SetText on the second row must then match both the error and the
    // value, down to the variant's kind.
    for (const char* column : {"code", "name", "n"})
        for (const char* text :
             {"", "Z", "ZZ   ", "ZZZZZ", "ZZZZZZ", "  Z", "12.5", "ab cd   ", "way too long for any of them"}) {
            SCOPED_TRACE(std::string(column) + " <" + text + ">");
            // The Field reference is taken once and used across moves, reading whichever row is
            // current.
            Field& field = rs->Fields()[column];
            rs->MoveFirst();
            const int asVariant = testsupport::errorNumberRaisedBy([&] { field.SetValue(QString::fromUtf8(text)); });
            const sys::Variant expected = field.Value();
            rs->MoveNext();
            const sys::Variant before = field.Value();
            EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { field.SetText(QString::fromUtf8(text)); }), asVariant);
            const sys::Variant written = asVariant == 0 ? expected : before;  // a refused text changes nothing
            EXPECT_EQ(field.Value(), written);
            EXPECT_EQ(field.Value().kind(), written.kind());
        }
}

TEST_F(FabricatedSetTest, ADateOnlyColumnDropsTheTimeAndKeepsMidnightAsWritten)
{
    Field& d = rs->Fields()["d"];
    // Each written value reads back as this midnight UTC date-time, including 10:30 and one
    // millisecond past midnight, because the time of day is dropped. Update commits each added
    // row, so the next AddNew starts a new row.
    const QDateTime midnight(QDate(2007, 3, 4), QTime(0, 0), Qt::UTC);
    for (const sys::Variant& value : {sys::Variant(QDate(2007, 3, 4)), sys::Variant(midnight),
                                      sys::Variant(QDateTime(QDate(2007, 3, 4), QTime(10, 30), Qt::UTC)),
                                      sys::Variant(QDateTime(QDate(2007, 3, 4), QTime(0, 0, 0, 1), Qt::UTC))}) {
        rs->AddNew();
        d.SetValue(value);
        EXPECT_EQ(d.Value(), sys::Variant(midnight)) << value.toString().toStdString();
        rs->Update();
    }
}

TEST_F(FabricatedSetTest, CancelUpdateAndCancelBatchWorkWithoutAConnection)
{
    // CancelUpdate restores the edited value, and an AddNew row that was never updated is
    // discarded, so the count stays 5.
    rs->Fields()["code"].SetValue("ZZ");
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields()["code"].Value().toString().trimmed(), "A1");
    rs->AddNew();
    rs->CancelUpdate();
    EXPECT_EQ(rs->RecordCount(), 5);
    // CancelBatch undoes every row SetUp added, leaving an empty set that sits at BOF and EOF
    // together.
    rs->CancelBatch();
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->IsBOF() && rs->IsEOF());
}

TEST(RecordsetPropertiesTest, PropertiesAnswerByNameAndRefuseUnknownNames)
{
    Recordset rs;
    // Update Criteria starts at 2. Property names are matched without regard to case. An unknown
    // name raises ItemNotFound. A set that was never opened refuses RecordCount, and Open with
    // nothing to open refuses with IllegalOperation.
    EXPECT_EQ(rs.Properties()["Update Criteria"].Value(), sys::Variant(2));
    rs.Properties()["update criteria"].SetValue(3);
    rs.Properties()["Update Resync"].SetValue(0);
    EXPECT_EQ(rs.Properties()["UPDATE CRITERIA"].Value(), sys::Variant(3));
    EXPECT_EQ(rs.Properties()["Update Resync"].Value(), sys::Variant(0));
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs.Properties()["No Such Property"]; }), errors::ItemNotFound);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs.RecordCount(); }), errors::ObjectClosed);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs.Open(); }), errors::IllegalOperation);
}

}  // namespace
}  // namespace adodb::suite
