/*
 * Tests the data dictionary reader against the staging database that the fixture builds. Each test
 * fills a CDataDictionary through GetDatabaseDictionary and reads its table and field record sets
 * back as rows of trimmed text. The fixture registers WatchedDataAccess under the dictionary's
 * data-access class id. That wrapper passes every call to a clsVfp7Ado engine and keeps each
 * connection it opens, so ExpectAllClosed can check afterwards that the dictionary closed them.
 * The fixture's destructor calls RegisterIDwexADO again once the test has used the watched
 * factory.
 */
#include "definitions/CDataDictionary.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/values/Globals.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/component/ClassRegistry.h"
#include "tests/staging/StagingEditorFixture.h"

#include <QSet>

namespace {

using definitions::CDataDictionary;
using DataLocation = mdlMainFunc::DataLocation;

// The real FoxPro data-access object, registered under the dictionary's class id, keeping the
// connections it opened so that a test can see each one closed.
class WatchedDataAccess : public com::ComObject, public dwexado::IcDataAccess {
public:
    // m_inner is the engine created by name in the fixture's factory, and every override below
    // hands its arguments to it unchanged.
    explicit WatchedDataAccess(std::shared_ptr<dwexado::IcDataAccess> inner) : m_inner(std::move(inner)) {}
    // Static and shared by every wrapper the dictionary creates. The fixture constructor clears
    // it, so it holds only the current test's connections. Keeping the shared pointers lets a test
    // read a connection's state after the dictionary has let go of it.
    static inline std::vector<dwexado::ConnectionPtr> opened;

    dwexado::ConnectionPtr OpenConnection(const QString& source, const QString& catalog) override
    {
        // The pointer is stored before it is returned, so the caller and this list hold the same
        // connection, and a close made through the caller shows in ExpectAllClosed.
        opened.push_back(m_inner->OpenConnection(source, catalog));
        return opened.back();
    }
    // Closing is only passed on, not recorded; ExpectAllClosed reads each connection's own state
    // instead.
    bool CloseConnection(const dwexado::ConnectionPtr& cn) override { return m_inner->CloseConnection(cn); }
    bool UpdateRecordSet(const QString& a, const QString& b, const dwexado::RecordsetPtr& c) override
    {
        return m_inner->UpdateRecordSet(a, b, c);
    }
    bool DeleteRecord(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
                      adodb::DataTypeEnum f) override
    {
        return m_inner->DeleteRecord(a, b, c, d, e, f);
    }
    dwexado::RecordsetPtr AllTableRecords(const QString& a, const QString& b, const QString& c, const QString& d,
                                          bool e, bool f, const QString& g, const QString& h, bool i) override
    {
        return m_inner->AllTableRecords(a, b, c, d, e, f, g, h, i);
    }
    dwexado::RecordsetPtr CustomSqlRs(const QString& a, const QString& b, const QString& c, bool d) override
    {
        return m_inner->CustomSqlRs(a, b, c, d);
    }
    dwexado::RecordsetPtr SelectRecord(const QString& a, const QString& b, const QString& c, const QString& d,
                                       const QString& e, const QString& f, const QString& g, adodb::DataTypeEnum h,
                                       bool i, bool j, const QString& k, const QString& l, bool m) override
    {
        return m_inner->SelectRecord(a, b, c, d, e, f, g, h, i, j, k, l, m);
    }
    dwexado::RecordsetPtr SelectCodes(const QString& a, const QString& b, const QString& c, const QString& d,
                                      const QString& e, const QString& f, bool g, bool h, const QString& i,
                                      const QString& j) override
    {
        return m_inner->SelectCodes(a, b, c, d, e, f, g, h, i, j);
    }
    dwexado::RecordsetPtr MultiRecordSets(const dwexado::ConnectionPtr& a, const QString& b) override
    {
        return m_inner->MultiRecordSets(a, b);
    }
    bool RecordExists(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
                      const QString& f, adodb::DataTypeEnum g) override
    {
        return m_inner->RecordExists(a, b, c, d, e, f, g);
    }
    dwexado::RecordsetPtr SelectRecordWhere(const QString& a, const QString& b, const QString& c, const QString& d,
                                            const QString& e, bool f, bool g, const QString& h, const QString& i,
                                            bool j) override
    {
        return m_inner->SelectRecordWhere(a, b, c, d, e, f, g, h, i, j);
    }
    bool DeleteRecordWhere(const QString& a, const QString& b, const QString& c, const QString& d) override
    {
        return m_inner->DeleteRecordWhere(a, b, c, d);
    }
    bool RecordExistsWhere(const QString& a, const QString& b, const QString& c, const QString& d,
                           const QString& e) override
    {
        return m_inner->RecordExistsWhere(a, b, c, d, e);
    }

private:
    std::shared_ptr<dwexado::IcDataAccess> m_inner;
};

class DataDictionaryTest : public stagingtest::StagingEditorFixture {
protected:
    DataDictionaryTest()
    {
        // The column types are character, memo, date, datetime, logical, numeric, currency and
        // integer, so one read covers each type word the first test expects.
        Execute(DataLocation::StagingDatabase,
                QStringLiteral("CREATE TABLE Pupils (pname C(30), remarks M, born D, enrolled T, active L, "
                               "grade N(7,2), fee Y, seats I)"));
        Execute(DataLocation::StagingDatabase, QStringLiteral("CREATE TABLE rooms (room C(6))"));
        // Cleared before the factory is registered, so connections from earlier tests cannot count
        // here.
        WatchedDataAccess::opened.clear();
        // The ProgID is empty and the id is the dictionary's own, so each creation by that id
        // returns a new WatchedDataAccess around a new clsVfp7Ado engine.
        com::ClassRegistry::instance().registerClass(
            QString(), QString::fromLatin1(CDataDictionary::kDataAccessClassId), [] {
                return std::make_shared<WatchedDataAccess>(
                    com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(
                        QStringLiteral("IDwexADO.clsVfp7Ado")));
            });
    }
    // RegisterIDwexADO runs when the fixture is destroyed, after the test is done with the watched
    // factory.
    ~DataDictionaryTest() override { RegisterIDwexADO(); }

