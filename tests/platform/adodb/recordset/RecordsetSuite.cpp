/*
 * Runs one set of record-set behaviour checks against each backend given as a test parameter.
 * SetUp makes a backend from the parameter's factory. Each test then builds a fresh people table
 * through OpenPeople, opens a client or server set on it, reads and edits rows, and writes them
 * back with UpdateBatch. PeopleOnDisk reads the table over a separate connection, so its checks
 * see only what was actually written, never the set's pending state.
 */
#include "tests/platform/adodb/recordset/RecordsetSuite.h"

#include "platform/adodb/types/AdoErrors.h"
#include "tests/support/RaisedError.h"

#include <stdexcept>
#include <vector>

namespace adodb::suite {

using Kind = ColumnSpec::Kind;

void RecordsetSuite::SetUp()
{
    // Each test gets a backend from the parameter's factory and, through OpenPeople, a fresh
    // database.
    m_backend = GetParam().make();
}

void RecordsetSuite::TearDown()
{
    // Releasing the backend after each test means one test's database is never seen by the next.
    m_backend.reset();
}

ConnectionPtr RecordsetSuite::OpenPeople(bool withKey)
{
    // Without a key, batch writes must locate rows by their values as read rather than by id. The
    // three rows cover a full row (Ann), an empty notes text beside Null date and amount (Bob),
    // and a row that is Null except for id and name (Cy).
    TableSpec people{QStringLiteral("people"),
                     {{QStringLiteral("id"), Kind::Integer},
                      {QStringLiteral("name"), Kind::Char, 20},
                      {QStringLiteral("amount"), Kind::Numeric, 10, 2},
                      {QStringLiteral("born"), Kind::Date},
                      {QStringLiteral("active"), Kind::Logical},
                      {QStringLiteral("notes"), Kind::Memo}},
                     withKey ? QStringList{QStringLiteral("id")} : QStringList{}};
    auto cn = m_backend->OpenFresh({people});
    // The date literal comes from the backend, because each SQL dialect writes dates its own way.
    const QString born = m_backend->DateLiteral(QStringLiteral("1990-05-17"));
    cn->Execute(QStringLiteral("INSERT INTO people (id, name, amount, born, active, notes) VALUES (1, 'Ann', 10.5, %1, 1, 'first')").arg(born), nullptr, 128);
    cn->Execute(QStringLiteral("INSERT INTO people (id, name, amount, born, active, notes) VALUES (2, 'Bob', 20, NULL, 0, '')"), nullptr, 128);
    cn->Execute(QStringLiteral("INSERT INTO people (id, name, amount, born, active, notes) VALUES (3, 'Cy', NULL, NULL, NULL, NULL)"), nullptr, 128);
    return cn;
}

RecordsetPtr RecordsetSuite::OpenClient(const ConnectionPtr& connection, const QString& sql, bool readOnly)
{
    auto rs = std::make_shared<Recordset>();
    // Read-only sets are forward-only. Writable sets are static with batch-optimistic locking, so
    // edits stay pending in the set until UpdateBatch. All of this must be set before Open.
    rs->SetCursorLocation(CursorLocationEnum::UseClient);
    rs->SetCursorType(readOnly ? CursorTypeEnum::OpenForwardOnly : CursorTypeEnum::OpenStatic);
    rs->SetLockType(readOnly ? LockTypeEnum::ReadOnly : LockTypeEnum::BatchOptimistic);
    rs->SetSource(sql);
    rs->SetActiveConnection(connection);
    rs->Open();
    return rs;
}

QStringList RecordsetSuite::PeopleOnDisk()
{
    // A second connection reads what the database holds, not what any open set has pending. It is
    // closed once the rows are read.
    auto cn = m_backend->OpenAgain();
    auto rs = OpenClient(cn, QStringLiteral("SELECT id, name FROM people ORDER BY id"), true);
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext())
        rows << rs->Fields()["id"].Value().toString() + u' ' + rs->Fields()["name"].Value().toString().trimmed();
    cn->Close();
    return rows;
}

