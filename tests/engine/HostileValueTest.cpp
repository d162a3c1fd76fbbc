// Outside values that would change a statement or a filter if they were pasted into its text,
// carried through whole runs: a flat file's fields imported into the staging table, record-
// selection criteria narrowing the lines, the staging rows exported back to a flat file, and
// names in definitions (tables, fields, flat files). Each reaches the databases, the filters and
// the file system only as data.
#include "engine/drivers/CExportData.h"
#include "engine/drivers/CImportData.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/engine/ExportFixture.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/support/HostileValues.h"

#include <QDir>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using testsupport::HostileValues;

constexpr int kNameLength = 30;

QString Key(std::size_t i)
{
    return QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
}

// A value as the import and the export store and write it: their formatting drops every "'".
QString Formatted(const QString& value)
{
    return QString(value).remove(u'\'');
}

// The reader rejects a line holding a binary character such as NUL, with a message naming it,
// rather than store a value no text column keeps whole.
bool Readable(const QString& value)
{
    return !value.contains(QChar(u'\0'));
}

class HostileValueTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        ExecuteStaging(QStringLiteral("CREATE TABLE canary (REFID C(38) NOT NULL PRIMARY KEY, NOTE C(10))"));
        ExecuteStaging(QStringLiteral("INSERT INTO canary VALUES ('C1', 'alive')"));
        QByteArray lines;
        for (std::size_t i = 0; i < HostileValues().size(); ++i)
            lines += (Key(i) + u',' + HostileValues()[i].value + QStringLiteral("\r\n")).toUtf8();
        AddImportFile({.id = "H1",
                       .description = "Hostile",
                       .table = "people",
                       .lines = lines,
                       .idLength = 4,
                       .nameLength = kNameLength});
    }

    bool Import()
    {
        engine::CImportData run;
        return run.ImportData(QStringLiteral("ALL"));
    }

    // A record-selection criterion on NAME, written as the rules editor writes it: through a
    // record set, its value bound.
    void SetCriterion(const QString& value)
    {
        using mdlMainFunc::DataLocation;
        const QString link = mdlMainFunc::GetDL(DataLocation::LinkDatabase);
        ExecuteLink(QStringLiteral("DELETE FROM imprecsel WHERE dlimportid = 'H1R'"));
        const adodb::RecordsetPtr rows = gobjDataAccess->SelectRecord(
            link, QString(), QStringLiteral("imprecsel"), QStringLiteral("*"), QStringLiteral("dlimportid"),
            QStringLiteral("zz"), QStringLiteral("="), adodb::DataTypeEnum::Char, false);
        rows->AddNew();
        rows->Fields()[QStringLiteral("dlimportid")].SetValue(QStringLiteral("H1R"));
        rows->Fields()[QStringLiteral("imprecsid")].SetValue(QStringLiteral("C1"));
        rows->Fields()[QStringLiteral("fieldid")].SetValue(QStringLiteral("H1E2"));
        rows->Fields()[QStringLiteral("fldvalue")].SetValue(value);
        rows->Fields()[QStringLiteral("fldoperat")].SetValue(
            CodeId(QStringLiteral("VALOPERATOR"), QStringLiteral("=")));
        rows->Update();
        ASSERT_TRUE(gobjDataAccess->UpdateRecordSet(link, QString(), rows));
    }

    // Writes a value into one column of a link-database row, as the definition editors write:
    // through a record set, the value bound.
    void SetLinkValue(const QString& table, const QString& keyField, const QString& key, const QString& field,
                      const QString& value)
    {
        const QString link = mdlMainFunc::GetDL(mdlMainFunc::DataLocation::LinkDatabase);
        const adodb::RecordsetPtr rows =
            gobjDataAccess->SelectRecord(link, QString(), table, QStringLiteral("*"), keyField, key,
                                         QStringLiteral("="), adodb::DataTypeEnum::Char, false);
        ASSERT_FALSE(rows->IsEOF());
        rows->Fields()[field].SetValue(value);
        rows->Update();
        ASSERT_TRUE(gobjDataAccess->UpdateRecordSet(link, QString(), rows));
    }

    // The staging table's rows as "id|name", the bytes SQLite holds read as UTF-8.
    QStringList People() const
    {
        return PlainDatabase(StagingDatabase()).Rows(QStringLiteral("SELECT id, name FROM people ORDER BY id"));
    }

    void ExpectNothingElseTouched() const
    {
        const PlainDatabase staging(StagingDatabase());
        EXPECT_EQ(staging.Rows(QStringLiteral("SELECT refid, note FROM canary")), QStringList{"C1|alive"});
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM students")), QStringLiteral("3"));
        EXPECT_EQ(staging.IntegrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(PlainDatabase(LinkDatabase()).IntegrityCheck(), QStringLiteral("ok"));
    }
};

