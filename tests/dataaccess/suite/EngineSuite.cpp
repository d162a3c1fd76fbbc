/*
 * Runs one set of gtest checks against each engine and database pairing supplied by the test
 * parameter, and a last plain test against an engine whose close always fails. SetUp wraps the
 * database's real provider in a recording FakeProvider and installs it for the database's slot, so
 * statements and opens reach the real database while being logged. It then rebuilds the four-row
 * codes table and clears the log. Each test then drives the engine and checks the logged SQL text
 * (Sent), the opens, and the error number, source and description. Limits() and Keys() describe
 * what differs per database, and tests skip or branch on them.
 */
#include "tests/dataaccess/suite/EngineSuite.h"

#include "dataaccess/IcStrBuild.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/ScopedConnection.h"
#include "dataaccess/common/KeyValueRules.h"
#include "dataaccess/common/StringArray.h"
#include "dataaccess/vfp/clsVfpAdo.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "tests/support/HostileValues.h"
#include "tests/support/RaisedError.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace dwexado::suite {

using Type = adodb::DataTypeEnum;
using testsupport::requiredErrorRaisedBy;

namespace {

// Driver text prepended to messages; Limits().dropsDriverPrefix tells whether the engine strips it
// from the description it raises.
const QString kDriverPrefix = QStringLiteral("[Microsoft][ODBC Visual FoxPro Driver]");
// An open failure number other than Unspecified, used where the engine must try the open only
// once.
constexpr std::int32_t kLoginFailure = -2147217843;  // 0x80040E4D

// Pairs a member name with a call to it, so one loop can compare each raised error's source with
// Member(member).
struct Call {
    const char* member;
    std::function<void()> run;
};

}  // namespace

// Gives the trimmed text of one field for every row, starting from the first; trimming removes the
// padding of fixed-width columns. It leaves the cursor at EOF, so a second read of the same set
// must move back first.
QStringList Column(const RecordsetPtr& rs, const QString& field)
{
    QStringList values;
    // A set with no rows yields an empty list without any move.
    if (rs->IsBOF() && rs->IsEOF())
        return values;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        values << rs->Fields().Item(field).Value().toString().trimmed();
    return values;
}

// Order matters: registration comes before engine creation, and the recorder must be installed
// before the engine opens anything.
void EngineSuite::SetUp()
{
    RegisterIDwexADO();
    m_database = GetParam().database();
    // The recorder passes work on to the real provider, so statements take effect on disk as well
    // as being logged.
    m_recorder = std::make_shared<adodb::testing::FakeProvider>(m_database->RealProvider());
    // Active for the database's slot until TearDown resets it.
    m_scoped = std::make_unique<adodb::testing::ScopedProvider>(
        m_recorder, std::vector<adodb::ProviderRegistry::Backend>{m_database->Slot()});
    e = test::engine(GetParam().engineClass);

    // codes: four rows of two code types, one description with a quote.
    const Dialect d = m_database->Types();
    // Clearing first gives every test the same four rows, whatever an earlier test wrote.
    m_database->Clear();
    // The dialect supplies each column type; d.text.arg(16) is a 16-wide text type, and primaryKey
    // is appended to code_id's type.
    QStringList statements = {
        QStringLiteral("CREATE TABLE codes (code_id %1%2, ctype %3, code %4, cdesc %5, n %6, ok %7, d %8)")
            .arg(d.text.arg(16), d.primaryKey, d.text.arg(10), d.text.arg(10), d.text.arg(40), d.integer, d.logical,
                 d.date)};
    // Row 3's description holds a doubled quote, so the SQL literal stores O'Neil; the tests
    // expect it read back as O'Neil.
    const struct {
        const char *id, *type, *code, *desc;
        int n;
        bool ok;
        QDate date;
    } rows[] = {{"1", "STATE", "WA", "Washington", 1, true, QDate(2005, 1, 31)},
                {"2", "STATE", "OR", "Oregon", 2, false, QDate(2005, 2, 1)},
                {"3", "STATE", "ON", "O''Neil", 3, false, QDate(2005, 2, 2)},
                {"4", "KIND", "A", "Alpha", 4, true, QDate(2005, 2, 3)}};
    for (const auto& r : rows)
        statements << QStringLiteral("INSERT INTO codes (code_id, ctype, code, cdesc, n, ok, d) "
                                     "VALUES ('%1', '%2', '%3', '%4', %5, %6, %7)")
                          .arg(QLatin1String(r.id), QLatin1String(r.type), QLatin1String(r.code), QLatin1String(r.desc))
                          .arg(r.n)
                          .arg(r.ok ? d.trueValue : d.falseValue, d.dateValue(r.date));
    Run(statements);
    // The setup's own open and inserts are dropped from the log, so Sent, Writes and Opens count
    // only what the test does.
    m_recorder->ClearLog();
}

// Releases in reverse of creation: the engine first, then the provider it opened through, and the
// database last.
void EngineSuite::TearDown()
{
    e.reset();
    m_scoped.reset();
    m_recorder.reset();
    m_database.reset();
}

// Builds the error source expected from a member; for engine class clsVfpAdo and name
// AllTableRecords it gives clsVfpAdo.IcDataAccess_AllTableRecords.
QString EngineSuite::Member(const char* name) const
{
    return GetParam().engineClass + QStringLiteral(".IcDataAccess_") + QLatin1String(name);
}

// Keeps the sent statements that begin with UPDATE, INSERT or DELETE. The match is by
// case-sensitive prefix.
QStringList EngineSuite::Writes() const
{
    QStringList writes;
    for (const QString& text : Sent())
        if (text.startsWith(QLatin1String("UPDATE")) || text.startsWith(QLatin1String("INSERT"))
            || text.startsWith(QLatin1String("DELETE")))
            writes << text;
    return writes;
}