TEST_P(RecordsetSuite, ClientSetStaysUsableDetachedAndWritesBackOnANewConnection)
{
    auto cn = OpenPeople();
    auto rs = OpenClient(cn, QStringLiteral("SELECT * FROM people ORDER BY id"), false);
    // Detaching and closing the connection must leave the client set readable, with field names
    // matched in any case. MoveNext past the last row raises NoCurrentRecord.
    rs->SetActiveConnection(nullptr);
    cn->Close();

    EXPECT_EQ(rs->RecordCount(), 3);
    QStringList names;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        names << rs->Fields()["NAME"].Value().toString().trimmed();
    EXPECT_EQ(names, (QStringList{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->MoveNext(); }), errors::NoCurrentRecord);

    rs->MoveFirst();
    // A changed row plus a new row that was not updated gives two pending rows. Both are written
    // once the set is attached to a new connection, and after that nothing is pending.
    rs->Fields()["name"].SetValue("Anne");
    rs->AddNew();
    rs->Fields()["id"].SetValue(4);
    rs->Fields()["name"].SetValue("Dee");
    EXPECT_EQ(rs->PendingCount(), 2);

    auto again = m_backend->OpenAgain();
    rs->SetActiveConnection(again);
    rs->UpdateBatch(AffectEnum::AllChapters);
    again->Close();
    EXPECT_EQ(rs->PendingCount(), 0);
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Anne", "2 Bob", "3 Cy", "4 Dee"}));
}

TEST_P(RecordsetSuite, ValuesKeepNullApartFromEmptyTextAndFieldsAnswerByNameAndPosition)
{
    auto cn = OpenPeople();
    auto rs = OpenClient(cn, QStringLiteral("SELECT id, name, notes, amount FROM people ORDER BY id"), true);
    // Fields answer by name in any case and by position counted from 0, so [1] is name and [3] is
    // amount. Position 4 of four fields raises ItemNotFound.
    EXPECT_EQ(rs->Fields().Count(), 4);
    EXPECT_EQ(rs->Fields()[1].Name().toLower(), "name");
    EXPECT_EQ(rs->Fields()["NoTeS"].Value().toString(), "first");
    EXPECT_DOUBLE_EQ(rs->Fields()[3].Value().toDouble(), 10.5);
    rs->MoveNext();
    // Bob's notes were written as '' and must read back as empty text, not Null. Cy's notes and
    // amount read back as Null.
    const sys::Variant empty = rs->Fields()["notes"].Value();
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), "");
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields()["notes"].Value().isNull());
    EXPECT_TRUE(rs->Fields()["amount"].Value().isNull());
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()["nosuch"]; }), errors::ItemNotFound);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()[4]; }), errors::ItemNotFound);
    // Field property 1 holds the column's name and property 3 the table's. Their case is left to
    // the backend.
    EXPECT_EQ(rs->Fields()[1].Properties()[1].Value().toString().toLower(), "name");
    EXPECT_EQ(rs->Fields()[1].Properties()[3].Value().toString().toLower(), "people");
}

TEST_P(RecordsetSuite, ServerSetIsAtBothEndsExactlyWhenThereIsNoRow)
{
    auto cn = OpenPeople();
    struct Case {
        const char* where;
        int rows;
    };
    // For 0, 1 and 3 rows, a forward-only server set is at BOF and EOF together only when it holds
    // no rows. Walking it sees each row once, and one more MoveNext raises.
    for (const Case c : {Case{"id = 99", 0}, Case{"id = 2", 1}, Case{"id > 0", 3}}) {
        SCOPED_TRACE(c.where);
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(CursorLocationEnum::UseServer);
        rs->SetCursorType(CursorTypeEnum::OpenForwardOnly);
        rs->SetLockType(LockTypeEnum::ReadOnly);
        rs->SetSource(QStringLiteral("SELECT id FROM people WHERE ") + c.where);
        rs->SetActiveConnection(cn);
        rs->Open();
        EXPECT_EQ(rs->IsBOF() && rs->IsEOF(), c.rows == 0);
        int seen = 0;
        while (!rs->IsEOF()) {
            ++seen;
            rs->MoveNext();
        }
        EXPECT_EQ(seen, c.rows);
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->MoveNext(); }), errors::NoCurrentRecord);
        rs->Close();
    }
}

