// A write that finds the disk full (here: the database may not grow beyond a few pages) must be
// told in SQLite's own words, however the writes around it go on: SQLite may have rolled the
// whole transaction back by itself, and nothing may then land outside it.
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "tests/platform/adodb/FoxProFixture.h"
#include "tests/support/RaisedError.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace adodb::suite {
namespace {

const std::string kFull = "database or disk is full";

class FoxProFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("full.dbc"));
        FoxProDatabase::CreateContainer(m_path);
        OpenFoxPro(m_path)->Execute(QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, memo M)"), nullptr, 128);
    }

    // Lets the database of session grow by a few pages at most.
    static void FillsSoon(ProviderSession& session)
    {
        Row pages;
        session.Query(QStringLiteral("PRAGMA page_count"), {})->Fetch(pages);
        session.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.front().toInt64() + 2));
    }

    // The description of what run raised; empty when it raised nothing.
    static std::string Raised(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const com::ComError& error) {
            return error.description().toStdString();
        }
        return {};
    }

    std::int64_t Count()
    {
        foxpro::FoxProSession reader(m_path, 15);
        Row count;
        reader.Query(QStringLiteral("SELECT COUNT(*) FROM t"), {})->Fetch(count);
        return count.front().toInt64();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(FoxProFullDiskTest, EveryStatementAfterTheFullDiskRaisesItAndNothingLandsAlone)
{
    foxpro::FoxProSession session(m_path, 15);
    FillsSoon(session);
    session.BeginTransaction();
    const std::unique_ptr<ProviderStatement> insert =
        session.PrepareWrite(QStringLiteral("INSERT INTO t (id, memo) VALUES (?, ?)"),
                             {DataTypeEnum::Integer, DataTypeEnum::LongVarChar}, QStringLiteral("t"),
                             {QStringLiteral("id"), QStringLiteral("memo")});
    const QString large(6000, QLatin1Char('m'));
    std::string first;
    for (int id = 1; id <= 10 && first.empty(); ++id)
        first = Raised([&] { insert->Execute({sys::Variant(id), sys::Variant(large)}); });
    ASSERT_EQ(first, kFull);
    // A small row would fit: it is refused all the same, with the cause, not committed alone.
    EXPECT_EQ(Raised([&] { session.Execute(QStringLiteral("INSERT INTO t (id, memo) VALUES (99, 'x')")); }), kFull);
    EXPECT_EQ(Raised([&] { insert->Execute({sys::Variant(98), sys::Variant(QStringLiteral("y"))}); }), kFull);
    EXPECT_EQ(Raised([&] { session.Commit(); }), kFull);
    session.Rollback();
    EXPECT_EQ(Count(), 0);
    // Once the transaction is ended the session writes again.
    EXPECT_EQ(Raised([&] { session.Execute(QStringLiteral("INSERT INTO t (id, memo) VALUES (97, 'z')")); }), "");
    EXPECT_EQ(Count(), 1);
}

TEST_F(FoxProFullDiskTest, ABatchOfChangedRowsTellsTheFullDiskNotItsSavepoint)
{
    const ConnectionPtr cn = OpenFoxPro(m_path);
    cn->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                 "INSERT INTO t (id, memo) SELECT i, 'short' FROM n"), nullptr,
                128);
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(CursorLocationEnum::UseClient);
    rs->SetLockType(LockTypeEnum::BatchOptimistic);
    rs->Open(QStringLiteral("SELECT id, memo FROM t"), cn);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        rs->Fields()[1].SetValue(QString(3000, QLatin1Char('l')));
        rs->Update();
    }
    FillsSoon(*cn->Session());
    EXPECT_EQ(Raised([&] { rs->UpdateBatch(); }), kFull);
    Row stored;
    cn->Session()->Query(QStringLiteral("SELECT COUNT(*) FROM t WHERE memo = 'short'"), {})->Fetch(stored);
    EXPECT_EQ(stored.front().toInt64(), 200);
}

}  // namespace
}  // namespace adodb::suite
