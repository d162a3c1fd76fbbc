/*
 * Drives the component created by the ProgID dwexrepair.crepair against a fresh container in a
 * temporary folder. OpenDbc takes a folder and a container name. CreateDbcTable either creates a
 * table or rebuilds an existing one from a column list and a key column, and DropDbcTable removes
 * a table. The fixture keeps a second connection of its own, opened lazily, through which tests
 * insert rows and read back table names, columns, keys and rows. Component calls report failure as
 * false, while statements run through the fixture's connection throw ComError.
 */
#include "platform/adodb/recordset/Catalog.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/repair/RegisterDwexRepair.h"
#include "platform/repair/crepair.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dwexrepair {
namespace {

// Four character columns with REFID as the key. The rebuild tests change E_NAME, E_AMT and E_OLD
// from this starting shape.
const QString kFields = QStringLiteral("REFID C(38) NOT NULL,E_NAME C(30) NULL,E_AMT C(10) NULL,E_OLD C(5) NULL");

// A container "tarn.dbc" in a temporary folder, the component made by its ProgID, and a
// connection of the test's own to look at the container.
class CRepairTest : public ::testing::Test {
protected:
    // Registration has to come before creation by ProgID, and the container has to exist before
    // any test opens it.
    CRepairTest()
    {
        RegisterDwexRepair();
        adodb::FoxProDatabase::CreateContainer(Container());
        repair = com::ClassRegistry::instance().createObjectAs<_crepair>(QStringLiteral("dwexrepair.crepair"));
    }
    // Only the fixture's own connection is closed here; closing the component's container is left
    // to each test.
    ~CRepairTest() override
    {
        if (m_look)
            m_look->Close();
    }

    QString Container() const { return dir.filePath(QStringLiteral("tarn.dbc")); }

    // Opened on first use, so a test that never looks at the container opens no second connection.
    adodb::Connection& Look()
    {
        if (!m_look) {
            m_look = std::make_shared<adodb::Connection>();
            m_look->SetProvider(QStringLiteral("VFPOLEDB.1"));
            m_look->Open(QStringLiteral("Data Source=") + Container());
        }
        return *m_look;
    }
    // Used for statements whose result is not read; a refused statement surfaces as ComError,
    // which tests catch with EXPECT_THROW.
    void Execute(const QString& sql) { Look().Execute(sql, nullptr, 128); }
    // Every row of a query, each as its values' trimmed texts joined by "|" (Null as "<null>").
    QStringList Rows(const QString& sql)
    {
        QStringList rows;
        const auto rs = Look().Execute(sql);
        // Walks the recordset from its first row until EOF and reads fields by position, so the
        // value order follows the query's select list.
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const sys::Variant v = rs->Fields().Item(i).Value();
                // Trimming drops the padding of fixed-width columns, so Ann stored in a C(30)
                // column reads back as Ann.
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
            }
            rows << values.join(u'|');
        }
        return rows;
    }
    QStringList TableNames()
    {
        QStringList names;
        // Only entries typed TABLE are kept, so the container's other catalog entries do not
        // count; the names come back in lower case in these tests.
        for (const adodb::CatalogTable& t : adodb::Catalog(Look().shared_from_this()).Tables())
            if (t.type == QLatin1String("TABLE"))
                names << t.name;
        return names;
    }
    // The folder is passed with a trailing backslash and the container without its extension.
    bool Open() { return repair->OpenDbc(dir.path() + u'\\', QStringLiteral("tarn")); }
    // Creates PEOPLE through the component and closes it before inserting through the fixture's
    // connection. Row 2 has only blanks in E_AMT, which later tests use as an empty amount.
    void CreateWithRows()
    {
        ASSERT_TRUE(Open());
        ASSERT_TRUE(repair->CreateDbcTable(QStringLiteral("PEOPLE"), kFields, QStringLiteral("REFID")));
        repair->CloseDbc();
        Execute(QStringLiteral("INSERT INTO people (refid, e_name, e_amt, e_old) VALUES ('1', 'Ann', '12.50', 'x')"));
        Execute(QStringLiteral("INSERT INTO people (refid, e_name, e_amt, e_old) VALUES ('2', 'Bob', '  ', 'y')"));
    }

    // Removed with its contents when the fixture ends; the destructor body closes the fixture's
    // connection before that happens.
    QTemporaryDir dir;
    std::shared_ptr<_crepair> repair;

private:
    adodb::ConnectionPtr m_look;
};