// Sends each statement in order on one engine-opened connection, then closes it; the traffic is
// logged like any other.
void EngineSuite::Run(const QStringList& statements)
{
    const ConnectionPtr cn = e->OpenConnection(Source(), Catalog());
    for (const QString& sql : statements)
        cn->Execute(sql, nullptr, 128);
    e->CloseConnection(cn);
}

// Reads code_id through a fresh engine call ordered by code_id, so it shows what is on disk, not
// what any set holds in memory.
QStringList EngineSuite::CodesOnDisk()
{
    return Column(e->AllTableRecords(Source(), Catalog(), QStringLiteral("codes"), QStringLiteral("code_id"), true,
                                     true, QStringLiteral("code_id")),
                  QStringLiteral("code_id"));
}

TEST_P(EngineSuite, ReadsBuildTheirTextsAndReturnDetachedSets)
{
    const QString src = Source(), cat = Catalog();
    // DISTINCT and ORDER BY code ASC appear in the sent text; the expected codes are the four
    // distinct ones in that order.
    RecordsetPtr rs = e->AllTableRecords(src, cat, "codes", "code", true, true, "code", "ASC", true);
    EXPECT_EQ(Sent().last(), "SELECT DISTINCT code FROM codes ORDER BY code ASC");
    EXPECT_EQ(Column(rs, "code"), QStringList({"A", "ON", "OR", "WA"}));
    // The set is detached and client-side, so it stays readable after the engine closes the
    // connection it used.
    EXPECT_EQ(rs->ActiveConnection(), nullptr);
    EXPECT_EQ(rs->CursorLocation(), adodb::CursorLocationEnum::UseClient);

    rs = e->AllTableRecords(src, cat, "codes", "code", true, true, "code", "DESC");
    EXPECT_EQ(Column(rs, "code"), QStringList({"WA", "OR", "ON", "A"}));

    // With only table and field given, neither DISTINCT nor ORDER BY is written.
    e->AllTableRecords(src, cat, "codes", "code");
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes");

    // The operator argument replaces the default "=".
    rs = e->SelectRecord(src, cat, "codes", "code", "ctype", "STATE", "<>");
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE ctype <> 'STATE'");
    EXPECT_EQ(Column(rs, "code"), QStringList({"A"}));

    // The quote in the key is doubled in the literal. The CODE_ID lookup below expects the field
    // found despite its different letter case.
    rs = e->SelectRecord(src, cat, "codes", "*", "cdesc", "O'Neil");
    EXPECT_EQ(Sent().last(), "SELECT * FROM codes WHERE cdesc = 'O''Neil'");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(Column(rs, "CODE_ID"), QStringList({"3"}));

    // Integer keys are written through the engine's own integer template, so the expected text is
    // built from Keys().
    rs = e->SelectRecord(src, cat, "codes", "code", "n", "2", "=", Type::Integer);
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE n = " + Keys().integer.arg("2"));
    EXPECT_EQ(Column(rs, "code"), QStringList({"OR"}));

    // Lower-case ".t." as a Boolean key becomes the engine's true literal.
    rs = e->SelectRecord(src, cat, "codes", "code", "ok", ".t.", "=", Type::Boolean, true, true, "code", "DESC");
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE ok = " + Keys().logicalTrue + " ORDER BY code DESC");
    EXPECT_EQ(Column(rs, "code"), QStringList({"WA", "A"}));

    // Counts the engine calls made here: seven AllTableRecords and SelectRecord calls before,
    // three after, so 10, or 11 when the date step runs.
    int calls = 10;
    if (Limits().dateKeys) {
        // An empty order field leaves out ORDER BY even though ordering is asked for.
        rs = e->SelectRecord(src, cat, "codes", "code", "d", "02/01/2005", "=", Type::DBDate, true, true, "");
        EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE d = " + Keys().date.arg("02/01/2005"));
        EXPECT_EQ(Column(rs, "code"), QStringList({"OR"}));
        ++calls;
    }

    rs = e->SelectRecordWhere(src, cat, "codes", "code", "n > 2", true, true, "code", "ASC");
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE n > 2 ORDER BY code ASC");
    EXPECT_EQ(Column(rs, "code"), QStringList({"A", "ON"}));

    // The code type "state" is written upper case as 'STATE', and the rows come back ordered by
    // description.
    rs = e->SelectCodes(src, cat, "state");
    EXPECT_EQ(Sent().last(), "SELECT code, cdesc FROM codes WHERE ctype = 'STATE' ORDER BY cdesc ASC");
    EXPECT_EQ(Column(rs, "cdesc"), QStringList({"O'Neil", "Oregon", "Washington"}));

    rs = e->CustomSqlRs(src, cat, "SELECT COUNT(*) AS cnt FROM codes");
    EXPECT_EQ(Column(rs, "cnt"), QStringList({"4"}));
    // Each call opens a connection of its own, so opens equal calls.
    EXPECT_EQ(m_recorder->Opens().size(), std::size_t(calls));  // a connection of its own for each call
}

