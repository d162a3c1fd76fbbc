// Changes of stored rows found by their locators: rows that hold their values already, as the
// store compares them, are read and left alone where a read pays, and written where they differ;
// a row no longer stored fails the whole write whichever way it was compared. Rows written in
// groups of one statement are stored and refused exactly as rows written one at a time.
#include "platform/adodb/writers/ChangeWriter.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/recordset/Field.h"
#include "tests/platform/adodb/CountingSession.h"
#include "tests/platform/adodb/SixColumnFixture.h"
#include "tests/support/RaisedError.h"

#include <QDate>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <gtest/gtest.h>
#include <utility>

namespace adodb::suite {
namespace {

constexpr int kRows = 200;

class ChangeWriterTest : public SixColumnFixture {
protected:
    void SetUp() override
    {
        SixColumnFixture::SetUp();
        Create(QStringLiteral("t"));
        // Row i under row id i: code "C<i>", n i/4, a date, a logical and a memo.
        Raw("CREATE TABLE written (id INTEGER); CREATE TRIGGER counted AFTER UPDATE ON t "
            "BEGIN INSERT INTO written VALUES (new.id); END;");
        Fill();
        const auto rs = OpenSet(QStringLiteral("t"));
        for (int i = 0; i < rs->Fields().Count(); ++i)
            m_columns.push_back(rs->Fields()[i].Column());
        rs->Close();
    }

    static QDate Day(int i) { return QDate(1990, 1, 1).addDays(i); }

    // Fills t with its rows as first stored, none other.
    void Fill()
    {
        QStringList values;
        for (int i = 1; i <= kRows; ++i)
            values << QStringLiteral("(%1, %1, 'C%1', %2, '%3', %4, 'memo %1')")
                          .arg(i)
                          .arg(i / 4.0)
                          .arg(Day(i).toString(Qt::ISODate))
                          .arg(i % 2);
        Raw(("DELETE FROM t; INSERT INTO t (rowid, id, code, n, d, ok, memo) VALUES " + values.join(u','))
                .toUtf8()
                .constData());
    }

    // Runs SQL on the file straight through SQLite, beside the layer's connection.
    void Raw(const char* sql) { RunOnFile(m_path, sql); }

    // The ids of the rows the store has updated so far, in the order updated.
    QStringList Written()
    {
        QStringList ids;
        auto rs = std::make_shared<Recordset>();
        rs->Open(QStringLiteral("SELECT id FROM written ORDER BY rowid"), m_cn);
        for (; !rs->IsEOF(); rs->MoveNext())
            ids << rs->Fields()[0].Value().toString();
        return ids;
    }

    int Column(const char* name) const { return ColumnIndexOf(m_columns, QString::fromLatin1(name)); }

    // Row i's changes as stored: every value but the id set as the row holds it.
    void SetStored(CellRows& rows, int i) const
    {
        rows.SetValue(Column("code"), QStringLiteral("C%1").arg(i));
        rows.SetValue(Column("n"), i / 4.0);
        rows.SetValue(Column("d"), Day(i));
        rows.SetValue(Column("ok"), i % 2 == 1);
        rows.SetValue(Column("memo"), QStringLiteral("memo %1").arg(i));
    }

    // Changes of rows ids, each to the values it holds, then changed by change where it gives.
    template <typename Change>
    std::int64_t Write(CountingSession& session, const std::vector<int>& ids, Change&& change)
    {
        ChangeWriter writer(session, m_columns, QString());
        return Write(writer, ids, std::forward<Change>(change));
    }
    template <typename Change>
    std::int64_t Write(ChangeWriter& writer, const std::vector<int>& ids, Change&& change)
    {
        CellRows rows(m_columns);
        std::vector<std::int64_t> locators;
        for (const int i : ids) {
            rows.AddRow();
            SetStored(rows, i);
            change(rows, i);
            locators.push_back(i);
        }
        return writer.Write(rows, locators);
    }

