// The staging table creator over the shipped databases and the real repair component: the
// field-list text it hands the component, its checks and messages, and create, rebuild and drop
// of a table in the staging database with its rows.
#include "staging/CTableCreator.h"
#include "tests/staging/RecordingRepair.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "framework/values/StagingCatalog.h"
#include "platform/repair/RegisterDwexRepair.h"

#include <QFile>
#include <QRegularExpression>

namespace stagingtest {
namespace {

constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;
// The id of the PEOPLE definition the fixture adds to imptable.
const QString kTableId = QStringLiteral("00000000-0000-4000-8000-0000000000A1");
const QString kInvalid = QStringLiteral("Invalid data");

// The field type code ids of the shipped Codes.
const QString kChar = QStringLiteral("4049000000040001");
const QString kDate = QStringLiteral("4049000000040002");
const QString kBit = QStringLiteral("4049000000040003");
const QString kDecimal = QStringLiteral("4049000000040004");
const QString kMoney = QStringLiteral("4049000000040005");
const QString kMemo = QStringLiteral("4049000000040006");
const QString kInt = QStringLiteral("4049000000040007");

// Registers the real repair component and installs the recording one, which keeps each call as
// text; the constructor adds the PEOPLE table definition with order 2 to imptable, and the
// destructor uninstalls the recorder again.
class TableCreatorTest : public StagingEditorFixture {
protected:
    TableCreatorTest()
    {
        RegisterDwexRepair();
        RecordingRepair::Install();
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder) VALUES ('%1', 'PEOPLE', "
                                      "'People', 2)")
                           .arg(kTableId));
    }
    ~TableCreatorTest() override { RecordingRepair::Uninstall(); }

    void Field(int order, const QString& ename, const QString& length, const QString& type) const
    {
        // The order is used twice, as the id suffix F1, F2 and as iorder; length goes in unquoted,
        // so "NULL" and "12.5" reach the database as SQL literals.
        Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, ename, if_length, if_dtype) "
                                      "VALUES ('F%1', '%2', %1, '%3', %4, '%5')")
                           .arg(QString::number(order), kTableId, ename, length, type));
    }
    // A creator made now, so it reads the field definitions as they are, on the table PEOPLE.
    std::unique_ptr<staging::CTableCreator> Creator() const
    {
        auto creator = std::make_unique<staging::CTableCreator>();
        creator->SetTableName(QStringLiteral("PEOPLE"));
        return creator;
    }
    QString CreatedFieldList() const
    {
        // The field list is the second "|" section of the first CreateDbcTable call; with no such
        // call the result is empty.
        for (const QString& call : RecordingRepair::Calls())
            if (call.startsWith(QLatin1String("CreateDbcTable(")))
                return call.section(u'|', 1, 1);
        return {};
    }
    QStringList People() const { return Rows(kStaging, QStringLiteral("SELECT * FROM people ORDER BY refid")); }
    QString CreateTitle() const { return gstrMsgBoxTitle + QStringLiteral(" - Create Table PEOPLE"); }
};