TEST_P(EngineSuite, ReadOnlyUnlessAskedOtherwise)
{
    const RecordsetPtr readOnly = e->SelectRecord(Source(), Catalog(), "codes", "*", "code_id", "1");
    EXPECT_EQ(readOnly->CursorLocation(), adodb::CursorLocationEnum::UseClient);
    EXPECT_EQ(readOnly->LockType(), adodb::LockTypeEnum::ReadOnly);
    readOnly->MoveFirst();
    // Writing to a read-only set raises FeatureNotAvailable.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { readOnly->Fields().Item("cdesc").SetValue("x"); }),
              adodb::errors::FeatureNotAvailable);

    // The false after the type asks for an editable set: batch optimistic and static, yet still
    // detached, so changes wait for UpdateRecordSet.
    const RecordsetPtr editable =
        e->SelectRecord(Source(), Catalog(), "codes", "*", "code_id", "1", "=", Type::Char, false);
    EXPECT_EQ(editable->LockType(), adodb::LockTypeEnum::BatchOptimistic);
    EXPECT_EQ(editable->CursorType(), adodb::CursorTypeEnum::OpenStatic);
    EXPECT_EQ(editable->ActiveConnection(), nullptr);
    // The skip comes after the lock checks, so read-only databases still check the set's
    // properties.
    if (!Limits().writes)
        GTEST_SKIP() << "the database is read only";
    editable->MoveFirst();
    editable->Fields().Item("cdesc").SetValue("Evergreen");
    // Update only stores the change in the set; UpdateRecordSet sends it to the database.
    editable->Update();
    EXPECT_TRUE(e->UpdateRecordSet(Source(), Catalog(), editable));
    EXPECT_EQ(Column(e->SelectRecord(Source(), Catalog(), "codes", "cdesc", "code_id", "1"), "cdesc"),
              QStringList({"Evergreen"}));
}

TEST_P(EngineSuite, UpdateRecordSetWritesChangesAddsAndDeletesInOneBatch)
{
    if (!Limits().writes)
        GTEST_SKIP() << "the database is read only";
    const RecordsetPtr rs = e->AllTableRecords(Source(), Catalog(), "codes", "*", false, true, "code_id");
    // The log is cleared after the read, so Writes sees only what UpdateRecordSet sends.
    m_recorder->ClearLog();
    EXPECT_TRUE(e->UpdateRecordSet(Source(), Catalog(), rs));  // nothing pending: nothing written
    EXPECT_EQ(Writes(), QStringList());

    rs->MoveFirst();
    rs->Fields().Item("cdesc").SetValue("Changed");
    rs->Update();
    rs->MoveNext();
    // Rows are ordered by code_id, so this deletes row 2; the disk should then hold 1, 3, 4 and
    // the new 5.
    rs->Delete();
    rs->AddNew();
    rs->Fields().Item("code_id").SetValue("5");
    rs->Fields().Item("ctype").SetValue("KIND");
    rs->Fields().Item("code").SetValue("B");
    rs->Fields().Item("cdesc").SetValue("a\\'b");  // a backslash and a quote travel as data
    rs->Update();
    // Clearing here leaves only the batch's transaction and open in the log.
    m_recorder->ClearLog();
    EXPECT_TRUE(e->UpdateRecordSet(Source(), Catalog(), rs));
    // Change, delete and insert all go out in one transaction on one connection.
    EXPECT_EQ(m_recorder->TransactionLog(), QStringList({"BEGIN", "COMMIT"}));
    EXPECT_EQ(m_recorder->Opens().size(), 1u);

    EXPECT_EQ(CodesOnDisk(), QStringList({"1", "3", "4", "5"}));
    EXPECT_TRUE(e->RecordExistsWhere(Source(), Catalog(), "codes", "*", "cdesc = 'Changed'"));
    EXPECT_EQ(Column(e->SelectRecord(Source(), Catalog(), "codes", "cdesc", "code_id", "5"), "cdesc"),
              QStringList({"a\\'b"}));
}

TEST_P(EngineSuite, ConflictsAreRaisedUnderTheMembersSourceAndWriteNothing)
{
    if (!Limits().writes)
        GTEST_SKIP() << "the database is read only";
    // Reads rows 1, 2 and 3 editable, ordered by code_id, then changes rows 1 and 2.
    const RecordsetPtr mine =
        e->SelectRecord(Source(), Catalog(), "codes", "*", "ctype", "STATE", "=", Type::Char, false, true, "code_id");
    mine->MoveFirst();
    mine->Fields().Item("cdesc").SetValue("mine");
    mine->Update();
    mine->MoveNext();
    mine->Fields().Item("cdesc").SetValue("mine too");
    mine->Update();

    // Another writer changes the first row after it was read.
    const RecordsetPtr other =
        e->SelectRecord(Source(), Catalog(), "codes", "*", "code_id", "1", "=", Type::Char, false);
    other->MoveFirst();
    other->Fields().Item("cdesc").SetValue("theirs");
    other->Update();
    // Row 1 now holds "theirs" on disk, no longer the value mine read.
    EXPECT_TRUE(e->UpdateRecordSet(Source(), Catalog(), other));

    // The error carries the member as its source and the standard description for RowNotLocated.
    com::ComError error = requiredErrorRaisedBy([&] { e->UpdateRecordSet(Source(), Catalog(), mine); });
    EXPECT_EQ(error.number(), adodb::errors::RowNotLocated);
    EXPECT_EQ(error.source(), Member("UpdateRecordSet"));
    EXPECT_EQ(error.description(), com::errors::Text(com::errors::RowNotLocated));
    // Row 2 still reads Oregon although mine changed it, because the batch failed as a whole.
    EXPECT_EQ(Column(e->SelectRecord(Source(), Catalog(), "codes", "cdesc", "ctype", "STATE", "=", Type::Char, true,
                                     true, "code_id"),
                     "cdesc"),
              QStringList({"theirs", "Oregon", "O'Neil"}))
        << "all or nothing: the second row's change is not written either";

    // Another writer removes the row.
    const RecordsetPtr gone =
        e->SelectRecord(Source(), Catalog(), "codes", "*", "code_id", "2", "=", Type::Char, false);
    // The row gone read is removed before gone's change is sent, so the update finds no row.
    EXPECT_TRUE(e->DeleteRecord(Source(), Catalog(), "codes", "code_id", "2"));
    gone->MoveFirst();
    gone->Fields().Item("cdesc").SetValue("Mine");
    gone->Update();
    error = requiredErrorRaisedBy([&] { e->UpdateRecordSet(Source(), Catalog(), gone); });
    EXPECT_EQ(error.number(), adodb::errors::RowNotLocated);
    EXPECT_EQ(error.source(), Member("UpdateRecordSet"));

    // A null set is also raised under the member's source.
    EXPECT_EQ(requiredErrorRaisedBy([&] { e->UpdateRecordSet(Source(), Catalog(), nullptr); }).source(),
              Member("UpdateRecordSet"));
}

