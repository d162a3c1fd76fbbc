// A set read for writing back keeps each row's id, and a batch write finds a changed or deleted
// row by it, its key still compared: a row whose id now holds another row is found by its key.
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/RowLocatorQuery.h"
#include "tests/platform/adodb/FoxProFixture.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace adodb::suite {
namespace {

TEST(FoxProRowLocatorQuery, OnlyAPlainSelectOfOneTableAsksForTheRowId)
{
    struct Case {
        const char* select;
        const char* locating;  // empty: read plainly
    };
    const Case cases[] = {
        {"SELECT * FROM people", "SELECT * , _rowid_ FROM people"},
        {"select a, b from \"my table\" where a = 'x FROM y' order by b",
         "select a, b , _rowid_ from \"my table\" where a = 'x FROM y' order by b"},
        {"SELECT a, (SELECT max(b) FROM other) FROM t p WHERE a IN (SELECT a FROM u) LIMIT 5",
         "SELECT a, (SELECT max(b) FROM other) , _rowid_ FROM t p WHERE a IN (SELECT a FROM u) LIMIT 5"},
        {"SELECT * FROM main.t AS x;", "SELECT * , _rowid_ FROM main.t AS x;"},
        {"SELECT DISTINCT a FROM t", ""},
        {"SELECT a, count(*) FROM t GROUP BY a", ""},
        {"SELECT a FROM t UNION SELECT a FROM u", ""},
        {"SELECT * FROM t, u", ""},
        {"SELECT * FROM t JOIN u ON t.a = u.a", ""},
        {"SELECT * FROM (SELECT * FROM t)", ""},
        {"SELECT * FROM t -- a comment", ""},
        {"SELECT * FROM t; DELETE FROM t", ""},
        {"WITH x AS (SELECT 1) SELECT * FROM x", ""},
        {"SELECT 1", ""},
        {"SELECT * FROM t WHERE a = 'unclosed", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(foxpro::RowLocatorQuery::Of(c.select).toStdString(), std::string(c.locating)) << c.select;
}

class FoxProRowLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("located.dbc"));
        FoxProDatabase::CreateContainer(m_path);
        m_cn = OpenFoxPro(m_path);
        m_cn->Execute(QStringLiteral("CREATE TABLE t (k C(10) PRIMARY KEY, v C(10))"), nullptr, 128);
        m_cn->Execute(QStringLiteral("INSERT INTO t (k, v) VALUES ('a', 'same')"), nullptr, 128);
        m_cn->Execute(QStringLiteral("INSERT INTO t (k, v) VALUES ('b', 'same')"), nullptr, 128);
        m_cn->Execute(QStringLiteral("INSERT INTO t (k, v) VALUES ('c', 'same')"), nullptr, 128);
    }

    // Runs SQL on the file straight through SQLite, beside the set's connection.
    void Tamper(const char* sql)
    {
        RunOnFile(m_path, sql);
    }

    // The rows as stored: id, key and value, by id.
    QStringList Stored()
    {
        QStringList rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid, k, v FROM t ORDER BY rowid", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            rows << QStringLiteral("%1 %2 %3")
                        .arg(sqlite3_column_int64(s, 0))
                        .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).trimmed(),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))).trimmed());
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }

    std::shared_ptr<Recordset> OpenSet()
    {
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(CursorLocationEnum::UseClient);
        rs->SetLockType(LockTypeEnum::BatchOptimistic);
        rs->Open(QStringLiteral("SELECT * FROM t ORDER BY k"), m_cn);
        return rs;
    }

    QTemporaryDir m_dir;
    QString m_path;
    ConnectionPtr m_cn;
};

TEST_F(FoxProRowLocatorTest, ChangesAndDeletesReachTheRowsReadThoughTheirIdsNowHoldOthers)
{
    auto rs = OpenSet();
    EXPECT_EQ(rs->Fields().Count(), 2);  // the id is kept beside the row, not as a field
    // Row a moves to id 10 with its values, and id 1 (a's as read) is taken by row d, whose
    // value is a's as well: only the key tells them apart. Row b stays where it was read.
    Tamper("DELETE FROM t WHERE k = 'a'; INSERT INTO t (rowid, k, v) VALUES (10, 'a', 'same');"
           "INSERT INTO t (rowid, k, v) VALUES (1, 'd', 'same'); DELETE FROM t WHERE k = 'c';"
           "INSERT INTO t (rowid, k, v) VALUES (11, 'c', 'same')");
    rs->MoveFirst();  // a
    rs->Fields()["v"].SetValue(QStringLiteral("changed"));
    rs->Update();
    rs->MoveNext();  // b
    rs->Fields()["v"].SetValue(QStringLiteral("changed"));
    rs->Update();
    rs->MoveNext();  // c
    rs->Delete();
    rs->UpdateBatch();
    EXPECT_EQ(Stored(),
              (QStringList{QStringLiteral("1 d same"), QStringLiteral("2 b changed"), QStringLiteral("10 a changed")}));
}