    // The staging database's location and catalog come from mdlMainFunc. structure true asks for
    // columns as well as tables, and an empty table name reads every table, as the keys test
    // shows.
    bool Read(CDataDictionary& dictionary, bool structure, const QString& table = {}) const
    {
        return dictionary.GetDatabaseDictionary(mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                                mdlMainFunc::GetIC(DataLocation::StagingDatabase), structure, table);
    }

    // Each row of a set as its named columns' trimmed texts joined by "|", in the set's order.
    static QStringList RowsOf(adodb::Recordset& rs, const QStringList& columns)
    {
        QStringList rows;
        // An empty set gives an empty list before any move is made.
        if (rs.RecordCount() == 0)
            return rows;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            QStringList values;
            for (const QString& column : columns)
                values << rs.Fields()[column].Value().toString().trimmed();
            rows << values.join(u'|');
        }
        return rows;
    }

    static void ExpectAllClosed()
    {
        // Asserting that something was opened stops the check from passing when no connection went
        // through the wrapper.
        ASSERT_FALSE(WatchedDataAccess::opened.empty());
        for (const auto& connection : WatchedDataAccess::opened)
            EXPECT_EQ(connection->State(), adodb::ObjectStateEnum::Closed);
    }
};

// The table is asked for in upper case. The expected rows trace each column type to its word:
// N(7,2) gives decimal with length 7 and scale 2, currency gives money with length 8 and scale 4,
// and a memo gives length 16.
TEST_F(DataDictionaryTest, StagingColumnsGiveTypeWordsThatDataTypeCodesCarry)
{
    CDataDictionary dictionary;
    dictionary.SetObjectType(QStringLiteral("TABLE"));
    EXPECT_TRUE(Read(dictionary, true, QStringLiteral("PUPILS")));
    EXPECT_EQ(dictionary.TableName(), QStringLiteral("PUPILS"));

    // Memo and date columns are given the words of the shipped data types MEMO and
    // SMALLDATETIME, so the element editors always find the type they propose.
    EXPECT_EQ(RowsOf(*dictionary.FieldDictionaryRs(),
                     {QStringLiteral("tablename"), QStringLiteral("fieldname"), QStringLiteral("fieldtype"),
                      QStringLiteral("fieldlength"), QStringLiteral("fieldscale")}),
              (QStringList{QStringLiteral("PUPILS|PNAME|char|30|0"), QStringLiteral("PUPILS|REMARKS|memo|16|0"),
                           QStringLiteral("PUPILS|BORN|smalldatetime|8|0"),
                           QStringLiteral("PUPILS|ENROLLED|smalldatetime|8|0"), QStringLiteral("PUPILS|ACTIVE|bit|1|0"),
                           QStringLiteral("PUPILS|GRADE|decimal|7|2"), QStringLiteral("PUPILS|FEE|money|8|4"),
                           QStringLiteral("PUPILS|SEATS|int|4|0")}));
    EXPECT_EQ(RowsOf(*dictionary.TableDictionaryRs(), {QStringLiteral("tablename")}),
              QStringList{QStringLiteral("PUPILS")});
    // Checked after the record sets are read, so every connection the read opened must already be
    // closed.
    ExpectAllClosed();
}