TEST_P(EngineSuite, ExistenceTestsAndDeletesByKeyAndCondition)
{
    const QString src = Source(), cat = Catalog();
    EXPECT_TRUE(e->RecordExists(src, cat, "codes", "code", "cdesc", "O'Neil"));
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE cdesc = 'O''Neil'");
    // A trailing quote is part of the value, so nothing matches.
    EXPECT_FALSE(e->RecordExists(src, cat, "codes", "code", "cdesc", "O'Neil'"));
    EXPECT_FALSE(e->RecordExists(src, cat, "codes", "code", "code", "ZZ"));
    // The whole text is one literal compared with code_id, so it matches no row and reads no
    // others.
    EXPECT_FALSE(e->RecordExists(src, cat, "codes", "code", "code_id", "2' OR '1'='1"));
    // Upper-case ".T." is written as the same true literal as ".t.".
    EXPECT_TRUE(e->RecordExists(src, cat, "codes", "code", "ok", ".T.", Type::Boolean));
    EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE ok = " + Keys().logicalTrue);
    if (Limits().dateKeys) {
        EXPECT_TRUE(e->RecordExists(src, cat, "codes", "code", "d", "01/31/2005", Type::DBDate));
        EXPECT_EQ(Sent().last(), "SELECT code FROM codes WHERE d = " + Keys().date.arg("01/31/2005"));
    }
    // n runs 1 to 4, so n >= 4 finds Alpha and n > 4 finds nothing.
    EXPECT_TRUE(e->RecordExistsWhere(src, cat, "codes", "code", "n >= 4"));
    EXPECT_FALSE(e->RecordExistsWhere(src, cat, "codes", "code", "n > 4"));

    if (!Limits().writes)
        GTEST_SKIP() << "the database is read only";
    // Removes row 3; the n = 4 delete below removes row 4, leaving rows 1 and 2.
    EXPECT_TRUE(e->DeleteRecord(src, cat, "codes", "cdesc", "O'Neil"));
    EXPECT_EQ(Sent().last(), "DELETE FROM codes WHERE cdesc = 'O''Neil'");
    EXPECT_TRUE(e->DeleteRecord(src, cat, "codes", "n", "4", Type::Integer));
    EXPECT_EQ(Sent().last(), "DELETE FROM codes WHERE n = " + Keys().integer.arg("4"));
    EXPECT_TRUE(e->DeleteRecord(src, cat, "codes", "code_id", "no such")) << "a delete of no row still succeeds";
    // A delete whose condition is missing fails at the database instead of emptying the table.
    EXPECT_EQ(requiredErrorRaisedBy([&] { e->DeleteRecordWhere(src, cat, "codes", ""); }).source(),
              Member("DeleteRecordWhere"));
    // Matches no row and succeeds, so rows 1 and 2 remain; the STATE delete then empties the
    // table.
    EXPECT_TRUE(e->DeleteRecordWhere(src, cat, "codes", "ctype = 'NONE'"));
    EXPECT_EQ(Sent().last(), "DELETE FROM codes WHERE ctype = 'NONE'");
    EXPECT_EQ(CodesOnDisk(), QStringList({"1", "2"}));
    EXPECT_TRUE(e->DeleteRecordWhere(src, cat, "codes", "ctype = 'STATE'"));
    EXPECT_EQ(CodesOnDisk(), QStringList());
}

// Keys().refused lists, per member, key values the engine has no literal for. Each must raise
// InvalidArgument before any statement goes out.
TEST_P(EngineSuite, KeysWithoutALiteralAreRefusedBeforeAnyStatement)
{
    if (Keys().refused.empty())
        GTEST_SKIP() << "the engine writes every key it is given as a literal";
    for (const RefusedKey& key : Keys().refused) {
        SCOPED_TRACE(std::string(key.member) + " " + key.value);
        // Cleared per key, so the empty Sent check covers this key alone.
        m_recorder->ClearLog();
        const QString member = QLatin1String(key.member), value = QLatin1String(key.value);
        const com::ComError error = requiredErrorRaisedBy([&] {
            // Any member name other than DeleteRecord or SelectRecord is sent to RecordExists.
            if (member == QLatin1String("DeleteRecord"))
                e->DeleteRecord(Source(), Catalog(), "codes", "n", value, key.type);
            else if (member == QLatin1String("SelectRecord"))
                e->SelectRecord(Source(), Catalog(), "codes", "*", "n", value, "=", key.type);
            else
                e->RecordExists(Source(), Catalog(), "codes", "*", "n", value, key.type);
        });
        EXPECT_EQ(error.number(), com::errors::InvalidArgument);
        EXPECT_EQ(error.source(), Member(key.member));
        EXPECT_EQ(error.description(), KeyValueRules::refusedDescription());
        EXPECT_EQ(Sent(), QStringList());
    }
    // No refused key deleted anything: all four rows remain.
    EXPECT_EQ(CodesOnDisk().size(), 4);
}