TEST_F(CRepairTest, IsCreatedByItsProgIdAndItsInterfaceIsNot)
{
    EXPECT_TRUE(repair);
    EXPECT_TRUE(com::ClassRegistry::instance().isRegistered(crepair::ClassId));
    // Only the ProgID and the class id create objects; asking the registry for the interface id
    // throws ComError.
    EXPECT_THROW(com::ClassRegistry::instance().createObject(_crepair::InterfaceId), com::ComError);
}

TEST_F(CRepairTest, CreatedTableKeepsTheFoxProTypesTheCatalogMapsBack)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(repair->CreateDbcTable(
        QStringLiteral("LOOKUPS"),
        QStringLiteral("REFID C(38) NOT NULL,E_NAME C(30) NULL,E_NOTE M(4) NULL,E_DAY D(8) NULL,E_AMT Y(8) NULL,"
                       "E_FLAG L(1) NULL,E_QTY N(12,4) NULL"),
        QStringLiteral("REFID")));
    EXPECT_TRUE(repair->CloseDbc());

    // The table was named in upper case and is listed in lower case.
    EXPECT_EQ(TableNames(), QStringList{QStringLiteral("lookups")});
    const auto columns = adodb::Catalog(Look().shared_from_this()).Columns(QStringLiteral("LOOKUPS"));
    // What the catalog reports for each type letter: memo as a long text of the largest size, date
    // with size 6, logical as Boolean with size 2, and numeric with its width as size and, as
    // checked below, precision 12 and scale 4.
    const struct {
        const char* name;
        adodb::DataTypeEnum type;
        int size;
    } expected[] = {
        {"REFID", adodb::DataTypeEnum::Char, 38},       {"E_NAME", adodb::DataTypeEnum::Char, 30},
        {"E_NOTE", adodb::DataTypeEnum::LongVarChar, 2147483647}, {"E_DAY", adodb::DataTypeEnum::DBDate, 6},
        {"E_AMT", adodb::DataTypeEnum::Currency, 8},    {"E_FLAG", adodb::DataTypeEnum::Boolean, 2},
        {"E_QTY", adodb::DataTypeEnum::Numeric, 12},
    };
    ASSERT_EQ(columns.size(), std::size(expected));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].Name, expected[i].name);
        EXPECT_EQ(columns[i].Type, expected[i].type) << expected[i].name;
        EXPECT_EQ(columns[i].DefinedSize, expected[i].size) << expected[i].name;
    }
    EXPECT_EQ(columns[6].Precision, 12);
    EXPECT_EQ(columns[6].NumericScale, 4);
    // The key column named at creation becomes the primary key.
    EXPECT_EQ(Look().Session()->PrimaryKeyColumns(QStringLiteral("lookups")), QStringList{QStringLiteral("REFID")});
    // The key refuses Null, and the columns refuse what does not fit them.
    EXPECT_THROW(Execute(QStringLiteral("INSERT INTO lookups (e_name) VALUES ('x')")), com::ComError);
    EXPECT_THROW(Execute(QStringLiteral("INSERT INTO lookups (refid, e_amt) VALUES ('1', 'abc')")), com::ComError);
}

TEST_F(CRepairTest, OpensAContainerInAFolderWhoseNameHoldsASemicolon)
{
    // A semicolon separates parts of a connection text such as the fixture's Data Source= string.
    // The container in this folder must still open by its full path.
    const QString folder = dir.filePath(QStringLiteral("a;b"));
    ASSERT_TRUE(QDir().mkpath(folder));
    adodb::FoxProDatabase::CreateContainer(folder + QStringLiteral("/tarn.dbc"));
    // Here the folder is given without a trailing separator, unlike in Open().
    ASSERT_TRUE(repair->OpenDbc(folder, QStringLiteral("tarn")));
    EXPECT_TRUE(repair->CreateDbcTable(QStringLiteral("T1"), kFields, QStringLiteral("REFID")));
    EXPECT_TRUE(repair->CloseDbc());
    // The fixture's connection reads the tarn.dbc at the top of dir, which stays empty because the
    // table went into the container inside a;b.
    EXPECT_TRUE(TableNames().isEmpty()) << "not in the other container";
}