TEST_P(RecordsetSuite, ReadOnlySetsRefuseEveryChange)
{
    auto cn = OpenPeople();
    auto client = OpenClient(cn, QStringLiteral("SELECT * FROM people"), true);
    auto server = cn->Execute(QStringLiteral("SELECT * FROM people"));
    // A read-only client set and a set returned by Execute both refuse edit, AddNew, Delete and
    // UpdateBatch with FeatureNotAvailable, and the table is left unchanged.
    for (const auto& rs : {client, server}) {
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Fields()["name"].SetValue("X"); }), errors::FeatureNotAvailable);
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->AddNew(); }), errors::FeatureNotAvailable);
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->Delete(); }), errors::FeatureNotAvailable);
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->UpdateBatch(); }), errors::FeatureNotAvailable);
    }
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Bob", "3 Cy"}));
}

TEST_P(RecordsetSuite, UpdateBatchWritesInsertsChangesAndDeletesThenAgain)
{
    // The same batch runs once with id as key and once without, where rows are located by their
    // original values. One batch changes a name, deletes row 2, turns Cy's Null amount into 3.25
    // and inserts row 9.
    for (const bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "located by key" : "located by original values");
        auto cn = OpenPeople(withKey);
        auto rs = OpenClient(cn, QStringLiteral("SELECT * FROM people ORDER BY id"), false);
        rs->Fields()["name"].SetValue("Ann2");  // row 1 changed
        rs->MoveNext();
        rs->Delete();  // row 2 deleted
        rs->MoveNext();
        rs->Fields()["amount"].SetValue(3.25);  // row 3: a Null becomes a value
        rs->AddNew();
        rs->Fields()["id"].SetValue(9);
        rs->Fields()["name"].SetValue("Nine");
        rs->UpdateBatch();
        EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann2", "3 Cy", "9 Nine"}));
        // The deleted row is gone from the set once written, so 3 rows remain.
        EXPECT_EQ(rs->RecordCount(), 3);

        // A second batch on the same set works from the values just written.
        rs->MoveFirst();
        // The second batch can only locate row 1 by value if the set now treats "Ann2" as its
        // original. MoveLast reaches row 9, which is then deleted.
        rs->Fields()["name"].SetValue("Ann3");
        rs->MoveLast();
        rs->Delete();
        rs->UpdateBatch();
        EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann3", "3 Cy"}));
        cn->Close();
    }
}

TEST_P(RecordsetSuite, AFailingBatchWritesNothingAndKeepsItsChangesPending)
{
    auto cn = OpenPeople();
    auto rs = OpenClient(cn, QStringLiteral("SELECT * FROM people ORDER BY id"), false);
    rs->Fields()["name"].SetValue("Changed");
    rs->AddNew();
    // id 2 clashes with Bob's key, so the batch raises. The table must show neither the insert nor
    // the name change on row 1, and both rows stay pending.
    rs->Fields()["id"].SetValue(2);  // the key of an existing row
    rs->Fields()["name"].SetValue("Clash");
    EXPECT_NE(testsupport::errorNumberRaisedBy([&] { rs->UpdateBatch(); }), 0);
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Bob", "3 Cy"}));
    EXPECT_EQ(rs->PendingCount(), 2);

    // After the clash is resolved, the same two pending rows are written together.
    rs->Fields()["id"].SetValue(7);
    rs->UpdateBatch();
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Changed", "2 Bob", "3 Cy", "7 Clash"}));
}

