// The three FoxPro engines on real databases that the tests create: a container for the
// Visual FoxPro engines, a free-table folder for the free-table engine. The fake provider sits
// in front of the real one to show the statements that were sent.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/common/KeyValueRules.h"
#include "dataaccess/vfp/clsVfpAdo.h"
#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "platform/component/ClassRegistry.h"
#include "tests/dataaccess/DataAccessTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dwexado {
namespace {

using adodb::testing::FakeProvider;
using adodb::testing::ScopedProvider;
using Type = adodb::DataTypeEnum;

using testsupport::requiredErrorRaisedBy;

// Returns the field's value from each row in order, trimmed, because FoxPro C columns come back
// padded to their width. A set that is both BOF and EOF is empty and gives an empty list without a
// MoveFirst. Any other set is left at EOF.
QStringList column(const RecordsetPtr& rs, const QString& field)
{
    QStringList values;
    if (rs->IsBOF() && rs->IsEOF())
        return values;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        values << rs->Fields().Item(field).Value().toString().trimmed();
    return values;
}

// Runs once per engine class name. Each test gets a fresh temporary database with the same
// four-row codes table.
class FoxEngine : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        RegisterIDwexADO();
        ASSERT_TRUE(dir.isValid());
        // clsF26Ado is the one engine given a free-table folder; the other two get a .dbc
        // container.
        const bool freeTables = QLatin1String(GetParam()) == QLatin1String("clsF26Ado");
        if (freeTables) {
            source = dir.filePath("free");
            adodb::FoxProDatabase::CreateFreeTableFolder(source);
        } else {
            source = dir.filePath("link.dbc");
            adodb::FoxProDatabase::CreateContainer(source);
        }
        e = test::engine(QLatin1String(GetParam()));
        // The table is built through the engine's own connection, so these statements also pass
        // through the fake and are logged.
        const ConnectionPtr cn = e->OpenConnection(source, "");
        cn->Execute("CREATE TABLE codes (code_id C(16), ctype C(10), code C(10), cdesc C(40), n I, ok L, d D)");
        // Three STATE rows and one KIND row. O''Neil stores a name holding a quote, which later
        // tests use to check how the engines escape quotes.
        const char* rows[] = {
            "('1', 'STATE', 'WA', 'Washington', 1, .T., CTOD('01/31/2005'))",
            "('2', 'STATE', 'OR', 'Oregon', 2, .F., CTOD('02/01/2005'))",
            "('3', 'STATE', 'ON', 'O''Neil', 3, .F., CTOD('02/02/2005'))",
            "('4', 'KIND', 'A', 'Alpha', 4, .T., CTOD('02/03/2005'))",
        };
        for (const char* row : rows)
            cn->Execute(QStringLiteral("INSERT INTO codes (code_id, ctype, code, cdesc, n, ok, d) VALUES ") + row);
        e->CloseConnection(cn);
        // Clears the setup's open and its CREATE and INSERT statements, so that sent() and Opens()
        // in a test show only that test's own calls.
        fake->ClearLog();
    }

    // The source an engine's raised errors carry, e.g. "clsVfpAdo.IcDataAccess_SelectRecord".
    QString member(const char* name) const { return QLatin1String(GetParam()) + ".IcDataAccess_" + name; }
    QStringList sent() const { return fake->StatementTexts(); }

    QTemporaryDir dir;
    QString source;
    std::shared_ptr<IcDataAccess> e;
    // The fake sits in front of the real FoxProProvider. Statements still reach the database on
    // disk and are also recorded.
    std::shared_ptr<FakeProvider> fake = std::make_shared<FakeProvider>(std::make_shared<adodb::FoxProProvider>());
    // Installed in the FoxPro slot of the registry, which is where the engines' connections go.
    ScopedProvider scoped{fake, {adodb::ProviderRegistry::Backend::FoxPro}};
};