TEST_F(HostileValueTest, ImportStoresEveryFieldAsItsValueAndTheExportWritesItBack)
{
    ASSERT_TRUE(Import());
    QStringList expected;
    QStringList rejected;
    QByteArray exported;
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        const QString& value = HostileValues()[i].value;
        if (!Readable(value)) {
            rejected << QStringLiteral("%1|%2,%3|The line holds a binary character (code 0) at position %4.")
                            .arg(i + 1)
                            .arg(Key(i), QString(value).replace(QChar(u'\0'), u'?'))
                            .arg(Key(i).size() + 2 + value.indexOf(QChar(u'\0')));
            continue;
        }
        expected << Key(i) + u'|' + Formatted(value);
        exported += (Key(i) + u',' + Formatted(value) + QStringLiteral("\r\n")).toUtf8();
    }
    EXPECT_EQ(People(), expected);
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT linenum, linetext, notes FROM iline ORDER BY linenum")), rejected);
    ExpectNothingElseTouched();

    AddExportFile(
        {.id = "X1",
         .description = "Hostile out",
         .table = "people",
         .header = false,
         .elements = {{.field = "ID", .length = "4"}, {.field = "NAME", .length = QString::number(kNameLength)}}});
    engine::CExportData run;
    ASSERT_TRUE(run.ExportData(QStringLiteral("X1")));
    EXPECT_EQ(Bytes(OutPath(QStringLiteral("X1.txt"))), exported);
    ExpectNothingElseTouched();
}

TEST_F(HostileValueTest, ACriterionValueSelectsOnlyTheLinesHoldingIt)
{
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        const testsupport::HostileValue& hostile = HostileValues()[i];
        SCOPED_TRACE(hostile.name);
        ExecuteStaging(QStringLiteral("DELETE FROM people"));
        SetCriterion(hostile.value);
        // The file's values lose their quotes on reading, so a criterion holding one matches no
        // line, and the run ends with no data for its criteria; so does one whose line the
        // reader rejected.
        const bool matches = !hostile.value.contains(u'\'') && Readable(hostile.value);
        EXPECT_EQ(Import(), matches);
        EXPECT_EQ(People(), matches ? QStringList{Key(i) + u'|' + hostile.value} : QStringList());
    }
    ExpectNothingElseTouched();
}

// Names from definition rows (the staging table of a file, the field of an element) are
// looked up in the staging database's catalog before any statement holds them: a hostile name
// fails its file, and nothing in the databases changes.
TEST_F(HostileValueTest, HostileNamesInDefinitionsFailTheirFileAndTouchNothing)
{
    AddExportFile({.id = "X1",
                   .description = "Hostile out",
                   .table = "people",
                   .header = false,
                   .elements = {{.field = "ID", .length = "4"}, {.field = "NAME", .length = "30"}}});
    for (const testsupport::HostileValue& hostile : HostileValues()) {
        SCOPED_TRACE(hostile.name);
        SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("H1"),
                     QStringLiteral("dl_table"), hostile.value);
        EXPECT_FALSE(Import());
        SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("H1"),
                     QStringLiteral("dl_table"), QStringLiteral("people"));
        SetLinkValue(QStringLiteral("dlelement"), QStringLiteral("de_recid"), QStringLiteral("H1E2"),
                     QStringLiteral("de_field"), hostile.value);
        EXPECT_FALSE(Import());
        SetLinkValue(QStringLiteral("dlelement"), QStringLiteral("de_recid"), QStringLiteral("H1E2"),
                     QStringLiteral("de_field"), QStringLiteral("NAME"));

        SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("X1"),
                     QStringLiteral("dl_table"), hostile.value);
        engine::CExportData run;
        EXPECT_FALSE(run.ExportData(QStringLiteral("X1")));
        SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("X1"),
                     QStringLiteral("dl_table"), QStringLiteral("people"));
    }
    EXPECT_EQ(People(), QStringList());
    ExpectNothingElseTouched();
}

// A flat file's name from its definition is only ever a path to open and a value in the run
// log: a hostile one is a file that cannot be found, logged as it is.
TEST_F(HostileValueTest, AHostileFileNameIsAFileNotFoundAndLoggedAsItIs)
{
    for (const testsupport::HostileValue& hostile : HostileValues()) {
        SCOPED_TRACE(hostile.name);
        SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("H1"),
                     QStringLiteral("dllocation"), hostile.value);
        EXPECT_FALSE(Import());
        EXPECT_TRUE(PlainDatabase(StagingDatabase())
                        .Rows(QStringLiteral("SELECT rtrim(fileloc) FROM ifile"))
                        .contains(hostile.value));
    }
    EXPECT_EQ(People(), QStringList());

    // A NUL ends a path where the system reads it: the file before it is never the one meant.
    const QString nul(QChar(u'\0'));
    const QString readable = WriteFile("K01,Ann\r\n", QStringLiteral("before-nul.txt"));
    SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("H1"),
                 QStringLiteral("dllocation"), readable + nul + QStringLiteral(".bak"));
    EXPECT_FALSE(Import());
    EXPECT_EQ(People(), QStringList());
    ExecuteStaging(QStringLiteral("INSERT INTO people VALUES ('R1', 'K01', 'Ann')"));
    AddExportFile({.id = "X1",
                   .description = "Hostile out",
                   .table = "people",
                   .header = false,
                   .elements = {{.field = "ID", .length = "4"}, {.field = "NAME", .length = "30"}}});
    // A name a temporary file could be made from, were the path read only up to its NUL.
    SetLinkValue(QStringLiteral("dlinkfile"), QStringLiteral("dl_fileid"), QStringLiteral("X1"),
                 QStringLiteral("dllocation"), OutPath(QStringLiteral("writtenXXXXXX")) + nul + QStringLiteral(".bak"));
    engine::CExportData run;
    EXPECT_FALSE(run.ExportData(QStringLiteral("X1")));
    EXPECT_EQ(QDir(OutPath(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());
    ExpectNothingElseTouched();
}

}  // namespace
}  // namespace enginetest