TEST_P(RecordsetSuite, ABatchTellsItsProgressAndAProgressThatRaisesWritesNothing)
{
    auto cn = OpenPeople();
    auto rs = OpenClient(cn, QStringLiteral("SELECT * FROM people ORDER BY id"), false);
    rs->Fields()["name"].SetValue("Ann2");  // one change, one delete, five new rows: 7 written
    rs->MoveNext();
    rs->Delete();
    for (int id = 10; id < 15; ++id) {
        rs->AddNew();
        rs->Fields()["id"].SetValue(id);
        rs->Fields()["name"].SetValue(QStringLiteral("N%1").arg(id));
    }
    // The callback receives the running number of rows written, every 3 rows. Seven pending rows
    // give calls at 3 and 6 and none at 7. The exception thrown at 6 passes out of UpdateBatch,
    // nothing reaches the table, and all 7 rows stay pending.
    rs->SetBatchProgress(3, [](std::int64_t rows) {
        if (rows == 6)
            throw std::runtime_error("stopped");
    });
    EXPECT_THROW(rs->UpdateBatch(), std::runtime_error);
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Bob", "3 Cy"}));
    EXPECT_EQ(rs->PendingCount(), 7);

    std::vector<std::int64_t> told;
    rs->SetBatchProgress(3, [&](std::int64_t rows) { told.push_back(rows); });
    rs->UpdateBatch();
    EXPECT_EQ(told, (std::vector<std::int64_t>{3, 6}));
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann2", "3 Cy", "10 N10", "11 N11", "12 N12", "13 N13", "14 N14"}));
}

TEST_P(RecordsetSuite, ARowChangedByAnotherWriterCannotBeLocated)
{
    // With no key, rows are located by their values as read. Another connection renames row 2
    // after the set read it, so that row can no longer be found.
    auto cn = OpenPeople(false);
    auto rs = OpenClient(cn, QStringLiteral("SELECT * FROM people ORDER BY id"), false);
    auto other = m_backend->OpenAgain();
    other->Execute(QStringLiteral("UPDATE people SET name = 'Other' WHERE id = 2"), nullptr, 128);
    other->Close();

    rs->Fields()["name"].SetValue("Mine1");
    rs->MoveNext();
    rs->Fields()["name"].SetValue("Mine2");
    // The batch fails as a whole with RowNotLocated and its standard text. Row 1's change is not
    // written either, and both rows stay pending.
    const auto error = testsupport::errorRaisedBy([&] { rs->UpdateBatch(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), errors::RowNotLocated);
    EXPECT_EQ(error->description(), errors::Text(errors::RowNotLocated));
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Other", "3 Cy"}));
    EXPECT_EQ(rs->PendingCount(), 2);
}

TEST_P(RecordsetSuite, FieldsWrittenWithTheValuesTheyHoldWriteNothing)
{
    // Located by all values as read: any statement would conflict with the other writer.
    auto cn = OpenPeople(false);
    auto rs = OpenClient(cn, QStringLiteral("SELECT * FROM people ORDER BY id"), false);
    // "Ann" is padded to the Char(20) width it was read with, and 10.5 equals the amount as read.
    // Bob goes through Temp and back to his own name. Both rows still count as pending.
    rs->Fields()["name"].SetValue("Ann");  // padded by the field: the value held
    rs->Fields()["amount"].SetValue(10.5);
    rs->MoveNext();
    rs->Fields()["name"].SetValue("Temp");
    rs->Fields()["name"].SetValue("Bob");  // back to the value as read
    EXPECT_EQ(rs->Fields()["name"].OriginalValue().toString().trimmed(), "Bob");
    EXPECT_EQ(rs->PendingCount(), 2);
    auto other = m_backend->OpenAgain();
    other->Execute(QStringLiteral("UPDATE people SET notes = 'other' WHERE id < 3"), nullptr, 128);
    other->Close();

    // Meanwhile another writer changes notes on rows 1 and 2. The batch succeeds only because
    // fields holding their original values produce no statement that would have to locate those
    // rows.
    rs->UpdateBatch();
    EXPECT_EQ(rs->PendingCount(), 0);
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Bob", "3 Cy"}));
}

TEST_P(RecordsetSuite, UpdateCriteriaChoosesWhichValuesLocateARow)
{
    // Another writer changes amount; this set changes name. Located by key only, the write
    // goes through; located by all columns, it conflicts.
    struct Case {
        int criteria;
        bool conflicts;
    };
    // Criteria 0 and 2 do not bring amount into the locate, so the other writer's amount change
    // does not stop the name write. Criteria 1 does bring it in and conflicts. errorNumberRaisedBy
    // gives 0 when nothing was raised.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.criteria);
        auto cn = OpenPeople(true);
        auto rs = OpenClient(cn, QStringLiteral("SELECT id, name, amount FROM people ORDER BY id"), false);
        // The property is set before editing so that it governs how the batch locates the changed
        // row.
        rs->Properties()["Update Criteria"].SetValue(c.criteria);
        auto other = m_backend->OpenAgain();
        other->Execute(QStringLiteral("UPDATE people SET amount = 99 WHERE id = 1"), nullptr, 128);
        other->Close();
        rs->Fields()["name"].SetValue("Mine");
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->UpdateBatch(); }), c.conflicts ? errors::RowNotLocated : 0);
        cn->Close();
    }
}