TEST_P(FoxEngine, ReadsBuildTheirTextsAndReturnDetachedSets)
{
    // sent().last() is the most recent statement, checked after each call below.
    RecordsetPtr rs = e->AllTableRecords(source, "", "codes", "code", true, true, "code", "ASC", true);
    EXPECT_EQ(sent().last(), "SELECT DISTINCT code FROM codes ORDER BY code ASC");
    EXPECT_EQ(column(rs, "code"), QStringList({"A", "ON", "OR", "WA"}));
    // The recordset comes back with no active connection: the engine has already closed the
    // connection it read on.
    EXPECT_EQ(rs->ActiveConnection(), nullptr);

    e->AllTableRecords(source, "", "codes", "code");
    EXPECT_EQ(sent().last(), "SELECT code FROM codes");

    rs = e->SelectRecord(source, "", "codes", "code", "ctype", "STATE", "<>");
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE ctype <> 'STATE'");
    EXPECT_EQ(column(rs, "code"), QStringList({"A"}));

    rs = e->SelectRecord(source, "", "codes", "cdesc", "cdesc", "O'Neil");
    EXPECT_EQ(sent().last(), "SELECT cdesc FROM codes WHERE cdesc = 'O''Neil'");
    EXPECT_EQ(column(rs, "cdesc"), QStringList({"O'Neil"}));

    // An Integer key is sent as text inside VAL(), so '2' is converted in the database.
    rs = e->SelectRecord(source, "", "codes", "code", "n", "2", "=", Type::Integer);
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE n = VAL('2')");
    EXPECT_EQ(column(rs, "code"), QStringList({"OR"}));

    // A Boolean key written as ".t." is normalised to the literal .T. Only WA and A have ok true,
    // and DESC gives WA first.
    rs = e->SelectRecord(source, "", "codes", "code", "ok", ".t.", "=", Type::Boolean, true, true, "code", "DESC");
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE ok = .T. ORDER BY code DESC");
    EXPECT_EQ(column(rs, "code"), QStringList({"WA", "A"}));

    // A DBDate key is wrapped in CTOD('...'). An empty order field adds no ORDER BY.
    rs = e->SelectRecord(source, "", "codes", "code", "d", "02/01/2005", "=", Type::DBDate, true, true, "");
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE d = CTOD('02/01/2005')");
    EXPECT_EQ(column(rs, "code"), QStringList({"OR"}));

    rs = e->SelectRecordWhere(source, "", "codes", "code", "n > 2", true, true, "code", "ASC");
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE n > 2 ORDER BY code ASC");
    EXPECT_EQ(column(rs, "code"), QStringList({"A", "ON"}));

    // The code type "state" is upper-cased to 'STATE', and the codes are ordered by description.
    rs = e->SelectCodes(source, "", "state");
    EXPECT_EQ(sent().last(), "SELECT code, cdesc FROM codes WHERE ctype = 'STATE' ORDER BY cdesc ASC");
    EXPECT_EQ(column(rs, "cdesc"), QStringList({"O'Neil", "Oregon", "Washington"}));

    rs = e->CustomSqlRs(source, "", "SELECT COUNT(*) AS cnt FROM codes");
    EXPECT_EQ(column(rs, "cnt"), QStringList({"4"}));
    // Ten read calls above made ten opens, one per call; no connection is reused between members.
    EXPECT_EQ(fake->Opens().size(), 10u);  // one connection per call
}

TEST_P(FoxEngine, ReadOnlyUnlessAskedOtherwise)
{
    const RecordsetPtr readOnly = e->SelectRecord(source, "", "codes", "*", "code_id", "1");
    EXPECT_EQ(readOnly->CursorLocation(), adodb::CursorLocationEnum::UseClient);
    EXPECT_EQ(readOnly->LockType(), adodb::LockTypeEnum::ReadOnly);
    readOnly->MoveFirst();
    // A set opened read-only by default refuses a field write with FeatureNotAvailable.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { readOnly->Fields().Item("cdesc").SetValue("x"); }),
              adodb::errors::FeatureNotAvailable);

    // The false after the key type asks for an editable set: batch-optimistic locking on a static
    // cursor.
    const RecordsetPtr editable = e->SelectRecord(source, "", "codes", "*", "code_id", "1", "=", Type::Char, false);
    EXPECT_EQ(editable->LockType(), adodb::LockTypeEnum::BatchOptimistic);
    EXPECT_EQ(editable->CursorType(), adodb::CursorTypeEnum::OpenStatic);
    editable->MoveFirst();
    editable->Fields().Item("cdesc").SetValue("Evergreen");
    // Update only records the change in the set. UpdateRecordSet is what sends it to the database,
    // as the re-read on the next lines shows.
    editable->Update();
    EXPECT_TRUE(e->UpdateRecordSet(source, "", editable));
    EXPECT_EQ(column(e->SelectRecord(source, "", "codes", "cdesc", "code_id", "1"), "cdesc"), QStringList({"Evergreen"}));
}