TEST_F(DataDictionaryTest, EveryTypeWordNamesAShippedDataTypeWhereOneFits)
{
    // The shipped type codes are the Codes rows of the FLDTYPE type in the link database.
    const QStringList shipped = Rows(DataLocation::LinkDatabase,
                                     QStringLiteral("SELECT Codes.code FROM Types INNER JOIN Codes ON "
                                                    "Types.type_id = Codes.type_id WHERE Types.ctype = 'FLDTYPE'"));
    using Type = adodb::DataTypeEnum;
    // Each listed type's word is upper-cased and must be one of those codes; a failure prints the
    // type's number.
    for (const Type type : {Type::Integer, Type::Currency, Type::Date, Type::Boolean, Type::TinyInt, Type::Char,
                            Type::Numeric, Type::DBDate, Type::DBTimeStamp, Type::LongVarChar})
        EXPECT_TRUE(shipped.contains(CDataDictionary::GetFieldTypeDescription(type).toUpper()))
            << static_cast<int>(type);
    // These types are checked for their exact words. VarWChar gives its own number as text, "202",
    // and FieldLength for that word takes the column's defined size, 40 here.
    EXPECT_EQ(CDataDictionary::GetFieldTypeDescription(Type::Double), QStringLiteral("float"));
    EXPECT_EQ(CDataDictionary::GetFieldTypeDescription(Type::Binary), QStringLiteral("timestamp"));
    EXPECT_EQ(CDataDictionary::GetFieldTypeDescription(Type::VarWChar), QStringLiteral("202"));
    EXPECT_EQ(CDataDictionary::FieldLength(QStringLiteral("202"), adodb::CatalogColumn{{}, Type::VarWChar, 40, 0, 0}),
              40);
}

TEST_F(DataDictionaryTest, KeysAreDistinctAndTieColumnsToTheirTable)
{
    CDataDictionary dictionary;
    EXPECT_TRUE(Read(dictionary, true));
    // No object type is set before this read, and afterwards the dictionary reports "TABLE".
    EXPECT_EQ(dictionary.ObjectType(), QStringLiteral("TABLE"));

    adodb::Recordset& tables = *dictionary.TableDictionaryRs();
    QHash<QString, QString> tableIds;
    for (const QString& row : RowsOf(tables, {QStringLiteral("tablename"), QStringLiteral("tableid")}))
        tableIds.insert(row.section(u'|', 0, 0), row.section(u'|', 1));
    EXPECT_TRUE(tableIds.contains(QStringLiteral("PUPILS")));
    EXPECT_TRUE(tableIds.contains(QStringLiteral("ROOMS")));

    // The set starts with every table id and each field id is added to it. Its final size equals
    // tables plus fields only if no field id repeats another field id or any table id.
    QSet<QString> keys(tableIds.cbegin(), tableIds.cend());
    const QStringList fields = RowsOf(*dictionary.FieldDictionaryRs(),
                                      {QStringLiteral("tablename"), QStringLiteral("tableid"), QStringLiteral("fieldid")});
    for (const QString& row : fields) {
        // Each field row must carry the id of the table it names.
        EXPECT_EQ(row.section(u'|', 1, 1), tableIds.value(row.section(u'|', 0, 0))) << row.toStdString();
        keys.insert(row.section(u'|', 2));
    }
    EXPECT_EQ(keys.size(), tableIds.size() + fields.size());
}