// Traced clauses: REFID C(38) NOT NULL always leads; names are trimmed and upper-cased; character
// takes its length, 10.4 giving C(10); date, logical and memo get fixed sizes D(8), L(1), M(4)
// whatever their length; decimal, money and integer all become Y(8); a type id outside the codes,
// E_LOST, gets no clause.
TEST_F(TableCreatorTest, FieldListHasAClauseForEachFieldType)
{
    Field(1, QStringLiteral("e_name"), QStringLiteral("30"), kChar);
    Field(2, QStringLiteral("E_DAY"), QStringLiteral("0"), kDate);
    Field(3, QStringLiteral("E_FLAG"), QStringLiteral("NULL"), kBit);
    Field(4, QStringLiteral("E_DEC"), QStringLiteral("12.5"), kDecimal);
    Field(5, QStringLiteral("E_AMT"), QStringLiteral("0"), kMoney);
    Field(6, QStringLiteral("E_NOTE"), QStringLiteral("0"), kMemo);
    Field(7, QStringLiteral("E_SEQ"), QStringLiteral("3"), kInt);
    Field(8, QStringLiteral("E_LOST"), QStringLiteral("5"), QStringLiteral("9999999999999999"));
    Field(9, QStringLiteral(" e_pad "), QStringLiteral("10.4"), kChar);
    auto creator = Creator();
    ASSERT_TRUE(creator->CreateTable(kTableId));
    EXPECT_EQ(CreatedFieldList(), QStringLiteral("REFID C(38) NOT NULL,E_NAME C(30) NULL,E_DAY D(8) NULL,E_FLAG L(1) "
                                                 "NULL,E_DEC Y(8) NULL,E_AMT Y(8) NULL,E_NOTE M(4) NULL,E_SEQ Y(8) "
                                                 "NULL,E_PAD C(10) NULL"));
    // The staging database is opened from the tarn folder before anything else and closed last.
    EXPECT_EQ(RecordingRepair::Calls().front(), QStringLiteral("OpenDbc(%1/|tarn)").arg(gobjEnvironment->TarnFolder()));
    // The second call ends with REFID as its key column.
    EXPECT_TRUE(RecordingRepair::Calls().at(1).endsWith(QLatin1String("|REFID)")));
    EXPECT_EQ(RecordingRepair::Calls().back(), QStringLiteral("CloseDbc()"));
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(framework::StagingTableExists(QStringLiteral("people")));
}

TEST_F(TableCreatorTest, CharacterFieldWithoutLengthIsRefusedByName)
{
    Field(1, QStringLiteral("E_ID"), QStringLiteral("10"), kChar);
    Field(2, QStringLiteral("E_CODE"), QStringLiteral("0"), kChar);
    auto creator = Creator();
    EXPECT_FALSE(creator->CreateTable(kTableId));
    // A character field of length 0 yields "C NULL" with no size, which the component refuses; the
    // database is still closed and no table is left.
    EXPECT_EQ(CreatedFieldList(), QStringLiteral("REFID C(38) NOT NULL,E_ID C(10) NULL,E_CODE C NULL"));
    ExpectBox(CreateTitle(), QStringLiteral("Error creating table (PEOPLE)."));
    EXPECT_EQ(RecordingRepair::Calls().back(), QStringLiteral("CloseDbc()"));
    EXPECT_FALSE(framework::StagingTableExists(QStringLiteral("PEOPLE")));
}

// Each refusal happens before the repair component is called; deleting a missing table without
// handling the database succeeds silently.
TEST_F(TableCreatorTest, ChecksBeforeCreatingTellTheirOwnMessages)
{
    {
        // Without a single field definition anywhere.
        Execute(kLink, QStringLiteral("DELETE FROM impfield WHERE ifieldid <> ''"));
        auto creator = Creator();
        EXPECT_FALSE(creator->CreateTable(kTableId));
        ExpectBox(kInvalid, QStringLiteral("Field list cannot be found."));
    }
    Field(1, QStringLiteral("E_ID"), QStringLiteral("10"), kChar);
    auto creator = Creator();
    creator->SetTableName(QString());
    EXPECT_FALSE(creator->CreateTable(kTableId));
    ExpectBox(kInvalid, QStringLiteral("Table name cannot be blank."));
    EXPECT_FALSE(creator->DeleteTable(true));
    ExpectBox(kInvalid, QStringLiteral("Table name cannot be blank."));

    creator->SetTableName(QStringLiteral("PEOPLE"));
    EXPECT_FALSE(creator->DeleteTable(true));
    ExpectBox(kInvalid, QStringLiteral("Table does not exists in database."));
    EXPECT_FALSE(creator->RebuildTable(kTableId));
    ExpectBox(kInvalid, QStringLiteral("Table does not exists in database."));
    EXPECT_TRUE(creator->DeleteTable(false));
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(RecordingRepair::Calls().isEmpty());
}