TEST_P(EngineSuite, FailuresCarryTheNumberTheSourceAndTheDescription)
{
    const QString said = kDriverPrefix + "Command contains unrecognized phrase/keyword.";
    // Every call below sends a statement naming codes; SelectCodes' default table is codes, as the
    // earlier test shows.
    m_recorder->FailStatement("codes", adodb::errors::Syntax, said);
    const QString src = Source(), cat = Catalog();
    const std::vector<Call> calls = {
        {"AllTableRecords", [&] { e->AllTableRecords(src, cat, "codes"); }},
        {"CustomSqlRs", [&] { e->CustomSqlRs(src, cat, "SELECT * FROM codes"); }},
        {"SelectRecord", [&] { e->SelectRecord(src, cat, "codes", "*", "code", "A"); }},
        {"SelectRecordWhere", [&] { e->SelectRecordWhere(src, cat, "codes", "*", "1 = 1"); }},
        {"SelectCodes", [&] { e->SelectCodes(src, cat, "x"); }},
        {"DeleteRecord", [&] { e->DeleteRecord(src, cat, "codes", "code", "A"); }},
        {"DeleteRecordWhere", [&] { e->DeleteRecordWhere(src, cat, "codes", "1 = 1"); }},
        {"RecordExists", [&] { e->RecordExists(src, cat, "codes", "*", "code", "A"); }},
        {"RecordExistsWhere", [&] { e->RecordExistsWhere(src, cat, "codes", "*", "1 = 1"); }},
    };
    // The expected text depends on whether this engine strips the driver prefix.
    const QString expected = Limits().dropsDriverPrefix ? "Command contains unrecognized phrase/keyword." : said;
    for (const Call& c : calls) {
        SCOPED_TRACE(c.member);
        const com::ComError error = requiredErrorRaisedBy(c.run);
        EXPECT_EQ(error.number(), adodb::errors::Syntax);
        EXPECT_EQ(error.source(), Member(c.member));
        EXPECT_EQ(error.description(), expected);
    }
}

TEST_P(EngineSuite, FailedOpenIsTriedAsTheEngineTriesAndRaisedUnderTheCallersMember)
{
    const int attempts = Limits().openAttempts;
    // The busy text carries the prefix before and after; where prefixes are dropped, both go,
    // leaving "File is in use." followed by the engine's open-failure tail.
    const QString busy = kDriverPrefix + "File is in use." + kDriverPrefix;
    const QString busyRaised = (Limits().dropsDriverPrefix ? "File is in use." : busy) + Limits().openFailureTail;

    // E_FAIL: tried as often as the engine tries, then raised; success on the last try is success.
    m_recorder->FailOpen(adodb::errors::Unspecified, busy, -1);
    const com::ComError open = requiredErrorRaisedBy([&] { e->OpenConnection(Source(), Catalog()); });
    EXPECT_EQ(m_recorder->Opens().size(), std::size_t(attempts));
    EXPECT_EQ(open.number(), adodb::errors::Unspecified);
    EXPECT_EQ(open.source(), Member("OpenConnection"));
    EXPECT_EQ(open.description(), busyRaised);
    m_recorder->ClearLog();
    // The first attempts-1 opens fail and the last succeeds; with three attempts, two fail and the
    // third opens, for three opens in all.
    m_recorder->FailOpen(adodb::errors::Unspecified, busy, attempts - 1);
    // With one attempt there would be no failed try before the success.
    if (attempts > 1) {
        // The open succeeds, and CloseConnection answers False for a successful close.
        EXPECT_FALSE(e->CloseConnection(e->OpenConnection(Source(), Catalog())));
        EXPECT_EQ(m_recorder->Opens().size(), std::size_t(attempts));
    }

    // Another number: tried once, raised under the member that opened, no statement sent. Only
    // the prefix in its own letter case is removed.
    m_recorder->ClearLog();
    const QString login = "[microsoft][odbc visual foxpro driver]Login failed.";
    m_recorder->FailOpen(kLoginFailure, login, 1);
    const com::ComError select =
        requiredErrorRaisedBy([&] { e->SelectRecord(Source(), Catalog(), "codes", "*", "code_id", "1"); });
    // One try, raised under SelectRecord rather than OpenConnection, and no statement follows the
    // failed open.
    EXPECT_EQ(m_recorder->Opens().size(), 1u);
    EXPECT_EQ(select.number(), kLoginFailure);
    EXPECT_EQ(select.source(), Member("SelectRecord"));
    // The lower-case prefix stays, so the description is the driver text plus the tail whatever
    // the engine's prefix setting.
    EXPECT_EQ(select.description(), login + Limits().openFailureTail);
    EXPECT_EQ(Sent(), QStringList());
}

TEST_P(EngineSuite, UnreachableDatabaseRaisesItsOwnErrorOnceUnderEachMembersSource)
{
    const auto [source, catalog, says] = m_database->Unreachable();
    // Structured bindings cannot be captured by a C++17 lambda, so each is captured through a
    // named reference.
    const com::ComError open =
        requiredErrorRaisedBy([&, &source = source, &catalog = catalog] { e->OpenConnection(source, catalog); });
    EXPECT_NE(open.number(), 0);
    EXPECT_EQ(open.source(), Member("OpenConnection"));
    EXPECT_FALSE(open.description().isEmpty());
    EXPECT_TRUE(open.description().contains(says)) << open.description().toStdString();
    // Only Unspecified is retried; with any other number the engine opens once.
    const std::size_t tries = open.number() == adodb::errors::Unspecified ? Limits().openAttempts : 1;
    EXPECT_EQ(m_recorder->Opens().size(), tries);

    m_recorder->ClearLog();
    const com::ComError read = requiredErrorRaisedBy(
        [&, &source = source, &catalog = catalog] { e->CustomSqlRs(source, catalog, "SELECT 1"); });
    // A read on the same source raises the open's own number and text, only its source changes.
    EXPECT_EQ(read.number(), open.number());
    EXPECT_EQ(read.source(), Member("CustomSqlRs"));
    EXPECT_EQ(read.description(), open.description());
    EXPECT_EQ(m_recorder->Opens().size(), tries);
    EXPECT_EQ(Sent(), QStringList());
}