TEST_F(CRepairTest, RefusesWithoutAnOpenContainerOrWithBadNames)
{
    // Before OpenDbc succeeds, every call returns false.
    EXPECT_FALSE(repair->CreateDbcTable(QStringLiteral("T1"), kFields, QStringLiteral("REFID")));
    EXPECT_FALSE(repair->DropDbcTable(QStringLiteral("types")));
    EXPECT_FALSE(repair->CloseDbc());
    // Opening a container that does not exist fails and creates no file.
    EXPECT_FALSE(repair->OpenDbc(dir.path(), QStringLiteral("missing")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.dbc"))));

    ASSERT_TRUE(Open());
    // A table name holding a statement, a character column without a width, and a key missing from
    // the list each return false and leave no table behind.
    EXPECT_FALSE(repair->CreateDbcTable(QStringLiteral("T1;DROP"), kFields, QStringLiteral("REFID")));
    EXPECT_FALSE(repair->CreateDbcTable(QStringLiteral("T1"), QStringLiteral("REFID C(38) NOT NULL,E_CODE C NULL"),
                                        QStringLiteral("REFID")));
    EXPECT_FALSE(repair->CreateDbcTable(QStringLiteral("T1"), kFields, QStringLiteral("NOKEY")));
    // Dropping a table that does not exist returns false.
    EXPECT_FALSE(repair->DropDbcTable(QStringLiteral("T1")));
    EXPECT_TRUE(TableNames().isEmpty());
}

TEST_F(CRepairTest, DropRemovesTheTableWhateverItsLetterCase)
{
    CreateWithRows();
    ASSERT_TRUE(Open());
    // The table created as PEOPLE is found as People; once it is dropped, a second drop fails.
    EXPECT_TRUE(repair->DropDbcTable(QStringLiteral("People")));
    EXPECT_FALSE(repair->DropDbcTable(QStringLiteral("PEOPLE")));
    repair->CloseDbc();
    EXPECT_TRUE(TableNames().isEmpty());
}

TEST_F(CRepairTest, RebuildKeepsTheRowsInTheColumnsThatRemain)
{
    CreateWithRows();
    ASSERT_TRUE(Open());
    // E_NAME widened, E_AMT now currency, E_OLD gone, E_NEW added.
    ASSERT_TRUE(repair->CreateDbcTable(
        QStringLiteral("PEOPLE"), QStringLiteral("REFID C(38) NOT NULL,E_NAME C(40) NULL,E_AMT Y(8) NULL,E_NEW L(1) NULL"),
        QStringLiteral("REFID")));
    repair->CloseDbc();
    EXPECT_EQ(TableNames(), QStringList{QStringLiteral("people")});
    // Values follow their columns by name. The text 12.50 reads back as the currency 12.5, the
    // blank amount becomes Null, and the added E_NEW is Null in both rows.
    EXPECT_EQ(Rows(QStringLiteral("SELECT refid, e_name, e_amt, e_new FROM people ORDER BY refid")),
              (QStringList{QStringLiteral("1|Ann|12.5|<null>"), QStringLiteral("2|Bob|<null>|<null>")}));
    const auto columns = adodb::Catalog(Look().shared_from_this()).Columns(QStringLiteral("people"));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[1].DefinedSize, 40);
    EXPECT_EQ(columns[2].Type, adodb::DataTypeEnum::Currency);
    // The rebuild keeps REFID as the primary key.
    EXPECT_EQ(Look().Session()->PrimaryKeyColumns(QStringLiteral("people")), QStringList{QStringLiteral("REFID")});
}

TEST_F(CRepairTest, FailedRebuildLeavesTheOldTableAndItsRows)
{
    CreateWithRows();
    // Row 2 now holds a text that no currency column can take.
    Execute(QStringLiteral("UPDATE people SET e_amt = 'abc' WHERE refid = '2'"));
    const QStringList before = Rows(QStringLiteral("SELECT * FROM people ORDER BY refid"));
    ASSERT_TRUE(Open());
    const struct {
        const char* name;
        const char* fields;
    } cases[] = {
        {"text that is no amount", "REFID C(38) NOT NULL,E_NAME C(30) NULL,E_AMT Y(8) NULL"},
        {"name longer than its new width", "REFID C(38) NOT NULL,E_NAME C(2) NULL,E_AMT C(10) NULL"},
    };
    // Each rebuild fails partway: abc cannot become an amount, and Ann and Bob, three characters
    // each, do not fit C(2).
    for (const auto& c : cases)
        EXPECT_FALSE(repair->CreateDbcTable(QStringLiteral("PEOPLE"), QString::fromUtf8(c.fields), QStringLiteral("REFID")))
            << c.name;
    repair->CloseDbc();
    EXPECT_EQ(TableNames(), QStringList{QStringLiteral("people")});
    // After both failed rebuilds, the table, its rows and its four columns are unchanged.
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM people ORDER BY refid")), before);
    EXPECT_EQ(adodb::Catalog(Look().shared_from_this()).Columns(QStringLiteral("people")).size(), 4u);
}

}  // namespace
}  // namespace dwexrepair