// Many changed rows go several a statement; a group with a row its id no longer finds, or one
// the store refuses, is written row by row instead, with the same result and the same error.
class FoxProGroupedChangeTest : public FoxProRowLocatorTest {
protected:
    static constexpr int kRows = 100;  // several full groups and a part of one

    void Fill(const QString& table, const QString& check)
    {
        m_cn->Execute(QStringLiteral("CREATE TABLE %1 (k C(10) PRIMARY KEY, v C(10)%2, n N(5,0))").arg(table, check),
                      nullptr, 128);
        for (int i = 0; i < kRows; ++i)
            m_cn->Execute(QStringLiteral("INSERT INTO %1 (k, v, n) VALUES ('k%2', 'v%2', %2)").arg(table).arg(i),
                          nullptr, 128);
    }

    // Every row's v becomes "w<i>"; rows 40 to 44 change n as well (another shape), and row
    // badRow, when given, takes "bad".
    std::shared_ptr<Recordset> Change(const QString& table, int badRow = -1)
    {
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(CursorLocationEnum::UseClient);
        rs->SetLockType(LockTypeEnum::BatchOptimistic);
        rs->Open(QStringLiteral("SELECT * FROM %1").arg(table), m_cn);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const int i = int(rs->Fields()["n"].Value().toInt64());
            rs->Fields()["v"].SetValue(i == badRow ? QStringLiteral("bad") : QStringLiteral("w%1").arg(i));
            if (i >= 40 && i < 45)
                rs->Fields()["n"].SetValue(i + 1000);
            rs->Update();
        }
        return rs;
    }

    QStringList Values(const QString& table)
    {
        QStringList rows;
        auto rs = std::make_shared<Recordset>();
        rs->Open(QStringLiteral("SELECT k, v, n FROM %1 ORDER BY n").arg(table), m_cn);
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(rs->Fields()["k"].Value().toString().trimmed(),
                             rs->Fields()["v"].Value().toString().trimmed(), rs->Fields()["n"].Value().toString());
        return rows;
    }
};

TEST_F(FoxProGroupedChangeTest, RowsChangedInGroupsAreStoredAsRowsChangedAlone)
{
    Fill(QStringLiteral("g"), QString());
    auto rs = Change(QStringLiteral("g"));
    // Row 7 moves to another id before the batch: its group cannot find it by its id.
    Tamper("DELETE FROM g WHERE k = 'k7'; INSERT INTO g (rowid, k, v, n) VALUES (500, 'k7', 'v7', 7)");
    rs->UpdateBatch();
    QStringList expected;
    for (int i = 0; i < kRows; ++i)
        expected << QStringLiteral("k%1 w%1 %2").arg(i).arg(i >= 40 && i < 45 ? i + 1000 : i);
    expected.sort();
    QStringList stored = Values(QStringLiteral("g"));
    stored.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(FoxProGroupedChangeTest, ARowTheStoreRefusesInAGroupRaisesWhatItRaisesAloneAndNothingIsStored)
{
    const QString check = QStringLiteral(" CHECK (v <> 'bad')");
    Fill(QStringLiteral("alone"), check);
    Fill(QStringLiteral("grouped"), check);
    auto alone = std::make_shared<Recordset>();
    alone->SetCursorLocation(CursorLocationEnum::UseClient);
    alone->SetLockType(LockTypeEnum::BatchOptimistic);
    alone->Open(QStringLiteral("SELECT * FROM alone WHERE n = 70"), m_cn);
    alone->Fields()["v"].SetValue(QStringLiteral("bad"));
    alone->Update();
    const auto expected = testsupport::errorRaisedBy([&] { alone->UpdateBatch(); });
    ASSERT_TRUE(expected);
    const QStringList before = Values(QStringLiteral("grouped"));
    auto rs = Change(QStringLiteral("grouped"), 70);
    const auto error = testsupport::errorRaisedBy([&] { rs->UpdateBatch(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), errors::IntegrityViolation);
    EXPECT_EQ(error->number(), expected->number());
    EXPECT_EQ(error->description().toStdString(), expected->description().toStdString());
    EXPECT_EQ(Values(QStringLiteral("grouped")), before);
}

}  // namespace
}  // namespace adodb::suite