TEST_P(EngineSuite, MultiRecordSetsAndCloseStayWithTheCallersConnection)
{
    // MultiRecordSets works on the caller's connection: the set stays attached to it and uses a
    // server cursor.
    const ConnectionPtr cn = e->OpenConnection(Source(), Catalog());
    const RecordsetPtr rs = e->MultiRecordSets(cn, "SELECT code FROM codes WHERE code = 'WA'");
    EXPECT_EQ(rs->ActiveConnection(), cn);
    EXPECT_EQ(rs->CursorLocation(), adodb::CursorLocationEnum::UseServer);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields().Item("code").Value().toString().trimmed(), "WA");
    // Closed before the next call reuses the connection.
    rs->Close();

    const com::ComError error = requiredErrorRaisedBy([&] { e->MultiRecordSets(cn, "SELECT * FROM nosuchtable"); });
    EXPECT_EQ(error.source(), Member("MultiRecordSets"));
    EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Open) << "the caller's connection stays open";
    // The failed query neither closed the connection nor opened one of its own.
    EXPECT_EQ(m_recorder->Opens().size(), 1u);

    // A successful close answers False; the close of a closed connection raises.
    EXPECT_FALSE(e->CloseConnection(cn));
    EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Closed);
    // A second close of the same connection raises ObjectClosed under CloseConnection.
    const com::ComError closed = requiredErrorRaisedBy([&] { e->CloseConnection(cn); });
    EXPECT_EQ(closed.number(), adodb::errors::ObjectClosed);
    EXPECT_EQ(closed.source(), Member("CloseConnection"));
}

TEST_P(EngineSuite, ScopedConnectionClosesOnEveryPathUnlessReleased)
{
    ConnectionPtr seen;
    {
        // Opens on construction and closes when the scope ends.
        ScopedConnection cn(*e, Source(), Catalog());
        seen = cn.get();
        EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Open);
    }
    EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Closed);

    // Work that fails: the work's error reaches the caller and the connection is closed.
    const com::ComError error = requiredErrorRaisedBy([&] {
        ScopedConnection cn(*e, Source(), Catalog());
        seen = cn.get();
        // The thrown error passes through the close at scope exit and reaches the caller
        // unchanged.
        throw com::ComError(adodb::errors::NoSuchTable, "test", "no such table");
    });
    EXPECT_EQ(error.number(), adodb::errors::NoSuchTable);
    EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Closed);

    {
        ScopedConnection cn(*e, Source(), Catalog());
        // Release hands the open connection over: the scope end leaves it open and the caller must
        // close it.
        seen = cn.Release();
    }
    EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Open);
    e->CloseConnection(seen);

    // A failed open raises the engine's open error; there is nothing to close.
    m_recorder->FailOpen(kLoginFailure, "Not a database.", 1);
    const com::ComError opening = requiredErrorRaisedBy([&] { ScopedConnection cn(*e, Source(), Catalog()); });
    EXPECT_EQ(opening.number(), kLoginFailure);
    EXPECT_EQ(opening.source(), Member("OpenConnection"));
}

TEST_P(EngineSuite, ADataSourceWhosePathHoldsASemicolonOrABraceIsThatSource)
{
    if (!Limits().pathDataSource)
        GTEST_SKIP() << "the data source is a name, not a path";
    // Such a path would end its value in the connection string and start pairs of its own.
    QTemporaryDir dir;
    // The folder name holds a semicolon, a pair that looks like a key and value, and braces.
    const QString folder = dir.filePath("a;SourceType=DBF;b{c}");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A second data source inside that folder; reading back "here" shows the whole path was used
    // as one source.
    const QString other = m_database->MakeSourceIn(folder);
    const ConnectionPtr cn = e->OpenConnection(other, "");
    cn->Execute("CREATE TABLE marks (mark C(10))");
    cn->Execute("INSERT INTO marks (mark) VALUES ('here')");
    e->CloseConnection(cn);
    EXPECT_EQ(Column(e->AllTableRecords(other, "", "marks", "mark", true, false, "", "ASC", false), "mark"),
              QStringList({"here"}));
    // The original source still holds its four rows, so the odd path touched only its own source.
    EXPECT_EQ(
        Column(e->AllTableRecords(Source(), Catalog(), "codes", "code_id", true, true, "code_id"), "code_id").size(),
        4);
}