TEST_F(DataDictionaryTest, ATableNamedInLowerCaseOrMissingReadsNothingAndSucceeds)
{
    // "pupils" in lower case finds nothing, just as a missing table does. The read still returns
    // true with empty sets and traps no failure.
    for (const QString& name : {QStringLiteral("pupils"), QStringLiteral("NOSUCHTABLE")}) {
        CDataDictionary dictionary;
        EXPECT_TRUE(Read(dictionary, true, name)) << name.toStdString();
        EXPECT_EQ(dictionary.TableDictionaryRs()->RecordCount(), 0);
        EXPECT_EQ(dictionary.FieldDictionaryRs()->RecordCount(), 0);
    }
    EXPECT_TRUE(trap.failures().empty());
    ExpectAllClosed();
}

TEST_F(DataDictionaryTest, WithoutStructureEveryTableAndNoColumn)
{
    CDataDictionary dictionary;
    EXPECT_TRUE(Read(dictionary, false, QStringLiteral("PUPILS")));
    const QStringList tables = RowsOf(*dictionary.TableDictionaryRs(), {QStringLiteral("tablename")});
    EXPECT_TRUE(tables.contains(QStringLiteral("PUPILS")));
    EXPECT_TRUE(tables.contains(QStringLiteral("ROOMS")));
    EXPECT_EQ(dictionary.FieldDictionaryRs()->RecordCount(), 0);
}

TEST_F(DataDictionaryTest, ASecondReadAppendsACopy)
{
    // Two reads of ROOMS on one dictionary append rather than replace, so the single column
    // appears twice and there are two table rows.
    CDataDictionary dictionary;
    ASSERT_TRUE(Read(dictionary, true, QStringLiteral("ROOMS")));
    ASSERT_TRUE(Read(dictionary, true, QStringLiteral("ROOMS")));
    EXPECT_EQ(RowsOf(*dictionary.FieldDictionaryRs(), {QStringLiteral("fieldname")}),
              (QStringList{QStringLiteral("ROOM"), QStringLiteral("ROOM")}));
    EXPECT_EQ(dictionary.TableDictionaryRs()->RecordCount(), 2);
}

TEST_F(DataDictionaryTest, AFailureMidWalkIsTrappedAndTheConnectionClosed)
{
    CDataDictionary dictionary;
    // Keys of 17 digits, as the key maker gives them from 2027 on, fit the key columns.
    auto& tables = *dictionary.TableDictionaryRs();
    // A 17-digit key is written and read back unchanged, then the row is deleted so it does not
    // stay among the dictionary's rows for the read below.
    tables.AddNew();
    tables.Fields()[QStringLiteral("tableid")].SetValue(QStringLiteral("12345678901234567"));
    tables.Update();
    EXPECT_EQ(tables.Fields()[QStringLiteral("tableid")].Value().toString(), QStringLiteral("12345678901234567"));
    tables.Delete();

    // A column name wider than the dictionary's name column cannot be added, with the
    // connection open.
    const QString wide = QStringLiteral("c").repeated(60);
    // Column a comes first and reads normally. The 60-character name is what the read cannot add.
    Execute(DataLocation::StagingDatabase, QStringLiteral("CREATE TABLE WIDE (a C(1), %1 C(2))").arg(wide));
    EXPECT_FALSE(Read(dictionary, true, QStringLiteral("WIDE")));
    // Exactly one failure is trapped, and it is reported from GetTables in CDataDictionary.
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("GetTables"));
    EXPECT_EQ(trap.failures()[0].className, QStringLiteral("CDataDictionary"));
    // Rows read before the failure stay.
    EXPECT_EQ(RowsOf(*dictionary.FieldDictionaryRs(), {QStringLiteral("fieldname")}), QStringList{QStringLiteral("A")});
    // The walk stopped partway, yet each connection opened for it is closed.
    ExpectAllClosed();
}

TEST_F(DataDictionaryTest, AMissingDatabaseIsTrapped)
{
    CDataDictionary dictionary;
    // The path points under the fixture's folder at a database that does not exist, and the
    // catalog is empty. The read returns false and traps one failure in GetTables.
    EXPECT_FALSE(dictionary.GetDatabaseDictionary(dir.filePath(QStringLiteral("data/none/none.dbc")), QString(), true));
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("GetTables"));
}

}  // namespace