TEST_F(TableCreatorTest, TableWithoutFieldsLeavesAnExistingTableAlone)
{
    Field(1, QStringLiteral("E_ID"), QStringLiteral("10"), kChar);
    ASSERT_TRUE(Creator()->CreateTable(kTableId));
    Execute(kStaging, QStringLiteral("INSERT INTO people (refid, e_id) VALUES ('1', 'a')"));
    auto creator = Creator();
    // Cleared so only the second creator's calls are counted.
    RecordingRepair::Calls().clear();
    // An id with no field definitions yields no field list, so the existing table and its row are
    // left untouched.
    EXPECT_FALSE(creator->CreateTable(QStringLiteral("no-such-table'id")));
    ExpectBox(kInvalid, QStringLiteral("Field list for this table was not created."));
    EXPECT_TRUE(RecordingRepair::Calls().isEmpty());
    EXPECT_EQ(People(), QStringList{QStringLiteral("1|a")});
}

TEST_F(TableCreatorTest, DatabaseThatCannotBeOpenedIsNamed)
{
    Field(1, QStringLiteral("E_ID"), QStringLiteral("10"), kChar);
    auto creator = Creator();
    // With the database file moved away the open fails; the message names its path, and CloseDbc
    // is never called since nothing was opened.
    ASSERT_TRUE(QFile::rename(gobjEnvironment->TarnDBC(), gobjEnvironment->TarnDBC() + QStringLiteral(".away")));
    EXPECT_FALSE(creator->CreateTable(kTableId));
    ExpectBox(gstrMsgBoxTitle + QStringLiteral(" - Create Table"),
              QStringLiteral("Database '") + gobjEnvironment->TarnDBC() + QStringLiteral("' cannot be opened."));
    EXPECT_FALSE(RecordingRepair::Calls().contains(QStringLiteral("CloseDbc()")));
}

// A rebuild keeps the rows: the text '12.5' converts to money, the empty amount stays empty and
// the added flag starts empty; no table is dropped until DeleteTable.
TEST_F(TableCreatorTest, CreateRebuildAndDropKeepTheRowsUntilTheDrop)
{
    Field(1, QStringLiteral("E_NAME"), QStringLiteral("10"), kChar);
    Field(2, QStringLiteral("E_AMT"), QStringLiteral("10"), kChar);
    ASSERT_TRUE(Creator()->CreateTable(kTableId));
    Execute(kStaging, QStringLiteral("INSERT INTO people (refid, e_name, e_amt) VALUES ('1', 'Ann', '12.5')"));
    Execute(kStaging, QStringLiteral("INSERT INTO people (refid, e_name, e_amt) VALUES ('2', 'Bob', '')"));

    // The name widened, the amount now money, a flag added.
    Execute(kLink, QStringLiteral("UPDATE impfield SET if_length = 40 WHERE ifieldid = 'F1'"));
    Execute(kLink, QStringLiteral("UPDATE impfield SET if_dtype = '%1' WHERE ifieldid = 'F2'").arg(kMoney));
    Field(3, QStringLiteral("E_FLAG"), QStringLiteral("1"), kBit);
    auto creator = Creator();
    ASSERT_TRUE(creator->RebuildTable(kTableId));
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_EQ(People(), (QStringList{QStringLiteral("1|Ann|12.5|"), QStringLiteral("2|Bob||")}));
    EXPECT_FALSE(RecordingRepair::Calls().filter(QStringLiteral("DropDbcTable")).size());

    ASSERT_TRUE(creator->DeleteTable(true));
    EXPECT_FALSE(framework::StagingTableExists(QStringLiteral("PEOPLE")));
    EXPECT_EQ(RecordingRepair::Calls().mid(RecordingRepair::Calls().size() - 3),
              (QStringList{QStringLiteral("OpenDbc(%1/|tarn)").arg(gobjEnvironment->TarnFolder()),
                           QStringLiteral("DropDbcTable(PEOPLE)"), QStringLiteral("CloseDbc()")}));
}