// Each hostile value is written as an editor writes it (a record set, its values bound), then
// found by key, by a built condition, by a built statement, in built lists, by code type and by
// a record-set filter, and deleted by key: every time exactly its own row, and nothing else in
// the database changes.
TEST_P(EngineSuite, HostileValuesAreStoredFoundAndDeletedAsData)
{
    using testsupport::HostileValues;
    if (!Limits().writes)
        GTEST_SKIP() << "the database is read only";
    const Dialect d = m_database->Types();
    // A table for the hostile values and a canary table holding one row, C1, which any statement
    // spilling outside hostile could change.
    Run({QStringLiteral("CREATE TABLE hostile (k %1%2, v %3)").arg(d.text.arg(3), d.primaryKey, d.text.arg(30)),
         QStringLiteral("CREATE TABLE canary (k %1)").arg(d.text.arg(3)),
         QStringLiteral("INSERT INTO canary (k) VALUES ('C1')")});
    const auto builder = test::create<IcStrBuild>(GetParam().builderClass);
    const QString src = Source(), cat = Catalog(), table = "hostile", v = "v";
    // Keys are K with two digits: i = 7 gives "K07", which fits the 3-wide k column.
    const auto key = [](std::size_t i) { return QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')); };
    const auto holdsNul = [](const QString& value) { return value.contains(QChar(u'\0')); };
    // Values holding a NUL are expected to travel in statements, or be read back whole, only where
    // Limits() says so.
    const auto inStatements = [&](const QString& value) { return Limits().statementsTakeNul || !holdsNul(value); };
    const auto readsWhole = [&](const QString& value) { return Limits().readsNulWhole || !holdsNul(value); };
    const auto allRows = [&] { return e->AllTableRecords(src, cat, table, "*", true, true, "k"); };
    // The keys a statement built around a value finds; a statement the database refuses finds
    // nothing, and its refusal must be the one expected for a NUL.
    const auto found = [&](const QString& value, const std::function<RecordsetPtr()>& read) {
        try {
            return Column(read(), "k");
        } catch (const com::ComError& error) {
            // A refusal is allowed only for a value not expected in statements; the marker then
            // matches the expected list.
            EXPECT_FALSE(inStatements(value)) << error.description().toStdString();
            return QStringList{"<refused>"};
        }
    };

    // The hostile table is freshly made and empty, so this gives an editable, empty set with its
    // columns to add rows to.
    const RecordsetPtr rows = e->SelectRecord(src, cat, table, "*", "k", "zz", "=", Type::Char, false);
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        rows->AddNew();
        rows->Fields().Item("k").SetValue(key(i));
        rows->Fields().Item(v).SetValue(HostileValues()[i].value);
        rows->Update();
    }
    // All rows go out in one batch, the values bound rather than written into SQL text.
    ASSERT_TRUE(e->UpdateRecordSet(src, cat, rows));

    // Stored whole: read back, every value is itself, the NUL and what follows it included.
    const RecordsetPtr all = allRows();
    ASSERT_EQ(Column(all, "k").size(), HostileValues().size());
    std::size_t row = 0;
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext(), ++row) {
        QString stored = all->Fields().Item(v).Value().toString();
        while (stored.endsWith(u' '))
            stored.chop(1);  // the padding of a fixed-width column
        // Values with a NUL are compared only where the database reads them whole.
        if (readsWhole(HostileValues()[row].value)) {
            EXPECT_EQ(stored.toStdString(), HostileValues()[row].value.toStdString()) << HostileValues()[row].name;
        }
    }

    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        const QString& value = HostileValues()[i].value;
        SCOPED_TRACE(HostileValues()[i].name);
        const QStringList itself = inStatements(value) ? QStringList{key(i)} : QStringList{"<refused>"};
        // The same value is searched three ways: by key, by a condition the builder makes, and by
        // a whole statement the builder makes.
        EXPECT_EQ(found(value, [&] { return e->SelectRecord(src, cat, table, "k", v, value); }), itself);
        EXPECT_EQ(found(value,
                        [&] {
                            return e->SelectRecordWhere(src, cat, table, "k",
                                                        builder->BuildSqlFieldAndValue(QString(), v, value), true,
                                                        false, QString(), "ASC", false);
                        }),
                  itself);
        EXPECT_EQ(found(value,
                        [&] { return e->CustomSqlRs(src, cat, builder->SqlSelectRecord(table, "k", v, value), true); }),
                  itself);
        if (inStatements(value)) {
            EXPECT_TRUE(e->RecordExists(src, cat, table, "k", v, value));
            // As a code type the value is compared in upper case: only rows holding it are found
            // (in any letter case where the database compares so).
            const QStringList codes = Column(e->SelectCodes(src, cat, value, table, "k", v, true, true, "k"), "k");
            for (const QString& k : codes) {
                // k.mid(1) turns "K07" back into index 7, so each found row's stored value can be
                // compared with the searched one.
                EXPECT_EQ(HostileValues()[k.mid(1).toUInt()].value.toUpper(), value.toUpper()) << k.toStdString();
            }
            // The row holds the value as written, so only an upper-case value is sure to find its
            // own row.
            if (value == value.toUpper()) {
                EXPECT_TRUE(codes.contains(key(i)));
            }
        }
        // The record-set filter is read in memory, never handed to SQL: every value read whole
        // is found.
        const RecordsetPtr filtered = allRows();
        // The filter compares in memory, so values with a NUL are found wherever they were read
        // whole.
        filtered->SetFilter(adodb::FilterCriteria::Equals(v, sys::Variant(value)));
        EXPECT_EQ(Column(filtered, "k"), readsWhole(value) ? QStringList{key(i)} : QStringList());
    }

    // Lists built from every value that can travel in a statement find exactly their rows: from
    // a record set, and from an array whose members are each as wide as the widest.
    const RecordsetPtr listed = std::make_shared<adodb::Recordset>();
    // A free-standing set of one 30-wide VarChar column, opened without any connection.
    listed->Fields().Append(v, adodb::DataTypeEnum::VarChar, 30);
    listed->Open();
    QStringList inList, members;
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        if (!inStatements(HostileValues()[i].value))
            continue;
        listed->AddNew();
        listed->Fields().Item(v).SetValue(HostileValues()[i].value);
        listed->Update();
        inList << key(i);
        // Padded to the 30-character column width; leftJustified does not cut longer values.
        members << HostileValues()[i].value.leftJustified(30);
    }
    const auto keysIn = [&](const QString& list) {
        return Column(e->SelectRecordWhere(src, cat, table, "k", "v IN (" + list + u')', true, true, "k", "ASC", false),
                      "k");
    };
    // The builder's list is wrapped in "v IN (...)"; it must find exactly the keys added, in key
    // order.
    EXPECT_EQ(keysIn(builder->BuildSqlFieldValuesFromRs(listed, v)), inList);
    StringArray array = StringArray::fromList(members);
    EXPECT_EQ(keysIn(builder->BuildSqlFieldValuesFromArray(array, 1)), inList);

    // Deleted by key, one at a time: each delete takes its own row and no other.
    QStringList left = Column(allRows(), "k");
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        const QString& value = HostileValues()[i].value;
        SCOPED_TRACE(HostileValues()[i].name);
        if (!inStatements(value)) {
            // A value that cannot travel in a statement must make the delete raise.
            EXPECT_ANY_THROW(e->DeleteRecord(src, cat, table, v, value));
        } else {
            EXPECT_TRUE(e->DeleteRecord(src, cat, table, v, value));
            left.removeOne(key(i));
        }
        EXPECT_EQ(Column(allRows(), "k"), left);
    }
    // Neither the canary row nor the four codes rows were touched.
    EXPECT_EQ(Column(e->AllTableRecords(src, cat, "canary", "k", true, false, QString(), "ASC", false), "k"),
              QStringList{"C1"});
    EXPECT_EQ(CodesOnDisk().size(), 4);
}