TEST_P(RecordsetSuite, SetsOfSomeColumnsAndEmptySetsStayWritable)
{
    auto cn = OpenPeople();
    // A query that matches no row still gives a writable set of its two columns. A row added to it
    // is inserted by UpdateBatch.
    auto rs = OpenClient(cn, QStringLiteral("SELECT id, name FROM people WHERE name = 'zz'"), false);
    EXPECT_TRUE(rs->IsBOF() && rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    rs->AddNew();
    rs->Fields()["id"].SetValue(5);
    rs->Fields()["name"].SetValue("zz");
    rs->UpdateBatch();
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Bob", "3 Cy", "5 zz"}));
}

TEST_P(RecordsetSuite, CancelUpdateAndCancelBatchUndoPendingWork)
{
    auto cn = OpenPeople();
    auto rs = OpenClient(cn, QStringLiteral("SELECT id, name FROM people ORDER BY id"), false);
    // CancelUpdate restores the edited name on the current row and drops a new row that was never
    // updated.
    rs->Fields()["name"].SetValue("Temp");
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields()["name"].Value().toString().trimmed(), "Ann");
    rs->AddNew();
    rs->Fields()["id"].SetValue(8);
    rs->CancelUpdate();
    EXPECT_EQ(rs->RecordCount(), 3);

    rs->MoveFirst();
    rs->Fields()["name"].SetValue("Kept");
    rs->MoveNext();
    rs->Delete();
    rs->AddNew();
    rs->Fields()["id"].SetValue(8);
    // CancelBatch drops all the pending work at once: the change, the delete and the new row. The
    // following UpdateBatch then writes nothing.
    rs->CancelBatch();
    EXPECT_EQ(rs->PendingCount(), 0);
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields()["name"].Value().toString().trimmed(), "Ann");
    rs->UpdateBatch();
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann", "2 Bob", "3 Cy"}));
}

TEST_P(RecordsetSuite, FilteredSetsEditTheFilteredRowAndWriteFilteredOutRowsToo)
{
    auto cn = OpenPeople();
    auto rs = OpenClient(cn, QStringLiteral("SELECT id, name FROM people ORDER BY id"), false);
    // Pending edits stay pending while a filter hides their row, and UpdateBatch writes them too.
    // Text compares ignore case and padding, so 'BOB' finds Bob.
    rs->Fields()["name"].SetValue("Ann*");  // pending on a row the filter will hide
    rs->SetFilter("name = 'BOB'");
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields()["id"].Value().toInt64(), 2);
    rs->Fields()["name"].SetValue("Bobby");
    rs->SetFilter("");
    EXPECT_EQ(rs->RecordCount(), 3);
    // With the filter cleared, both edited rows count as pending. The delete made under id = 3
    // joins them in the one batch.
    EXPECT_EQ(rs->PendingCount(), 2);
    rs->SetFilter("id = 3");
    rs->Delete();
    rs->UpdateBatch();
    EXPECT_EQ(PeopleOnDisk(), (QStringList{"1 Ann*", "2 Bobby"}));
}

}  // namespace adodb::suite