TEST_P(FoxEngine, UpdateRecordSetWritesAddsChangesAndDeletesInOneBatch)
{
    const RecordsetPtr rs = e->AllTableRecords(source, "", "codes", "*", false, true, "code_id");
    // With no pending change the call still succeeds; the loop below checks that no UPDATE, INSERT
    // or DELETE was sent.
    EXPECT_TRUE(e->UpdateRecordSet(source, "", rs));  // nothing pending: nothing written
    for (const QString& text : sent())
        EXPECT_FALSE(text.startsWith("UPDATE") || text.startsWith("INSERT") || text.startsWith("DELETE")) << text.toStdString();

    // Three kinds of pending change go into one set before a single UpdateRecordSet: row 1
    // changed, row 2 deleted, row 5 added.
    rs->MoveFirst();
    rs->Fields().Item("cdesc").SetValue("Changed");
    rs->Update();
    rs->MoveNext();
    rs->Delete();
    rs->AddNew();
    rs->Fields().Item("code_id").SetValue("5");
    rs->Fields().Item("ctype").SetValue("KIND");
    rs->Fields().Item("code").SetValue("B");
    rs->Fields().Item("cdesc").SetValue("Beta");
    rs->Update();
    EXPECT_TRUE(e->UpdateRecordSet(source, "", rs));

    // Rows 1, 3, 4 and 5 remain: row 2 is gone, row 5 is new, and row 1 holds the changed
    // description checked next.
    EXPECT_EQ(column(e->AllTableRecords(source, "", "codes", "code_id", true, true, "code_id"), "code_id"),
              QStringList({"1", "3", "4", "5"}));
    EXPECT_TRUE(e->RecordExistsWhere(source, "", "codes", "*", "cdesc = 'Changed'"));
}

TEST_P(FoxEngine, UpdateConflictIsRaisedUnderTheMembersSource)
{
    const RecordsetPtr mine = e->SelectRecord(source, "", "codes", "*", "code_id", "2", "=", Type::Char, false);
    // The delete goes through a separate call while mine still holds row 2, so the batch write
    // below cannot find its row.
    EXPECT_TRUE(e->DeleteRecord(source, "", "codes", "code_id", "2"));  // another writer removes the row
    mine->MoveFirst();
    mine->Fields().Item("cdesc").SetValue("Mine");
    mine->Update();
    // The conflict keeps its RowNotLocated number and standard text, but its source is the
    // engine's member rather than the provider.
    const com::ComError error = requiredErrorRaisedBy([&] { e->UpdateRecordSet(source, "", mine); });
    EXPECT_EQ(error.number(), adodb::errors::RowNotLocated);
    EXPECT_EQ(error.source(), member("UpdateRecordSet"));
    EXPECT_EQ(error.description(), com::errors::Text(com::errors::RowNotLocated));

    // A null recordset also raises, under the same member source.
    EXPECT_EQ(requiredErrorRaisedBy([&] { e->UpdateRecordSet(source, "", nullptr); }).source(), member("UpdateRecordSet"));
}

TEST_P(FoxEngine, DeletesAndExistenceTests)
{
    EXPECT_TRUE(e->RecordExists(source, "", "codes", "code", "cdesc", "O'Neil"));
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE cdesc = 'O''Neil'");
    // No row matches, so RecordExists answers false rather than raising.
    EXPECT_FALSE(e->RecordExists(source, "", "codes", "code", "code", "ZZ"));
    EXPECT_TRUE(e->RecordExists(source, "", "codes", "code", "ok", ".T.", Type::Boolean));
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE ok = .T.");
    EXPECT_TRUE(e->RecordExists(source, "", "codes", "code", "d", "01/31/2005", Type::DBDate));
    EXPECT_EQ(sent().last(), "SELECT code FROM codes WHERE d = CTOD('01/31/2005')");
    EXPECT_TRUE(e->RecordExistsWhere(source, "", "codes", "code", "n >= 4"));
    EXPECT_FALSE(e->RecordExistsWhere(source, "", "codes", "code", "n > 4"));

    EXPECT_TRUE(e->DeleteRecord(source, "", "codes", "cdesc", "O'Neil"));
    EXPECT_EQ(sent().last(), "DELETE FROM codes WHERE cdesc = 'O''Neil'");
    EXPECT_TRUE(e->DeleteRecord(source, "", "codes", "n", "4", Type::Integer));
    EXPECT_EQ(sent().last(), "DELETE FROM codes WHERE n = VAL('4')");
    // A delete that matches no row still reports success.
    EXPECT_TRUE(e->DeleteRecord(source, "", "codes", "code_id", "no such"));
    // A delete whose condition is missing fails at the database instead of emptying the table.
    EXPECT_EQ(requiredErrorRaisedBy([&] { e->DeleteRecordWhere(source, "", "codes", ""); }).source(), member("DeleteRecordWhere"));
    EXPECT_TRUE(e->DeleteRecordWhere(source, "", "codes", "ctype = 'NONE'"));
    EXPECT_EQ(sent().last(), "DELETE FROM codes WHERE ctype = 'NONE'");
    // Only rows 1 and 2 remain: O'Neil (row 3) and n = 4 (row 4) were deleted above, and the other
    // deletes matched nothing.
    EXPECT_EQ(column(e->AllTableRecords(source, "", "codes", "code_id", true, true, "code_id"), "code_id"),
              QStringList({"1", "2"}));
}