// Data sources that the connection-string reader cannot read fail with a message that shows
// the string, never its login values.
TEST_P(EngineSuite, NoLoginValueIsQuotedInAnError)
{
    // Login and password share "7Qz", so one substring check catches either in a message.
    const QString user = "usr-7Qz", password = "pw-7Qz";
    const test::ScopedEnv sqlUser("IDWEXADO_SQLSERVER_LOGIN", user),
        sqlPassword("IDWEXADO_SQLSERVER_PASSWORD", password);
    const test::ScopedEnv myUser("IDWEXADO_MYSQL_LOGIN", user), myPassword("IDWEXADO_MYSQL_PASSWORD", password);
    // Each text has an unclosed brace or quote, or a PWD pair whose brace is never closed.
    for (const char* text : {"{", "{srv_sqll", "{srv_ncli", "\"srv", "srv;PWD={x"}) {
        const QString dataSource = QString::fromUtf8(text), catalog = "stage";
        for (const com::ComError& error :
             {requiredErrorRaisedBy([&] { e->OpenConnection(dataSource, catalog); }),
              requiredErrorRaisedBy([&] { e->AllTableRecords(dataSource, catalog, "codes"); })}) {
            // Source and description are joined so the check covers both.
            const std::string shown = (error.source() + u' ' + error.description()).toStdString();
            EXPECT_THAT(shown, ::testing::Not(::testing::HasSubstr("7Qz"))) << text;
        }
    }
}

TEST_P(EngineSuite, WrongPasswordRaisesTheDriversMessageWithoutThePassword)
{
    if (!Limits().passwordLogin)
        GTEST_SKIP() << "the database takes no password";
    // The wrong password holds a semicolon; only its "not-the" part is checked for absence.
    const test::ScopedEnv wrong("IDWEXADO_MYSQL_PASSWORD", "not-the;password");
    const com::ComError error = requiredErrorRaisedBy([&] { e->AllTableRecords(Source(), Catalog(), "codes"); });
    // The driver's refusal comes back as Unspecified with its own "Access denied" text.
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    EXPECT_EQ(error.source(), Member("AllTableRecords"));
    EXPECT_TRUE(error.description().contains("Access denied")) << error.description().toStdString();
    EXPECT_FALSE(error.description().contains("not-the"));
}

// An engine whose every close fails: the caller must still learn the failure that ended the
// member, and a failing close after success is the member's failure.
class FailingCloseEngine : public clsVfpAdo {
public:
    // The connection is really closed before the throw, so only the reported failure is simulated;
    // each call is counted.
    bool CloseConnection(const ConnectionPtr& cn) override
    {
        ++closes;
        cn->Close();
        throw com::ComError(3704, "test", "close failed");
    }
    int closes = 0;
};

TEST(EngineFailurePath, FirstErrorReachesTheCallerWhenTheCloseFailsToo)
{
    RegisterIDwexADO();
    QTemporaryDir dir;
    const QString source = dir.filePath("x.dbc");
    // An empty container file, so opens on it succeed.
    adodb::FoxProDatabase::CreateContainer(source);
    FailingCloseEngine engine;
    // Calls go through the interface, so the override is reached as any caller would reach it.
    IcDataAccess& e = engine;

    // The missing table's error reaches the caller, not the failing close's; the close ran once.
    const com::ComError first = requiredErrorRaisedBy([&] { e.AllTableRecords(source, "", "nosuchtable"); });
    EXPECT_EQ(first.number(), adodb::errors::NoSuchTable);
    EXPECT_EQ(first.source(), "clsVfpAdo.IcDataAccess_AllTableRecords");
    EXPECT_EQ(engine.closes, 1);

    // The close at the end of successful work fails: tried once more, then raised as the
    // member's failure.
    e.OpenConnection(source, "")->Execute("CREATE TABLE t (x I)");
    engine.closes = 0;
    const com::ComError closing = requiredErrorRaisedBy([&] { e.RecordExistsWhere(source, "", "t", "*", "x = 0"); });
    EXPECT_EQ(closing.number(), 3704);
    EXPECT_EQ(closing.description(), "close failed");
    EXPECT_EQ(closing.source(), "clsVfpAdo.IcDataAccess_RecordExistsWhere");
    // Two closes: the failed one and the one more try.
    EXPECT_EQ(engine.closes, 2);
}

}  // namespace dwexado::suite