// 'lots' cannot become money, so the rebuild reports the create error and the old table keeps its
// text column and row.
TEST_F(TableCreatorTest, RebuildThatCannotConvertLeavesTheOldTableAndItsRows)
{
    Field(1, QStringLiteral("E_NAME"), QStringLiteral("10"), kChar);
    Field(2, QStringLiteral("E_AMT"), QStringLiteral("10"), kChar);
    ASSERT_TRUE(Creator()->CreateTable(kTableId));
    Execute(kStaging, QStringLiteral("INSERT INTO people (refid, e_name, e_amt) VALUES ('1', 'Ann', 'lots')"));
    const QStringList before = People();

    Execute(kLink, QStringLiteral("UPDATE impfield SET if_dtype = '%1' WHERE ifieldid = 'F2'").arg(kMoney));
    EXPECT_FALSE(Creator()->RebuildTable(kTableId));
    ExpectBox(CreateTitle(), QStringLiteral("Error creating table (PEOPLE)."));
    EXPECT_EQ(People(), before);
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT e_amt FROM people")), QStringList{QStringLiteral("lots")});
}

// The tables the staging database is made with, as its schema script creates them.
QStringList SchemaTables()
{
    // With the script unreadable the list is empty, which the test's count assertion then catches.
    QFile schema(QStringLiteral(DATA_SCRIPT_DIR "/tarn.schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return {};
    // Captures the word after CREATE TABLE in any letter case; static so it is compiled once.
    static const QRegularExpression create(QStringLiteral("CREATE TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = create.globalMatch(QString::fromUtf8(schema.readAll())); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Every schema table, upper- and lower-case, is refused by create, rebuild and both delete modes
// with one box each, still exists afterwards, and the repair component is never called; the rows
// seeded in IBATCH and types survive.
TEST_F(TableCreatorTest, TablesOfTheProgramItselfAreNeitherCreatedRebuiltNorDropped)
{
    const QStringList tables = SchemaTables();
    // At least seven tables, so a missing or emptied script cannot pass with an empty loop.
    ASSERT_GE(tables.size(), 7);
    Execute(kStaging, QStringLiteral("INSERT INTO IBATCH (IBATCHID, result) VALUES ('B1', 'OK')"));
    Execute(kStaging, QStringLiteral("INSERT INTO types (typerefid, typeid) VALUES ('T1', 'GRADE')"));
    Field(1, QStringLiteral("E_ID"), QStringLiteral("10"), kChar);
    auto creator = Creator();
    for (const QString& table : tables) {
        // A definition of that name, stored before names were checked, in either letter case.
        for (const QString& name : {table.toUpper(), table.toLower()}) {
            SCOPED_TRACE(name.toStdString());
            const QString refused = QStringLiteral("Table %1 belongs to the program and cannot be changed.").arg(name);
            creator->SetTableName(name);
            EXPECT_FALSE(creator->CreateTable(kTableId));
            ExpectBox(kInvalid, refused);
            EXPECT_FALSE(creator->RebuildTable(kTableId));
            ExpectBox(kInvalid, refused);
            for (const bool handleDbc : {true, false}) {
                EXPECT_FALSE(creator->DeleteTable(handleDbc));
                ExpectBox(kInvalid, refused);
            }
            EXPECT_TRUE(framework::StagingTableExists(table));
        }
    }
    EXPECT_TRUE(RecordingRepair::Calls().isEmpty());
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT IBATCHID, result FROM IBATCH")),
              QStringList{QStringLiteral("B1|OK")});
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT typerefid, typeid FROM types")),
              QStringList{QStringLiteral("T1|GRADE")});
}

}  // namespace
}  // namespace stagingtest