    std::vector<ColumnInfo> m_columns;
};

std::vector<int> Ids(int first, int last, int step = 1)
{
    std::vector<int> ids;
    for (int i = first; i <= last; i += step)
        ids.push_back(i);
    return ids;
}

std::vector<int> Reversed(std::vector<int> ids)
{
    std::reverse(ids.begin(), ids.end());
    return ids;
}

TEST_F(ChangeWriterTest, RowsHoldingTheirValuesAsTheStoreComparesAreReadAndNotWritten)
{
    // Stored values another tool wrote in forms the layer never writes.
    Raw("UPDATE t SET code = 'C3   ' WHERE id = 3; UPDATE t SET code = NULL WHERE id = 7; UPDATE t SET code = '' WHERE "
        "id = 8; DELETE FROM written;");
    struct Case {
        int id;
        const char* name;
        const char* column;
        sys::Variant value;
        bool written;
    };
    const Case cases[] = {
        {3, "a fixed-length text stored padded", "code", QStringLiteral("C3"), false},
        {4, "a fixed-length text given padded", "code", QStringLiteral("C4  "), false},
        // The column keeps a whole number as an integer, whatever it was given as.
        {20, "a whole number given as an integer", "n", sys::Variant(std::int64_t(5)), false},
        {24, "a whole number given as a real", "n", 6.0, false},
        {5, "a text in another letter case", "code", QStringLiteral("c5"), true},
        {7, "an empty text for a Null", "code", QString(), true},
        {8, "a Null for an empty text", "code", sys::Variant::null(), true},
        {9, "a memo with a trailing blank", "memo", QStringLiteral("memo 9 "), true},
        {10, "a number that differs in its decimals", "n", 2.51, true},
        // Stored as the integer 7: the same whole part is no same number.
        {28, "a whole number changed to a fraction", "n", 7.5, true},
        {11, "a date a day later", "d", sys::Variant(Day(12)), true},
        {13, "a logical that differs", "ok", false, true},
    };
    CountingSession session(*m_cn->Session());
    QStringList expected;
    const std::int64_t changed = Write(session, Ids(1, kRows), [&](CellRows& rows, int i) {
        for (const Case& c : cases)
            if (c.id == i)
                rows.SetValue(Column(c.column), c.value);
    });
    for (const Case& c : cases)
        if (c.written)
            expected << QString::number(c.id);
    EXPECT_EQ(session.scans, 1);
    QStringList written = Written();
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(changed, expected.size());
    for (const Case& c : cases)
        EXPECT_EQ(written.contains(QString::number(c.id)), c.written) << c.name;
    // Only the rows that differ met a statement: the others were found holding their values.
    EXPECT_EQ(session.writes, expected.size());
}

TEST_F(ChangeWriterTest, ARowChangedTwiceInOneWriteEndsWithItsLastValues)
{
    // Row 5 changed away and back: its second change equals the stored row, yet must be written.
    CountingSession session(*m_cn->Session());
    CellRows rows(m_columns);
    std::vector<std::int64_t> locators;
    for (const int i : Ids(1, 40)) {
        rows.AddRow();
        SetStored(rows, i);
        if (i == 5)
            rows.SetValue(Column("code"), QStringLiteral("X5"));
        locators.push_back(i);
    }
    rows.AddRow();
    SetStored(rows, 5);
    locators.push_back(5);
    ChangeWriter writer(session, m_columns, QString());
    writer.Write(rows, locators);
    EXPECT_EQ(session.scans, 1);
    EXPECT_EQ(Written(), (QStringList{"5", "5"}));
    auto rs = std::make_shared<Recordset>();
    rs->Open(QStringLiteral("SELECT code FROM t WHERE id = 5"), m_cn);
    EXPECT_EQ(rs->Fields()[0].Value().toString().trimmed(), QStringLiteral("C5"));
}

TEST_F(ChangeWriterTest, RowsThatSetEveryColumnAreWrittenOnlyWhereAValueDiffers)
{
    // Every column set, the id too, as the import of a file of every column sets them: the rows
    // that hold their values are left alone, the others written whole.
    CountingSession session(*m_cn->Session());
    const std::int64_t changed = Write(session, Ids(1, 40), [&](CellRows& rows, int i) {
        rows.SetValue(Column("id"), sys::Variant(std::int64_t(i)));
        if (i % 10 == 3)
            rows.SetValue(Column("memo"), QStringLiteral("changed %1").arg(i));
    });
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(Written(), (QStringList{"3", "13", "23", "33"}));
    auto rs = std::make_shared<Recordset>();
    rs->Open(QStringLiteral("SELECT code, memo FROM t WHERE id = 13"), m_cn);
    EXPECT_EQ(rs->Fields()[0].Value().toString().trimmed(), QStringLiteral("C13"));
    EXPECT_EQ(rs->Fields()[1].Value().toString(), QStringLiteral("changed 13"));
}

TEST_F(ChangeWriterTest, ARowThatSetsAColumnTheFirstRowLeavesUnsetIsComparedOnItToo)
{
    // The read takes the columns the write's first row sets. A later row that sets another one
    // as well is written where that value differs, however the columns read compare.
    CountingSession session(*m_cn->Session());
    CellRows rows(m_columns);
    std::vector<std::int64_t> locators;
    for (const int i : Ids(1, 40)) {
        rows.AddRow();
        rows.SetValue(Column("code"), QStringLiteral("C%1").arg(i));
        if (i == 20)
            rows.SetValue(Column("memo"), QStringLiteral("a new memo"));
        if (i == 21)
            rows.SetValue(Column("memo"), QStringLiteral("memo 21"));  // as stored
        locators.push_back(i);
    }
    ChangeWriter writer(session, m_columns, QString());
    EXPECT_EQ(writer.Write(rows, locators), 1);
    EXPECT_EQ(session.scans, 1);
    EXPECT_EQ(Written(), QStringList{"20"});
    auto rs = std::make_shared<Recordset>();
    rs->Open(QStringLiteral("SELECT memo FROM t WHERE id = 20"), m_cn);
    EXPECT_EQ(rs->Fields()[0].Value().toString(), QStringLiteral("a new memo"));
}

TEST_F(ChangeWriterTest, AStatementWritesARowExactlyWhereAValueItSetsDiffersAsTheStoreCompares)
{
    // Rows far apart, compared by their statements alone; dates another tool stored in forms
    // the layer never writes.
    Raw("PRAGMA ignore_check_constraints = ON; UPDATE t SET d = 19900132 WHERE id = 61; UPDATE t SET d = "
        "'1990-03-13 ' WHERE id = 71; UPDATE t SET d = NULL WHERE id = 41; DELETE FROM written;");
    enum class Sets { Every, DateAlone, CodeAlone };
    struct Case {
        int id;
        const char* name;
        Sets sets;
        sys::Variant date;  // Empty: the day the row was stored with
        bool written;
    };
    const Case cases[] = {
        {11, "the same date", Sets::Every, {}, false},
        {21, "a date a day later", Sets::Every, sys::Variant(Day(22)), true},
        {31, "the same date set alone", Sets::DateAlone, {}, false},
        {41, "a date for a Null", Sets::Every, {}, true},
        {51, "a Null for a date", Sets::Every, sys::Variant::null(), true},
        {61, "a date for a number", Sets::Every, {}, true},
        {71, "a date for its text with a trailing blank", Sets::DateAlone, {}, true},
        {81, "a date a day later set alone", Sets::DateAlone, sys::Variant(Day(82)), true},
        {91, "the same code set alone", Sets::CodeAlone, {}, false},
    };
    CountingSession session(*m_cn->Session());
    CellRows rows(m_columns);
    std::vector<std::int64_t> locators;
    QStringList expected;
    for (const int i : Ids(1, kRows, 10)) {
        const auto it = std::find_if(std::begin(cases), std::end(cases), [i](const Case& c) { return c.id == i; });
        const Case every{i, "", Sets::Every, {}, false};
        const Case& c = it != std::end(cases) ? *it : every;
        rows.AddRow();
        if (c.sets == Sets::Every)
            SetStored(rows, i);
        if (c.sets == Sets::CodeAlone)
            rows.SetValue(Column("code"), QStringLiteral("C%1").arg(i));
        else if (c.sets == Sets::DateAlone || !c.date.isEmpty())
            rows.SetValue(Column("d"), c.date.isEmpty() ? sys::Variant(Day(i)) : c.date);
        locators.push_back(i);
        if (c.written)
            expected << QString::number(i);
    }
    ChangeWriter writer(session, m_columns, QString());
    const std::int64_t changed = writer.Write(rows, locators);
    EXPECT_EQ(session.scans, 0);
    EXPECT_EQ(changed, expected.size());
    const QStringList written = Written();
    for (const Case& c : cases)
        EXPECT_EQ(written.contains(QString::number(c.id)), c.written) << c.name;
    EXPECT_EQ(written, expected);
}

TEST_F(ChangeWriterTest, RowsAfterTheReadAreWrittenWhereverTheyDifferWhateverTheFirstRowsDifferedIn)
{
    // The first rows read all differ in their memo, and the read stops. Of the rows after them
    // some differ in their memo, some in another column alone, some in nothing: the statements,
    // whatever column they compare first, write every row that differs and none other.
    CountingSession session(*m_cn->Session());
    QStringList expected;
    const std::int64_t changed = Write(session, Ids(1, 80), [&](CellRows& rows, int i) {
        const int kind = i <= 16 ? 0 : i % 3;
        if (kind == 0)
            rows.SetValue(Column("memo"), QStringLiteral("new memo %1").arg(i));
        else if (kind == 1)
            rows.SetValue(Column("n"), i / 4.0 + 1);
        if (kind != 2)
            expected << QString::number(i);
    });
    EXPECT_EQ(session.scans, 1);
    EXPECT_EQ(session.rowsAsked, 16);
    EXPECT_EQ(changed, expected.size());
    EXPECT_EQ(Written(), expected);
}

TEST_F(ChangeWriterTest, TheStoredRowsAreReadOnlyWhereTheReadPays)
{
    struct Case {
        const char* name;
        std::vector<int> ids;
        bool differ;    // every row given a new code
        int scans;      // reads opened
        int rowsAsked;  // rows asked of them
        int writes;     // statements run
    };
    const Case cases[] = {
        {"rows side by side, the same values", Ids(1, kRows), false, 1, kRows, 0},
        {"rows side by side given last first, the same values", Reversed(Ids(1, kRows)), false, 1, kRows, 0},
        {"every third row, the same values", Ids(1, kRows, 3), false, 1, 67, 0},
        {"rows far apart", Ids(1, kRows, 10), false, 0, 0, 20},
        {"too few rows to pay", Ids(1, 7), false, 0, 0, 7},
        // The read stops once the rows compared first all differ.
        {"rows side by side, every one changed", Ids(1, kRows), true, 1, 16, kRows},
    };
    // One writer writes them all, part after part, as an import writes its parts.
    CountingSession session(*m_cn->Session());
    ChangeWriter writer(session, m_columns, QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int scans = session.scans, rowsAsked = session.rowsAsked, writes = session.writes;
        const std::int64_t changed = Write(writer, c.ids, [&](CellRows& rows, int i) {
            if (c.differ)
                rows.SetValue(Column("code"), QStringLiteral("N%1").arg(i));
        });
        EXPECT_EQ(changed, c.differ ? std::int64_t(c.ids.size()) : 0);
        EXPECT_EQ(session.scans - scans, c.scans);
        EXPECT_EQ(session.rowsAsked - rowsAsked, c.rowsAsked);
        EXPECT_EQ(session.writes - writes, c.writes);
        Raw("UPDATE t SET code = 'C' || id; DELETE FROM written;");
    }
}

TEST_F(ChangeWriterTest, ARowNoLongerStoredFailsTheWholeWriteWhetherReadOrNot)
{
    for (const bool near : {true, false}) {
        for (const bool differs : {false, true}) {
            SCOPED_TRACE(std::string(near ? "rows read" : "rows not read") + (differs ? ", its values differ" : ""));
            // The row after it holds its very values: a read that took one for the other would miss the gap.
            Raw("DELETE FROM t WHERE id = 31; UPDATE t SET code = 'C31', n = 7.75, d = '1990-02-01', ok = 1, "
                "memo = 'memo 31' WHERE id = 32; DELETE FROM written;");
            CountingSession session(*m_cn->Session());
            // Row 2 differs and would be written, row 31 is gone.
            const std::int32_t error = testsupport::errorNumberRaisedBy([&] {
                Write(session, near ? Ids(1, 60) : Ids(1, kRows, 10), [&](CellRows& rows, int i) {
                    if (i == 1 || (differs && i == 31))
                        rows.SetValue(Column("code"), QStringLiteral("N%1").arg(i));
                });
            });
            EXPECT_EQ(error, errors::RowNotLocated);
            EXPECT_EQ(session.scans, near ? 1 : 0);
            EXPECT_EQ(Written(), QStringList()) << "a row was written though the write failed";
            Raw("INSERT INTO t (rowid, id, code, n, d, ok, memo) VALUES (31, 31, 'C31', 7.75, '1990-02-01', 1, "
                "'memo 31'); UPDATE t SET code = 'C32', n = 8, d = '1990-02-02', ok = 0, memo = 'memo 32' "
                "WHERE id = 32; DELETE FROM written;");
        }
    }
}

// One write of changed rows as a case gives it.
struct GroupCase {
    const char* name;
    const char* before;    // SQL run on the file before the write; may be null
    std::vector<int> ids;  // the rows written, in order
    bool asStored;         // each row first given every value but the id as stored; else none
    // Then changed: the row of id i, written at place among the rows.
    std::function<void(CellRows&, int i, std::size_t place)> change;
    std::int32_t error = 0;  // the error the write raises; 0 for none
};

// What a write came to: the rows it changed or the error it raised, and every row stored after it.
struct Outcome {
    std::int64_t changed = -1;
    std::int32_t error = 0;
    QString description;
    QStringList stored;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "changed " << o.changed << ", error " << o.error << " " << o.description.toStdString() << ", "
        << o.stored.size() << " rows stored";
}

TEST_F(ChangeWriterTest, RowsWrittenInGroupsAreStoredAndRefusedExactlyAsRowsWrittenAlone)
{
    // A trigger would see a group's rows as inserts: the table has none, so rows go in groups.
    Raw("DROP TRIGGER counted");
    const auto code = [this](const char* text) {
        return [this, text](CellRows& rows, int i, std::size_t) {
            rows.SetValue(Column("code"), QString::fromLatin1(text).arg(i));
        };
    };
    // Rows the write leaves alone hold the codes U3 and N3.
    static constexpr char kCodesOnce[] = "UPDATE t SET code = 'U3' WHERE id = 150; UPDATE t SET code = 'N3' WHERE id = 160; "
                                         "CREATE UNIQUE INDEX once ON t (code)";
    std::vector<int> twice = Ids(1, 70);
    twice.push_back(5);
    twice.insert(twice.end(), 64, 6);
    const GroupCase cases[] = {
        {"every row changed", nullptr, Ids(1, 140), true, code("N%1")},
        {"three rows in four changed, the others holding their values", nullptr, Ids(1, 140), true,
         [this](CellRows& rows, int i, std::size_t) {
             if (i % 4 != 0)
                 rows.SetValue(Column("memo"), QStringLiteral("changed %1").arg(i));
         }},
        {"rows far apart, given last first", nullptr, Reversed(Ids(1, kRows, 2)), true, code("R%1")},
        {"rows changed several times, their last values kept", nullptr, twice, true,
         [this](CellRows& rows, int, std::size_t place) {
             rows.SetValue(Column("code"), QStringLiteral("V%1").arg(place));
         }},
        // The store's own refusal: a code its unique index holds already.
        {"a value the store refuses", kCodesOnce, Ids(1, 140), true,
         [this](CellRows& rows, int i, std::size_t) { rows.SetValue(Column("code"), QStringLiteral("N%1").arg(i == 100 ? 3 : i)); },
         errors::IntegrityViolation},
        {"a row no longer stored", "DELETE FROM t WHERE id = 50", Ids(1, 140), true, code("N%1"), errors::RowNotLocated},
        {"a row no longer stored, its values as given", "DELETE FROM t WHERE id = 50", Ids(1, 140), true,
         [this](CellRows& rows, int i, std::size_t) {
             if (i != 50)
                 rows.SetValue(Column("code"), QStringLiteral("N%1").arg(i));
         },
         errors::RowNotLocated},
        // The row a group would add is refused by the index: the group fails, and its rows
        // alone find the row missing.
        {"a row no longer stored, given a value another row holds",
         "DELETE FROM t WHERE id = 50; UPDATE t SET code = 'U3' WHERE id = 150; CREATE UNIQUE INDEX once ON t (code)",
         Ids(1, 140), true,
         [this](CellRows& rows, int i, std::size_t) {
             rows.SetValue(Column("code"), i == 50 ? QStringLiteral("U3") : QStringLiteral("N%1").arg(i));
         },
         errors::RowNotLocated},
        {"a row no longer stored, then a value refused", "DELETE FROM t WHERE id = 50; CREATE UNIQUE INDEX once ON t (code)", Ids(1, 140), true,
         [this](CellRows& rows, int i, std::size_t) {
             rows.SetValue(Column("code"), QStringLiteral("N%1").arg(i == 120 ? 3 : i));
         },
         errors::IntegrityViolation},
        {"rows that leave columns unset", nullptr, Ids(1, 140), false,
         [this](CellRows& rows, int i, std::size_t) {
             rows.SetValue(Column("code"), QStringLiteral("U%1").arg(i));
             rows.SetValue(Column("memo"), QStringLiteral("unset %1").arg(i));
         }},
        {"rows that leave columns unset, one of them refused", kCodesOnce, Ids(1, 140), false,
         [this](CellRows& rows, int i, std::size_t) {
             rows.SetValue(Column("code"), QStringLiteral("U%1").arg(i == 90 ? 3 : i));
             rows.SetValue(Column("memo"), QStringLiteral("unset %1").arg(i));
         },
         errors::IntegrityViolation},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcomes[2];
        for (const bool groups : {false, true}) {
            Fill();
            Raw("DROP INDEX IF EXISTS once");
            if (c.before)
                Raw(c.before);
            CountingSession session(*m_cn->Session(), groups);
            ChangeWriter writer(session, m_columns, QString());
            CellRows rows(m_columns);
            std::vector<std::int64_t> locators;
            for (const int i : c.ids) {
                rows.AddRow();
                if (c.asStored)
                    SetStored(rows, i);
                c.change(rows, i, locators.size());
                locators.push_back(i);
            }
            Outcome& outcome = outcomes[groups ? 1 : 0];
            const auto error = testsupport::errorRaisedBy([&] { outcome.changed = writer.Write(rows, locators); });
            if (error) {
                outcome.error = error->number();
                outcome.description = error->description();
            }
            outcome.stored = Stored(QStringLiteral("t"));
            EXPECT_EQ(session.groupWrites > 0, groups);
        }
        EXPECT_EQ(outcomes[1], outcomes[0]);
        EXPECT_EQ(outcomes[0].error, c.error) << outcomes[0].description.toStdString();
        const bool deletes = c.before && std::string_view(c.before).starts_with("DELETE");
        EXPECT_EQ(outcomes[0].stored.size(), kRows - (deletes ? 1 : 0)) << "a row was added or lost";
    }
}

TEST_F(ChangeWriterTest, ATableWithATriggerHasItsRowsChangedOneAtATime)
{
    // Its trigger would see a group's rows as inserts: it sees each change as an update.
    CountingSession session(*m_cn->Session(), true);
    QStringList expected;
    const std::int64_t changed = Write(session, Ids(1, 140), [&](CellRows& rows, int i) {
        rows.SetValue(Column("code"), QStringLiteral("N%1").arg(i));
        expected << QString::number(i);
    });
    EXPECT_EQ(changed, 140);
    EXPECT_EQ(session.groupWrites, 0);
    EXPECT_EQ(Written(), expected);
}

TEST_F(ChangeWriterTest, ATableNamedWithAPercentSignAndADigitIsChangedUnderItsOwnName)
{
    // Its trigger has each row changed by a statement of its own, whose text the table's name
    // must not change.
    const QString table = QStringLiteral("\"t%4\"");
    Create(table);
    Raw("CREATE TRIGGER counted_too AFTER UPDATE ON \"t%4\" BEGIN INSERT INTO written VALUES (new.id); END;"
        "INSERT INTO \"t%4\" (rowid, id, code) VALUES (7, 7, 'C7')");
    const auto rs = OpenSet(table);
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < rs->Fields().Count(); ++i)
        columns.push_back(rs->Fields()[i].Column());
    rs->Close();
    CountingSession session(*m_cn->Session(), true);
    ChangeWriter writer(session, columns, QString());
    CellRows rows(columns);
    rows.AddRow();
    rows.SetValue(ColumnIndexOf(columns, QStringLiteral("code")), QStringLiteral("N7"));
    const std::vector<std::int64_t> locators{7};
    EXPECT_EQ(writer.Write(rows, locators), 1);
    EXPECT_EQ(Written(), QStringList{QStringLiteral("7")});
}

}  // namespace
}  // namespace adodb::suite