// In these cases Numeric, Currency and Date keys, and a Boolean key for DeleteRecord, are refused
// with InvalidArgument. Boolean and DBDate keys for RecordExists and SelectRecord are accepted in
// earlier tests.
TEST_P(FoxEngine, KeyTypesWithoutALiteralAreRefusedBeforeAnyStatement)
{
    struct Case {
        const char* member;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"DeleteRecord", [&] { e->DeleteRecord(source, "", "codes", "ok", ".T.", Type::Boolean); }},
        {"DeleteRecord", [&] { e->DeleteRecord(source, "", "codes", "n", "1", Type::Numeric); }},
        {"SelectRecord", [&] { e->SelectRecord(source, "", "codes", "*", "n", "1", "=", Type::Currency); }},
        {"RecordExists", [&] { e->RecordExists(source, "", "codes", "*", "n", "1", Type::Date); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Cleared before each call, so an empty sent() afterwards proves that call sent nothing.
        fake->ClearLog();
        const com::ComError error = requiredErrorRaisedBy(c.call);
        EXPECT_EQ(error.number(), com::errors::InvalidArgument);
        EXPECT_EQ(error.source(), member(c.member));
        EXPECT_EQ(error.description(), KeyValueRules::refusedDescription());
        EXPECT_TRUE(sent().isEmpty()) << sent().join('\n').toStdString();
    }
    // All four rows are still there, so none of the refused deletes reached the table.
    EXPECT_EQ(column(e->AllTableRecords(source, "", "codes", "code_id"), "code_id").size(), 4);
}

TEST_P(FoxEngine, FailuresCarryTheNumberTheSourceAndTheCleanedDescription)
{
    const QString prefix = QStringLiteral("[Microsoft][ODBC Visual FoxPro Driver]");
    // The injected failure carries the ODBC driver's bracketed prefix. Every member below must
    // raise the same Syntax number under its own source, with that prefix stripped from the
    // description.
    fake->FailStatement("codes", adodb::errors::Syntax, prefix + "Command contains unrecognized phrase/keyword.");
    struct Case {
        const char* member;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"AllTableRecords", [&] { e->AllTableRecords(source, "", "codes"); }},
        {"CustomSqlRs", [&] { e->CustomSqlRs(source, "", "SELECT * FROM codes"); }},
        {"SelectRecord", [&] { e->SelectRecord(source, "", "codes", "*", "code", "A"); }},
        {"SelectRecordWhere", [&] { e->SelectRecordWhere(source, "", "codes", "*", "1 = 1"); }},
        {"SelectCodes", [&] { e->SelectCodes(source, "", "x"); }},
        {"DeleteRecord", [&] { e->DeleteRecord(source, "", "codes", "code", "A"); }},
        {"DeleteRecordWhere", [&] { e->DeleteRecordWhere(source, "", "codes", "1 = 1"); }},
        {"RecordExists", [&] { e->RecordExists(source, "", "codes", "*", "code", "A"); }},
        {"RecordExistsWhere", [&] { e->RecordExistsWhere(source, "", "codes", "*", "1 = 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const com::ComError error = requiredErrorRaisedBy(c.call);
        EXPECT_EQ(error.number(), adodb::errors::Syntax);
        EXPECT_EQ(error.source(), member(c.member));
        EXPECT_EQ(error.description(), "Command contains unrecognized phrase/keyword.");
    }
}

TEST_P(FoxEngine, MultiRecordSetsStaysOnTheCallersConnection)
{
    const ConnectionPtr cn = e->OpenConnection(source, "");
    const RecordsetPtr rs = e->MultiRecordSets(cn, "SELECT code FROM codes WHERE code = 'WA'");
    // MultiRecordSets reads on the caller's connection with a server-side cursor, unlike the
    // detached client-side sets of the other read members.
    EXPECT_EQ(rs->ActiveConnection(), cn);
    EXPECT_EQ(rs->CursorLocation(), adodb::CursorLocationEnum::UseServer);
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields().Item("code").Value().toString().trimmed(), "WA");
    rs->Close();

    // A failing statement raises under the member's source but leaves the caller's connection
    // open.
    const com::ComError error = requiredErrorRaisedBy([&] { e->MultiRecordSets(cn, "SELECT * FROM nosuchtable"); });
    EXPECT_EQ(error.source(), member("MultiRecordSets"));
    EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Open);
    // Only the caller's own open is logged: MultiRecordSets opens no connection of its own.
    EXPECT_EQ(fake->Opens().size(), 1u);
    e->CloseConnection(cn);
}

TEST_P(FoxEngine, ADataSourceWhosePathHoldsASemicolonOrABraceIsThatSource)
{
    // Such a path would end its value in the connection string and start pairs of its own.
    const QString folder = dir.filePath("a;SourceType=DBF;b{c}");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The free-table engine gets a subfolder; the Visual FoxPro engines get a container under the
    // odd folder.
    const QString other =
        QLatin1String(GetParam()) == QLatin1String("clsF26Ado") ? folder + "/free" : folder + "/other.dbc";
    if (other.endsWith("free"))
        adodb::FoxProDatabase::CreateFreeTableFolder(other);
    else
        adodb::FoxProDatabase::CreateContainer(other);
    const ConnectionPtr cn = e->OpenConnection(other, "");
    cn->Execute("CREATE TABLE marks (mark C(10))");
    cn->Execute("INSERT INTO marks (mark) VALUES ('here')");
    e->CloseConnection(cn);
    // Reading back 'here' shows the engine read from the database under the full path, not from a
    // path cut at the ';' or the braces.
    const RecordsetPtr rs = e->AllTableRecords(other, "", "marks", "mark", true, false, "", "ASC", false);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields()["mark"].Value().toString().trimmed(), "here");
}

