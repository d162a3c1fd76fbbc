// A set read for writing back keeps each row's id, and a batch write finds a changed or deleted
// row by it, its key still compared: a row whose id now holds another row is found by its key.
#include "platform/adodb/Recordset.h"
#include "platform/adodb/foxpro/RowLocatorQuery.h"
#include "tests/platform/adodb/FoxProFixture.h"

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
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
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

}  // namespace
}  // namespace adodb::suite