// Every TEST_P above runs once for each of the three FoxPro engines.
INSTANTIATE_TEST_SUITE_P(Engines, FoxEngine, ::testing::Values("clsVfpAdo", "clsVfp7Ado", "clsF26Ado"));

// An engine whose every close fails: the caller must still learn the failure that ended the
// member, and a failing close after success is the member's failure.
class FailingCloseEngine : public clsVfpAdo {
public:
    // The connection is closed before the throw, so nothing stays open, yet every close the engine
    // attempts reports failure.
    bool CloseConnection(const ConnectionPtr& cn) override
    {
        ++closes;
        cn->Close();
        throw com::ComError(3704, "test", "close failed");
    }
    int closes = 0;
};

TEST(FoxEngineFailurePath, FirstErrorReachesTheCallerWhenTheCloseFailsToo)
{
    RegisterIDwexADO();
    QTemporaryDir dir;
    const QString source = dir.filePath("x.dbc");
    adodb::FoxProDatabase::CreateContainer(source);
    FailingCloseEngine engine;
    IcDataAccess& e = engine;

    // The missing table's NoSuchTable still reaches the caller; the close error raised while
    // cleaning up does not replace it. closes == 1 shows the cleanup close was attempted once.
    const com::ComError first = requiredErrorRaisedBy([&] { e.AllTableRecords(source, "", "nosuchtable"); });
    EXPECT_EQ(first.number(), adodb::errors::NoSuchTable);
    EXPECT_EQ(first.source(), "clsVfpAdo.IcDataAccess_AllTableRecords");
    EXPECT_EQ(engine.closes, 1);

    // The close at the end of successful work fails: tried once more, then raised as the
    // member's failure.
    e.OpenConnection(source, "")->Execute("CREATE TABLE t (x I)");
    // Reset so that the count below covers only the RecordExistsWhere call.
    engine.closes = 0;
    const com::ComError closing = requiredErrorRaisedBy([&] { e.RecordExistsWhere(source, "", "t", "*", "x = 0"); });
    // The close's own number and description become the member's error, with the source rewritten
    // to the member.
    EXPECT_EQ(closing.number(), 3704);
    EXPECT_EQ(closing.description(), "close failed");
    EXPECT_EQ(closing.source(), "clsVfpAdo.IcDataAccess_RecordExistsWhere");
    EXPECT_EQ(engine.closes, 2);
}

}  // namespace
}  // namespace dwexado
