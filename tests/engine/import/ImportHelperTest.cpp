// The import of one file into its staging table, checked against the staging rows and the run
// log rows it leaves.
#include "engine/codes/CCodeTranslator.h"
#include "engine/import/CImportHelper.h"
#include "engine/import/ImportMessages.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "framework/values/ErrorTrapHook.h"
#include "platform/system/DecimalNumber.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/engine/DiskThatFills.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/engine/ReaderFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/ExactNumberCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

namespace enginetest {
namespace {

using engine::CImportHelper;
using engine::ImportMessages;
using framework::ImportStatus;

// Students imported from a comma-delimited file: id (unique), last name (required, upper case),
// birth date, grade (a lookup), school (a parent key), status (translated) and a note with a
// default.
class ImportHelperTest : public ReaderFixture {
protected:
    void SetUp() override
    {
        ReaderFixture::SetUp();
        ExecuteStaging(QStringLiteral("CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, STUD_ID C(6), "
                                      "LNAME C(20), BDATE D, GRADE C(2), SCHOOL C(4), STATUS C(10), NOTE C(10), "
                                      "OTHER C(5))"));
        ExecuteStaging(QStringLiteral("CREATE TABLE schools (REFID C(38) NOT NULL PRIMARY KEY, SCH_CODE C(4))"));
        ExecuteStaging(QStringLiteral("CREATE TABLE lookups (REFID C(38) NOT NULL PRIMARY KEY, e_type C(20), "
                                      "e_code C(150))"));
        ExecuteStaging(QStringLiteral("INSERT INTO schools VALUES ('1', 'S1'), ('2', 'S2')"));
        ExecuteStaging(QStringLiteral("INSERT INTO lookups VALUES ('1', 'GRADE', '09'), ('2', 'GRADE', '10')"));
        ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('R0', '100', 'Old', NULL, '09', 'S1', 'OLD', "
                                      "'kept', 'x')"));
        AddTranslation(QStringLiteral("STAT"), QStringLiteral("A"), QStringLiteral("ACTIVE"));
        engine::RenewCodeObjects();
        ElementList({
            {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
            {.field = "LNAME", .length = "20", .usage = "REQYES", .format = "UCASE"},
            {.field = "BDATE", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
            {.field = "GRADE", .length = "2", .lookup = true, .lookupType = "GRADE"},
            {.field = "SCHOOL", .length = "4"},
            {.field = "STATUS", .length = "10", .codeType = "STAT"},
            {.field = "NOTE", .length = "10", .valueType = "IFEMPTY", .value = "none"},
        });
        ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'STUD_ID'"));
        ExecuteLink(QStringLiteral("UPDATE dlelement SET isparentid = .T., tparent = 'schools', tpfield = 'sch_code' "
                                   "WHERE de_field = 'SCHOOL'"));
        gstrAddAction = QStringLiteral("A");
        gstrUpdAction = QStringLiteral("U");
        gstrRecordSelectFilter.clear();
    }

    // The file definition F1 over the flat file of these bytes, as the driver hands it over.
    adodb::RecordsetPtr Definition(const QByteArray& bytes, const QString& type = QStringLiteral("FDELIMETED"),
                                   const QString& delimiter = QStringLiteral(","))
    {
        ExecuteLink(QStringLiteral("DELETE FROM dlinkfile WHERE dl_fileid = 'F1'"));
        ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dllocation, dl_type, "
                                   "dl_delim, dl_start, dl_direct) VALUES ('F1', 'Students', 'students', '%1', '%2', "
                                   "'%3', 0, '%4')")
                        .arg(WriteFile(bytes), CodeId(QStringLiteral("ATYPE"), type),
                             CodeId(QStringLiteral("FDELIMETER"), delimiter),
                             CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FIMPORT"))));
        return QueryLink(QStringLiteral("SELECT * FROM dlinkfile WHERE dl_fileid = 'F1'"));
    }

    // Runs the import of F1 in a run of its own, as the driver does; the helper's status and
    // the steps it raised are kept.
    bool Import(const QByteArray& bytes, const QString& delimiter = QStringLiteral(","))
    {
        const adodb::RecordsetPtr definition = Definition(bytes, fileType, delimiter);
        const engine::StagingWait wait(stagingWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        EXPECT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
        run->ITableHelper()->AddTable(QStringLiteral("F1"));
        CImportHelper helper(wait);
        QObject::connect(&helper, &CImportHelper::CurrentProcessAction, [&](const QString& text) {
            steps << text;
            if (onStep)
                onStep(text);
        });
        QObject::connect(&helper, &CImportHelper::SetProgressBarCurrent, [&](int step) { EXPECT_EQ(step, 1); });
        helper.SetIBatchCreator(run);
        if (linesAtOnce)
            helper.SetLinesAtOnce(*linesAtOnce);
        const bool imported = helper.ProcessImportFile(*definition);
        status = helper.ImportStatusResult();
        errorMessage = helper.ErrorMessage();
        helperHeld = helper.ReaderHeldDatabase();
        run->ITableHelper()->AddResult(status);
        run->IBatchHelper()->AddResult(status);
        if (beforeRunEnds)
            beforeRunEnds();
        EXPECT_TRUE(run->EndImport());
        return imported;
    }

    // The students table made again of these columns, read by these elements, STUD_ID the id.
    void RemakeStudents(const QString& columns, const std::vector<ElementRow>& elements)
    {
        ExecuteStaging(QStringLiteral("DROP TABLE students"));
        ExecuteStaging(QStringLiteral("CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, %1)").arg(columns));
        ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
        ElementList(elements);
        ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'STUD_ID'"));
    }

    QStringList Students()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT refid, stud_id, lname, bdate, grade, school, status, note, "
                                                 "other FROM students ORDER BY stud_id")),
                    {"refid", "stud_id", "lname", "bdate", "grade", "school", "status", "note", "other"});
    }
    // The run's wait, in all, for whatever holds the staging database.
    std::chrono::milliseconds stagingWait = engine::StagingTransaction::DefaultWait;
    // Whether the last import was kept from storing its file by another program's read.
    bool helperHeld = false;

    QStringList FileRow()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT * FROM ifile")), {"success", "fail", "total", "result", "notes"});
    }
    QStringList Lines()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT * FROM iline ORDER BY linenum")),
                    {"linenum", "linetext", "validtype", "result", "fail", "notes"});
    }

    ui::ScriptedUi ui;  // an unattended import shows no message box
    std::optional<std::size_t> linesAtOnce;  // the lines the helper holds at a time
    QString fileType = QStringLiteral("FDELIMETED");  // the type of the files Import reads
    QStringList steps;
    std::function<void(const QString&)> onStep;  // called with each step the helper raises
    std::function<void()> beforeRunEnds;         // called once the file ended, before the run's end
    ImportStatus status = ImportStatus::Success;
    QString errorMessage;
};

const QByteArray kTwoGoodLines = "100,smith,01/02/2005,10,S1,A,\r\n"
                                 "101,jones,02/03/2006,09,S2,A,hello\r\n";

TEST_F(ImportHelperTest, NewRowsStoreTheDateEachTextNames)
{
    // Dates as long as their element and shorter (padded), the zero date, a leap day and no date.
    EXPECT_TRUE(Import("101,a,02/29/2004,09,S1,A,\r\n"
                       "102,b,1/2/2005,09,S1,A,\r\n"
                       "103,c,12/30/1899,09,S1,A,\r\n"
                       "104,d,12/31/1899,09,S1,A,\r\n"
                       "105,e,,09,S1,A,\r\n"
                       "106,f,11/30/99,09,S1,A,\r\n"));
    EXPECT_EQ(status, ImportStatus::Success);
    QStringList dates;
    for (const QString& student : Students())
        dates << student.section(QLatin1Char('|'), 1, 1) + QLatin1Char('=') + student.section(QLatin1Char('|'), 3, 3);
    EXPECT_EQ(dates, (QStringList{"100=", "101=2/29/2004", "102=1/2/2005", "103=12/30/1899", "104=12/31/1899",
                                  "105=", "106=11/30/1999"}));
}

// 12/30/1899 is a day like any other: stored, kept by a second import of it, and in an id no
// empty date.
TEST_F(ImportHelperTest, TheDayOf12301899IsStoredKeptAndFoundAsADay)
{
    const auto stored = [&] {
        const PlainDatabase staging(StagingDatabase());
        return staging.Rows(QStringLiteral("SELECT trim(stud_id), quote(bdate) FROM students ORDER BY 1, 2"));
    };
    const QByteArray file = "103,c,12/30/1899,09,S1,A,\r\n";
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(stored(), (QStringList{"100|NULL", "103|'1899-12-30'"}));
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(stored(), (QStringList{"100|NULL", "103|'1899-12-30'"})) << "a second import keeps the day";
    // With the date part of the id, the stored 100 of no date is not the line's 100 of that day.
    ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'BDATE'"));
    ASSERT_TRUE(Import("100,d,12/30/1899,09,S1,A,\r\n"
                       "100,e,,09,S1,A,\r\n"));
    EXPECT_EQ(stored(), (QStringList{"100|'1899-12-30'", "100|NULL", "103|'1899-12-30'"}));
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT lname FROM students WHERE bdate IS NULL")), {"lname"}),
              QStringList{"E"});
}

TEST_F(ImportHelperTest, OneFileLeavesItsRowsAndItsLog)
{
    EXPECT_TRUE(Import("100,smith,01/02/2005,10,S1,A,\r\n"     // an existing id: updated
                       "101,jones,02/03/2006,09,S2,A,hello\r\n"  // a new row
                       "102,,03/04/2006,09,S1,A,\r\n"            // a required field missing
                       "103,brown,13/45/2006,09,S1,A,\r\n"       // an invalid date
                       "101,again,02/03/2006,09,S2,A,\r\n"       // an id repeated in the file
                       "104,gray,,11,S1,A,\r\n"                  // a grade that is no lookup code
                       "105,white,,09,S9,A,\r\n"                 // a school that is no parent
                       "106,o'hara,,09,S2,,\r\n"));              // empty values and a quote
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(errorMessage, QString());
    QStringList students = Students();
    ASSERT_EQ(students.size(), 3);
    for (const int added : {1, 2}) {
        EXPECT_EQ(students[added].section(QLatin1Char('|'), 0, 0).size(), 36) << "a new sequential id";
        students[added] = students[added].section(QLatin1Char('|'), 1);
    }
    // The existing row keeps its key and the column no element names; the formats, the
    // translation and the default are applied; an empty date is stored as no date.
    EXPECT_EQ(students, (QStringList{"R0|100|SMITH|1/2/2005|10|S1|ACTIVE|none|x",
                                     "101|JONES|2/3/2006|09|S2|ACTIVE|hello|", "106|OHARA||09|S2||none|"}));
    EXPECT_EQ(FileRow(), (QStringList{"3|5|8|ISP|Data imported successfully."}));
    EXPECT_EQ(Lines(),
              (QStringList{
                  "3|102,,03/04/2006,09,S1,A,|RF|ISP|1|LNAME field is required and cannot be blank.",
                  "4|103,brown,13/45/2006,09,S1,A,|RF|ISP|1|BDATE [13/45/2006] field value is not valid.",
                  "5|101,AGAIN,02/03/2006,09,S2,ACTIVE,none|DI|ISP|1|The record with the same ID was already "
                  "imported.\r\nThe filter criteria was: STUD_ID='101'.",
                  "6|104,GRAY,,11,S1,ACTIVE,none|DI|ISP|1|GRADE field value: '11' does not exists in Lookups table "
                  "(Lookup type is: GRADE).",
                  "7|105,WHITE,,09,S9,ACTIVE,none|DI|ISP|1|SCH_CODE field value: 'S9' does not exists in SCHOOLS "
                  "table.",
              }));
    EXPECT_EQ(steps, (QStringList{"Getting Import File Element List ...",
                                  "Reading import file: " + QueryLink("SELECT dllocation FROM dlinkfile")
                                                                ->Fields()[0].Value().toString().trimmed() + " ...",
                                  "Getting MORVIK Solvan Data ...",
                                  "Importing data into MORVIK Solvan table STUDENTS ...",
                                  "Please wait while saving imported MORVIK Solvan data. This may take a while..."}));
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_TRUE(ui.boxes().empty());
}

// A failed ending: what is changed before the import, and the message it must end with.
struct Ending {
    const char* name;
    const char* linkSql;     // run on the link database before the import
    const char* stagingSql;  // and on the staging database
    const char* filter;      // the record-selection filter
    QByteArray file;
    const char* message;
    bool recorded;       // the message is also the helper's ErrorMessage
    const char* reason;  // what the notes tell before the message, in the failure's own words
};

class ImportEndingTest : public ImportHelperTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ImportEndingTest, FailedEndingIsLoggedAndNothingIsWritten)
{
    const Ending& c = GetParam();
    const QStringList before = Students();
    Definition(c.file);
    if (*c.linkSql)
        ExecuteLink(QString::fromUtf8(c.linkSql));
    if (*c.stagingSql)
        ExecuteStaging(QString::fromUtf8(c.stagingSql));
    gstrRecordSelectFilter = QString::fromUtf8(c.filter);
    const engine::StagingWait wait(stagingWait);
    auto run = std::make_shared<engine::CIBatchCreator>(wait);
    ASSERT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
    CImportHelper helper(wait);
    helper.SetIBatchCreator(run);
    EXPECT_FALSE(helper.ProcessImportFile(*QueryLink("SELECT * FROM dlinkfile WHERE dl_fileid = 'F1'")));
    EXPECT_EQ(helper.ImportStatusResult(), ImportStatus::Failed);
    EXPECT_EQ(helper.ErrorMessage(), c.recorded ? QString::fromUtf8(c.message) : QString());
    EXPECT_TRUE(run->EndImport());
    const QStringList file = FileRow();
    ASSERT_EQ(file.size(), 1);
    // The ending text comes last; a failure that stopped the file is told before it.
    const QString notes = file[0].section(u'|', 4);
    EXPECT_EQ(file[0].section(u'|', 3, 3), "IFA");
    const QString message = QString::fromUtf8(c.message);
    const QString reason = QString::fromUtf8(c.reason);
    if (reason.isEmpty())
        EXPECT_TRUE(notes == message || notes.endsWith("\r\n" + message)) << file[0].toStdString();
    else
        EXPECT_TRUE(notes.contains(reason) && notes.endsWith("\r\n" + message))
            << file[0].toStdString();
    if (!*c.stagingSql) {
        EXPECT_EQ(Students(), before);
    }
    EXPECT_EQ(Rows(*QueryStaging("SELECT COUNT(*) AS n FROM schools"), {"n"}), QStringList{"2"});
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ImportEndingTest,
    ::testing::Values(
        Ending{"NoElements", "DELETE FROM dlelement", "", "", kTwoGoodLines, "Import file element list is not valid.",
               true, ""},
        Ending{"NoUniqueId", "UPDATE dlelement SET isuniqueid = .F.", "", "", kTwoGoodLines,
               "Unique ID field was not set.", true, ""},
        Ending{"EveryLineRejected", "", "", "", "102,,03/04/2006,09,S1,A,\r\n", "Import file has no valid records.",
               true, ""},
        Ending{"SelectionKeepsNoLine", "", "", "STUD_ID = '999'", kTwoGoodLines,
               "There was no data found for selected import criteria", true, ""},
        Ending{"StagingTableMissing", "", "DROP TABLE students", "", kTwoGoodLines, "Solvan data file is empty.",
               true, "The staging database has no table 'STUDENTS'."},
        Ending{"StagingTableNameHoldingSql", "UPDATE dlinkfile SET dl_table = 'students; DROP TABLE schools'", "", "",
               kTwoGoodLines, "Solvan data file is empty.", true, ""},
        Ending{"StagingRowIdsBeyondTheIndex", "",
               "INSERT INTO students (rowid, refid, stud_id) VALUES (9000000000000000000, 'R9', '999')", "",
               kTwoGoodLines, "Solvan data file is empty.", true,
               "The row ids of table students lie too far apart to be read for an import."},
        Ending{"ElementNamingNoStagingColumn", "UPDATE dlelement SET de_field = 'NICK' WHERE de_field = 'NOTE'", "",
               "", kTwoGoodLines, "Error importing data into MORVIK Solvan table STUDENTS.", false, ""}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// An element list that cannot be read goes to the error trap in the import helper's name.
TEST_F(ImportHelperTest, UnreadableElementListIsTrappedInTheHelpersName)
{
    ExecuteLink(QStringLiteral("DROP TABLE dlelement"));
    EXPECT_FALSE(Import(kTwoGoodLines));
    EXPECT_EQ(errorMessage, ImportMessages::ElementListNotValid);
    EXPECT_EQ(Procedures(trap), QStringList{QStringLiteral("CImportHelper.GetElementList")});
}

// A file whose path is longer than a character column holds (here some 600 characters) is read
// from its whole path, which its run record keeps whole too.
TEST_F(ImportHelperTest, AFileOfALongPathIsImportedAndLoggedByItsWholePath)
{
    const QTemporaryDir places;
    QString folder = places.path();
    for (int level = 0; level < 6; ++level)
        folder += QLatin1Char('/') + QStringLiteral("level%1_").arg(level) + QString(90, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString location = folder + QStringLiteral("/students.txt");
    ASSERT_GT(location.size(), 254);
    QFile file(location);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(kTwoGoodLines), kTwoGoodLines.size());
    file.close();
    const adodb::RecordsetPtr definition = Definition(kTwoGoodLines);
    ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dllocation = '%1'").arg(location));
    const engine::StagingWait wait(stagingWait);
    auto run = std::make_shared<engine::CIBatchCreator>(wait);
    ASSERT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
    CImportHelper helper(wait);
    helper.SetIBatchCreator(run);
    EXPECT_TRUE(helper.ProcessImportFile(*QueryLink("SELECT * FROM dlinkfile")));
    EXPECT_TRUE(run->EndImport());
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT * FROM ifile")), {"fileloc", "result"}),
              QStringList{location + "|ISA"});
}

TEST_F(ImportHelperTest, MissingFileAndSkippedActions)
{
    // Something other than a file where the file is named is told as what it is; a FIFO is
    // never opened, which would wait for a writer.
    const QTemporaryDir places;
    const QString fifo = places.filePath(QStringLiteral("students.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString location;
        const char* said;
    } cases[] = {
        {"missing file", QStringLiteral("/nonexistent/students.txt"), " cannot be found."},
        {"folder", places.path(), " is not a regular file."},
        {"FIFO", fifo, " is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const adodb::RecordsetPtr definition = Definition(kTwoGoodLines);
        ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dllocation = '%1'").arg(c.location));
        const engine::StagingWait wait(stagingWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        ASSERT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
        CImportHelper helper(wait);
        helper.SetIBatchCreator(run);
        EXPECT_FALSE(helper.ProcessImportFile(*QueryLink("SELECT * FROM dlinkfile")));
        EXPECT_TRUE(run->EndImport());
        EXPECT_EQ(FileRow(), QStringList{"0|1|1|IFA|Import File " + c.location + QString::fromLatin1(c.said)});
        ExecuteStaging("DELETE FROM ifile");
    }
    {
        SCOPED_TRACE("adds and updates skipped: passed over without a log entry");
        gstrAddAction = "S";
        gstrUpdAction = "S";
        EXPECT_TRUE(Import(kTwoGoodLines));
        EXPECT_EQ(status, ImportStatus::Success);
        EXPECT_EQ(Students(), QStringList{"R0|100|Old||09|S1|OLD|kept|x"});
        EXPECT_EQ(FileRow(), QStringList{"2|0|2|ISA|Data imported successfully."});
        EXPECT_TRUE(Lines().isEmpty());
    }
}

TEST_F(ImportHelperTest, AScoreBeyondItsIntegerColumnRefusesItsLineWithItsReason)
{
    ExecuteStaging("ALTER TABLE students ADD COLUMN SCORE I");
    ExecuteLink(QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_length, de_dtype, "
                               "de_usage, de_value, de_vtype, de_code, de_format, de_soform) VALUES ('E8', 'F1', 8, "
                               "'SCORE', 12, '%1', '%2', '', '', '', '%3', '%4')")
                    .arg(CodeId("FLDTYPE", "CHAR"), CodeId("USAGE", "REQNO"), CodeId("DATAFORM", "NCASE"),
                         CodeId("SDATAFORM", "THESAME")));
    // The integer column holds 32 bits: 99999 is stored, a score beyond them refuses its line with
    // the field, the value and the limit, and no error reaches the trap.
    EXPECT_TRUE(Import("101,jones,02/03/2006,09,S2,A,,2147483648\r\n"
                       "102,brown,02/03/2006,09,S2,A,,99999\r\n"));
    EXPECT_EQ(status, ImportStatus::Partial);
    QStringList students = Students();
    ASSERT_EQ(students.size(), 2);
    EXPECT_EQ(students[1].section('|', 1), "102|BROWN|2/3/2006|09|S2|ACTIVE|none|");
    const QString beyond =
        QStringLiteral("SCORE [%1] field value is outside the range of its column, -2147483648 to 2147483647.");
    EXPECT_EQ(Lines(), QStringList{"1|101,jones,02/03/2006,09,S2,A,,2147483648|RF|ISP|1|" + beyond.arg("2147483648")});
    EXPECT_TRUE(trap.failures().empty());

    // The same on an update: the lines around it are written.
    ExecuteStaging("DELETE FROM iline");
    ExecuteStaging("DELETE FROM ifile");
    const QStringList before = Students();
    EXPECT_TRUE(Import("103,white,02/03/2006,09,S2,A,,5\r\n"
                       "102,brown,02/03/2006,09,S2,A,,-2147483649\r\n"
                       "100,green,02/03/2006,09,S2,A,,6\r\n"));
    EXPECT_EQ(status, ImportStatus::Partial);
    students = Students();
    ASSERT_EQ(students.size(), 3);
    EXPECT_EQ(students[0], "R0|100|GREEN|2/3/2006|09|S2|ACTIVE|none|x");
    EXPECT_EQ(students[1], before[1]) << "the row of the refused update is as it was";
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT stud_id, score FROM students ORDER BY stud_id")),
                   {"stud_id", "score"}),
              (QStringList{"100|6", "102|99999", "103|5"}));
    EXPECT_EQ(FileRow(), QStringList{"2|1|3|ISP|Data imported successfully."});
    EXPECT_EQ(Lines(),
              QStringList{"2|102,brown,02/03/2006,09,S2,A,,-2147483649|RF|ISP|1|" + beyond.arg("-2147483649")});
    EXPECT_TRUE(trap.failures().empty());
}

// A row the store itself refuses (a check of the table's own across two columns, a unique index
// of its own on a column that is not the id) refuses its line alone, in the store's words naming
// what refused it; the lines around it are stored, in a group written whole and alone alike.
TEST_F(ImportHelperTest, ARowTheStoreRefusesRefusesItsLineAloneInTheStoresWords)
{
    RemakeStudents(QStringLiteral("STUD_ID C(6), A N(5,0), B N(5,0), CHECK (A < B)"),
                   {{.field = "STUD_ID", .length = "6"}, {.field = "A", .length = "5"}, {.field = "B", .length = "5"}});
    ExecuteStaging(QStringLiteral("CREATE UNIQUE INDEX one_a ON students (A)"));
    QByteArray lines = "k1,5,3\r\n";
    for (int row = 0; row < 200; ++row)
        lines += "n" + QByteArray::number(row) + "," + QByteArray::number(100 + row) + ",999\r\n";
    lines += "k2,100,200\r\n";  // A of n0 again
    EXPECT_TRUE(Import(lines));
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT count(*) AS n, min(a) AS lo, max(a) AS hi FROM students")),
                   {"n", "lo", "hi"}),
              QStringList{"200|100|299"});
    const QString refused = QStringLiteral("The line is not valid and cannot be imported into Solvan\r\nThe MORVIK "
                                           "Solvan table refused it: ");
    const QStringList logged = Lines();
    ASSERT_EQ(logged.size(), 2);
    // SQLite's own words name B's range check, which the line keeps: the words name the check broken.
    EXPECT_EQ(logged[0], "1|k1,5,3|DI|ISP|1|" + refused + "CHECK constraint failed: A < B");
    EXPECT_EQ(logged[1], "202|k2,100,200|DI|ISP|1|" + refused + "UNIQUE constraint failed: index one_a (A)");
    EXPECT_EQ(FileRow(), QStringList{"200|2|202|ISP|Data imported successfully."});
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_EQ(PlainDatabase(StagingDatabase()).Rows(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

TEST_F(ImportHelperTest, AChangeTheStoreRefusesRefusesItsLineAloneAndLeavesItsRowAsStored)
{
    RemakeStudents(QStringLiteral("STUD_ID C(6), A N(5,0), B N(5,0), CHECK (A < B)"),
                   {{.field = "STUD_ID", .length = "6"}, {.field = "A", .length = "5"}, {.field = "B", .length = "5"}});
    ExecuteStaging(QStringLiteral("CREATE UNIQUE INDEX one_a ON students (A)"));
    const PlainDatabase staging(StagingDatabase());
    staging.Rows(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                                "INSERT INTO students SELECT 'r' || i, 'n' || i, 100 + i, 999 FROM n"));
    // Every stored row changes its B; n0 would break the check, n5 would take n0's A.
    QByteArray lines = "n0,5,3\r\n";
    for (int row = 1; row < 200; ++row)
        lines += "n" + QByteArray::number(row) + "," + QByteArray::number(row == 5 ? 100 : 100 + row) + ",1000\r\n";
    EXPECT_TRUE(Import(lines));
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT stud_id || '|' || a || '|' || b FROM students "
                                          "WHERE b <> 1000 OR a <> 100 + substr(stud_id, 2) ORDER BY a")),
              (QStringList{"n0|100|999", "n5|105|999"}));
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT count(*) FROM students WHERE b = 1000")), QStringList{"198"});
    const QString refused = QStringLiteral("The line is not valid and cannot be imported into Solvan\r\nThe MORVIK "
                                           "Solvan table refused it: ");
    EXPECT_EQ(Lines(), (QStringList{"1|n0,5,3|DI|ISP|1|" + refused + "CHECK constraint failed: A < B",
                                    "6|n5,100,1000|DI|ISP|1|" + refused + "UNIQUE constraint failed: index one_a (A)"}));
    EXPECT_EQ(FileRow(), QStringList{"198|2|200|ISP|Data imported successfully."});
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_EQ(staging.Rows(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

TEST_F(ImportHelperTest, NewRowsRefusedAsTheLinesAreTakenStopTheFileWithNothingOfItStored)
{
    // The new rows are written NewRowsAtOnce at a time while the lines are taken: a row refused
    // there stops the file at once, and what was written before it is not kept either.
    QByteArray lines = "100,smith,01/02/2005,10,S1,A,\r\n";  // an update of the stored 100
    const int newRows = int(CImportHelper::NewRowsAtOnce) + 5;
    for (int row = 0; row < newRows; ++row)
        lines += QByteArray::number(1000 + row) + ",jones,02/03/2006,09,S2,A,\r\n";
    ExecuteStaging("CREATE TRIGGER refuse BEFORE INSERT ON students WHEN NEW.stud_id = '1010' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(Import(lines));
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(Students(), QStringList{"R0|100|Old||09|S1|OLD|kept|x"});
    EXPECT_EQ(FileRow(), QStringList{"0|1030|1030|IFA|refused\r\nError importing data into MORVIK Solvan table STUDENTS."});
    EXPECT_FALSE(steps.contains(
        QStringLiteral("Please wait while saving imported MORVIK Solvan data. This may take a while...")))
        << "the file stopped in its line loop, before its save";
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, "ImportData");
}

TEST_F(ImportHelperTest, FileWhoseNewRowsCannotBeWrittenLeavesItsUpdatesUnwritten)
{
    // The updates are written first; the new rows' write then fails in the database itself.
    ExecuteStaging("CREATE TRIGGER refuse BEFORE INSERT ON students WHEN NEW.stud_id = '101' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(Import(kTwoGoodLines));
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(Students(), QStringList{"R0|100|Old||09|S1|OLD|kept|x"}) << "the update of 100 is not kept";
    EXPECT_EQ(FileRow(), QStringList{"0|2|2|IFA|refused\r\nError importing data into MORVIK Solvan table STUDENTS."});
    EXPECT_TRUE(Lines().isEmpty());
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, "ImportData");

    // Written apart from the failing row, the same file stores both.
    ExecuteStaging("DROP TRIGGER refuse");
    ExecuteStaging("DELETE FROM ifile");
    EXPECT_TRUE(Import(kTwoGoodLines));
    EXPECT_EQ(Students().size(), 2);
    EXPECT_EQ(Students()[0], "R0|100|SMITH|1/2/2005|10|S1|ACTIVE|none|x");
}

// While it lives, every connection opened to one database file may grow it by a few pages only:
// a write that needs more fails as on a full disk (SQLITE_FULL). The run log's few rows still fit.
class DiskFullAfterAFewPages {
public:
    DiskFullAfterAFewPages(const QString& file, int pages)
    {
        s_file = QFileInfo(file).canonicalFilePath().toUtf8();
        s_pages = pages;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Limit));
    }
    ~DiskFullAfterAFewPages() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
    DiskFullAfterAFewPages(const DiskFullAfterAFewPages&) = delete;
    DiskFullAfterAFewPages& operator=(const DiskFullAfterAFewPages&) = delete;

private:
    static int Limit(sqlite3* db, const char**, const void*)
    {
        const char* name = sqlite3_db_filename(db, "main");
        if (!name || s_file != QFileInfo(QString::fromUtf8(name)).canonicalFilePath().toUtf8())
            return SQLITE_OK;
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr);
        const int pages = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
        sqlite3_finalize(count);
        const QByteArray limit = "PRAGMA max_page_count = " + QByteArray::number(pages + s_pages);
        sqlite3_exec(db, limit.constData(), nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
    static inline QByteArray s_file;
    static inline int s_pages = 0;
};

TEST_F(ImportHelperTest, FullDiskIsToldInTheStoresOwnWordsAndNothingOfTheFileIsStored)
{
    // Stored rows with short values, a file that makes them longer and adds as many new rows.
    ExecuteStaging(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                                  "INSERT INTO students (refid, stud_id, lname, grade, school, status, note) SELECT "
                                  "'U' || i, i, 'X', '10', 'S1', 'ACTIVE', 'n' FROM n"));
    const auto lines = [](int first, int last) {
        QByteArray file;
        for (int id = first; id <= last; ++id)
            file += QByteArray::number(id) + ",abcdefghijklmnopqrst,01/02/2005,09,S2,A,hello12345\r\n";
        return file;
    };
    const struct {
        const char* name;
        QByteArray file;
        std::optional<std::size_t> linesAtOnce;
    } cases[] = {
        {"updates", lines(1000, 2999), {}},
        {"new rows", lines(5000, 6999), {}},
        {"updates and new rows, a part at a time", lines(2000, 3999), 300},
    };
    const QStringList stored = Students();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteStaging("DELETE FROM ifile");
        linesAtOnce = c.linesAtOnce;
        const std::size_t trapped = trap.failures().size();
        {
            const DiskFullAfterAFewPages full(StagingDatabase(), 4);
            EXPECT_FALSE(Import(c.file));
        }
        EXPECT_EQ(status, ImportStatus::Failed);
        EXPECT_EQ(Students(), stored) << "nothing of the file is stored";
        // The user hears the store's own reason, and nothing that hides it.
        ASSERT_EQ(trap.failures().size(), trapped + 1);
        EXPECT_EQ(trap.failures().back().description, "database or disk is full");
        const QStringList file = FileRow();
        ASSERT_EQ(file.size(), 1);
        EXPECT_TRUE(file[0].endsWith("|IFA|database or disk is full\r\nError importing data into MORVIK Solvan table "
                                     "STUDENTS."))
            << file[0].toStdString();
    }
}

// A disk that fills as the run log's first row is written, after every row of the file: the
// file's rows and its log are one transaction, so neither lands; the file then ends as failed,
// and the run's message says plainly that its data was not stored. Once there is room again,
// the file's log is written as a failed file's.
TEST_F(ImportHelperTest, DiskThatFillsAtTheRunLogsFirstRowStoresNeitherTheFilesRowsNorItsLog)
{
    const QStringList stored = Students();
    const adodb::RecordsetPtr definition = Definition(kTwoGoodLines);
    const engine::StagingWait wait(stagingWait);
    auto run = std::make_shared<engine::CIBatchCreator>(wait);
    ASSERT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
    run->ITableHelper()->AddTable(QStringLiteral("F1"));
    {
        // Whichever row of the run log comes first.
        const DiskThatFills disk(StagingDatabase(), {"IBATCH", "ifile", "iline"});
        CImportHelper helper(wait);
        helper.SetIBatchCreator(run);
        EXPECT_FALSE(helper.ProcessImportFile(*definition));
        ASSERT_TRUE(DiskThatFills::IsFull()) << "the run log's first row was never written";
        EXPECT_EQ(helper.ImportStatusResult(), ImportStatus::Failed);
        run->ITableHelper()->AddResult(helper.ImportStatusResult());
        run->IBatchHelper()->AddResult(helper.ImportStatusResult());
        EXPECT_FALSE(run->EndImport());
        const QString told = run->WriteFailure();
        EXPECT_TRUE(told.startsWith(engine::CIBatchCreator::RunLogNotWritten + ": database or disk is full"))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith("the data of 1 file(s) whose rows were not written was not stored."))
            << told.toStdString();
        EXPECT_EQ(Students(), stored);
        EXPECT_TRUE(FileRow().isEmpty());
    }
    EXPECT_TRUE(run->EndImport()) << run->WriteFailure().toStdString();
    EXPECT_EQ(Students(), stored) << "nothing of the file is stored";
    EXPECT_EQ(FileRow(), QStringList{"0|2|2|IFA|database or disk is full\r\nError importing data into MORVIK Solvan "
                                     "table STUDENTS."});
}

// A file whose commit itself fails, another connection reading the staging database as it
// commits for longer than the run's wait: nothing of the file is stored, the wait that ran out is
// said in words and is no fault for the error trap, and once the reader lets go the run still
// leaves its own row and the file's row as a failed file's.
TEST_F(ImportHelperTest, AFileWhoseCommitFailsLeavesTheRunsRowAndItsOwnFailedLog)
{
    stagingWait = std::chrono::milliseconds(300);
    const QStringList stored = Students();
    PlainDatabase reader(StagingDatabase());
    bool reading = false;
    onStep = [&](const QString& step) {
        if (!step.startsWith(QLatin1String("Please wait while saving")))
            return;
        // A read inside a transaction keeps its lock until the transaction ends.
        EXPECT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
        EXPECT_EQ(reader.Rows(QStringLiteral("SELECT COUNT(*) FROM students")), QStringList{"1"});
        reading = true;
    };
    // The reader lets go once the file has ended, and the run log can be written.
    beforeRunEnds = [&] {
        if (std::exchange(reading, false)) {
            EXPECT_EQ(reader.Rows(QStringLiteral("COMMIT")), QStringList());
        }
    };
    EXPECT_FALSE(Import(kTwoGoodLines));
    EXPECT_FALSE(reading) << "the commit did not fail";
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(Students(), stored) << "nothing of the file is stored";
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT * FROM IBATCH")), {"success", "fail", "total", "result"}),
              QStringList{"0|1|1|IFA"});
    const QString location = QueryLink("SELECT dllocation FROM dlinkfile")->Fields()[0].Value().toString().trimmed();
    EXPECT_EQ(FileRow(), QStringList{ImportMessages::StagingDatabaseHeld.arg(location).prepend("0|2|2|IFA|")
                                     + "\r\nError importing data into MORVIK Solvan table STUDENTS."});
    EXPECT_TRUE(helperHeld) << "the import did not tell its run that another program held the database";
    EXPECT_EQ(Procedures(trap), QStringList());
}

// The file's lines go through the import a part at a time and the new rows of each part are
// written before the next is read: whatever the size of a part, the rows, counts and line rows
// are those of the file taken whole, and an id stored in one part is a repeat in a later one.
TEST_F(ImportHelperTest, FileTakenInPartsLeavesWhatItLeavesTakenWhole)
{
    const QByteArray file = "100,smith,01/02/2005,10,S1,A,\r\n"       // an existing id: updated
                            "101,jones,02/03/2006,09,S2,A,hello\r\n"  // a new row
                            "102,,03/04/2006,09,S1,A,\r\n"            // rejected by the reader
                            "103,brown,13/45/2006,09,S1,A,\r\n"       // rejected by the reader
                            "101,again,02/03/2006,09,S2,A,\r\n"       // an id of an earlier part
                            "100,twice,02/03/2006,09,S2,A,\r\n"       // an updated id again
                            "104,gray,,11,S1,A,\r\n"                  // not a lookup code
                            "106,o'hara,,09,S2,,\r\n"                 // a new row
                            "107,last,,09,S1,,\r\n";                  // a new row in the last part
    // Stored rows without the new rows' generated keys.
    const auto storedValues = [this] {
        QStringList rows;
        for (const QString& row : Students())
            rows << row.section(QLatin1Char('|'), 1);
        return rows;
    };
    ASSERT_TRUE(Import(file));
    const QStringList whole[] = {storedValues(), FileRow(), Lines()};
    ASSERT_EQ(whole[0].size(), 4);
    ASSERT_EQ(whole[2].size(), 5);
    for (const std::size_t lines : {1, 2, 3, 6}) {
        SCOPED_TRACE(lines);
        ExecuteStaging(QStringLiteral("DELETE FROM students WHERE refid <> 'R0'"));
        ExecuteStaging(QStringLiteral("UPDATE students SET lname = 'Old' WHERE refid = 'R0'"));
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        ExecuteStaging(QStringLiteral("DELETE FROM iline"));
        linesAtOnce = lines;
        EXPECT_TRUE(Import(file));
        EXPECT_EQ(status, ImportStatus::Partial);
        EXPECT_EQ(storedValues(), whole[0]);
        EXPECT_EQ(FileRow(), whole[1]);
        EXPECT_EQ(Lines(), whole[2]);
    }
    EXPECT_TRUE(trap.failures().empty());
}

// A line takes its id whatever becomes of it: a later line of the id in the same file is a
// repeat, even when the first was rejected by a check or passed over by its action, and never
// reaches the stored row.
TEST_F(ImportHelperTest, AnIdsFirstLineTakesItEvenWhenItStoresNothing)
{
    const QString repeat = QStringLiteral("|DI|ISP|1|The record with the same ID was already imported.\r\n"
                                          "The filter criteria was: STUD_ID='%1'.");
    const struct {
        const char* name;
        const char* updateAction;
        QByteArray file;
        QStringList lines;
    } cases[] = {
        {"a stored id whose first line fails its look-up code",
         "U",
         "100,first,,11,S1,A,\r\n"
         "100,second,01/02/2005,10,S2,A,\r\n",
         {"1|100,FIRST,,11,S1,ACTIVE,none|DI|ISP|1|GRADE field value: '11' does not exists in Lookups table "
          "(Lookup type is: GRADE).",
          "2|100,SECOND,01/02/2005,10,S2,ACTIVE,none" + repeat.arg(QStringLiteral("100"))}},
        {"a stored id whose first line the update action passes over",
         "S",
         "100,first,,09,S1,A,\r\n"
         "100,second,01/02/2005,10,S2,A,\r\n",
         {"2|100,SECOND,01/02/2005,10,S2,ACTIVE,none" + repeat.arg(QStringLiteral("100"))}},
        {"a new id whose first line fails its parent check",
         "U",
         "108,first,,09,S9,A,\r\n"
         "108,second,,09,S1,A,\r\n",
         {"1|108,FIRST,,09,S9,ACTIVE,none|DI|ISP|1|SCH_CODE field value: 'S9' does not exists in SCHOOLS table.",
          "2|108,SECOND,,09,S1,ACTIVE,none" + repeat.arg(QStringLiteral("108"))}},
    };
    const QStringList stored = Students();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gstrUpdAction = QString::fromLatin1(c.updateAction);
        EXPECT_TRUE(Import(c.file));
        EXPECT_EQ(status, ImportStatus::Partial);
        EXPECT_EQ(Students(), stored);
        EXPECT_EQ(Lines(), c.lines);
        // The next case starts from the row as stored before.
        ExecuteStaging(QStringLiteral("DELETE FROM iline"));
        ExecuteStaging(QStringLiteral("DELETE FROM students WHERE refid <> 'R0'"));
        ExecuteStaging(QStringLiteral("UPDATE students SET lname = 'Old', bdate = NULL, grade = '09', school = 'S1', "
                                      "status = 'OLD', note = 'kept' WHERE refid = 'R0'"));
    }
    EXPECT_TRUE(trap.failures().empty());
}

// New rows written with an earlier part are given up with the rest when a later part's new row
// cannot be written: the file leaves the table as it was.
TEST_F(ImportHelperTest, FileTakenInPartsWhoseLastNewRowCannotBeWrittenLeavesNothing)
{
    ExecuteStaging("CREATE TRIGGER refuse BEFORE INSERT ON students WHEN NEW.stud_id = '103' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    linesAtOnce = 1;
    EXPECT_FALSE(Import("100,smith,01/02/2005,10,S1,A,\r\n"
                        "101,jones,02/03/2006,09,S2,A,hello\r\n"
                        "102,brown,02/03/2006,09,S2,A,\r\n"
                        "103,white,02/03/2006,09,S2,A,\r\n"));
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(Students(), QStringList{"R0|100|Old||09|S1|OLD|kept|x"});
    EXPECT_EQ(FileRow(), QStringList{"0|4|4|IFA|refused\r\nError importing data into MORVIK Solvan table STUDENTS."});
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, "ImportData");
}

// Rows changed with an earlier part are given up with the rest when a later part's change cannot
// be written.
TEST_F(ImportHelperTest, FileTakenInPartsWhoseLastChangeCannotBeWrittenLeavesNothing)
{
    ExecuteStaging("INSERT INTO students (refid, stud_id, lname) VALUES ('R5', '105', 'Five')");
    ExecuteStaging("CREATE TRIGGER refuse BEFORE UPDATE ON students WHEN OLD.stud_id = '105' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = Students();
    linesAtOnce = 1;
    EXPECT_FALSE(Import("100,smith,01/02/2005,10,S1,A,\r\n"
                        "101,jones,02/03/2006,09,S2,A,hello\r\n"
                        "105,white,02/03/2006,09,S2,A,\r\n"));
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(Students(), before);
    EXPECT_EQ(FileRow(), QStringList{"0|3|3|IFA|refused\r\nError importing data into MORVIK Solvan table STUDENTS."});
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, "ImportData");
}

// The filter text of a repeated id is in upper case one character for one, as the values are:
// the full mapping would name another word ("MASSEN" for "maßen").
TEST_F(ImportHelperTest, ARepeatedIdIsNamedInUpperCaseOneCharacterForOne)
{
    EXPECT_TRUE(Import("maßen,a,,09,S1,A,\r\n"
                       "maßen,b,,09,S1,A,\r\n"));
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("The filter criteria was: STUD_ID='MAßEN'."))) << lines[0].toStdString();
}

// A file written to while it is imported, after its first line was read: what was read may be
// half of one state and half of another, so nothing of it is stored and the log says why. A file
// written anew at its size with its time of writing put back, to the nanosecond, is told too.
TEST_F(ImportHelperTest, AFileThatChangesWhileItIsImportedStoresNothing)
{
    struct Change {
        const char* name;
        QIODevice::OpenMode mode;
        QByteArray bytes;
        bool timePutBack;
    };
    const QByteArray sameSize = QByteArray(kTwoGoodLines).replace("smith", "smyth");
    const Change changes[] = {
        {"appended to", QIODevice::Append, "102,late,03/04/2006,09,S1,A,\r\n", false},
        {"written anew at its size", QIODevice::WriteOnly, sameSize, false},
        {"written anew at its size, its time of writing put back", QIODevice::WriteOnly, sameSize, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        const QStringList before = Students();
        linesAtOnce = 1;
        onStep = [&](const QString& step) {
            if (!step.startsWith(QLatin1String("Importing data")))
                return;
            const QString path = QueryLink("SELECT dllocation FROM dlinkfile")->Fields()[0].Value().toString().trimmed();
            const QByteArray name = QFile::encodeName(path);
            struct stat written {};
            ASSERT_EQ(::stat(name.constData(), &written), 0);
            {
                QFile file(path);
                ASSERT_TRUE(file.open(change.mode));
                ASSERT_EQ(file.write(change.bytes), change.bytes.size());
            }
            if (change.timePutBack) {
                const timespec times[] = {written.st_atim, written.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
                struct stat now {};
                ASSERT_EQ(::stat(name.constData(), &now), 0);
                ASSERT_EQ(now.st_size, written.st_size);
                ASSERT_EQ(now.st_mtim.tv_sec, written.st_mtim.tv_sec);
                ASSERT_EQ(now.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
            }
        };
        EXPECT_FALSE(Import(kTwoGoodLines));
        EXPECT_EQ(status, ImportStatus::Failed);
        EXPECT_EQ(Students(), before);
        const QStringList file = FileRow();
        ASSERT_EQ(file.size(), 1);
        EXPECT_TRUE(file[0].startsWith(QLatin1String("0|")));
        EXPECT_TRUE(file[0].contains(QLatin1String("IFA|The import file ")));
        EXPECT_TRUE(file[0].contains(QLatin1String("changed while it was imported")));
        EXPECT_TRUE(file[0].endsWith(QLatin1String("Error importing data into MORVIK Solvan table STUDENTS.")));
    }
}

// The code translation data that cannot be read fails a file that translates codes, with the
// reason in its notes, and stores nothing of it: its codes would be stored as written. A file
// that translates none is imported all the same.
TEST_F(ImportHelperTest, UnreadableTranslationDataFailsAFileThatTranslatesAndStoresNothing)
{
    const struct {
        const char* name;
        QStringList sql;
        const char* reason;
    } breaks[] = {
        {"table gone", {"DROP TABLE codetrans"}, "no such table: codetrans"},
        {"a column renamed", {"ALTER TABLE codetrans RENAME COLUMN solvanid TO solvan"}, "solvanid"},
        {"a view that fails",
         {"ALTER TABLE codetrans RENAME TO items",
          "CREATE VIEW codetrans AS SELECT typeid, importid, solvanid FROM items", "DROP TABLE items"},
         "items"},
    };
    const QString reasonLead = engine::CCodeTranslator::ItemsNotRead.arg(QString());
    for (const auto& broken : breaks) {
        SCOPED_TRACE(broken.name);
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        {
            const PlainDatabase staging(StagingDatabase());
            for (const QString& sql : broken.sql)
                ASSERT_EQ(staging.Rows(sql), QStringList());
        }
        engine::RenewCodeObjects();
        const QStringList before = Students();
        EXPECT_FALSE(Import(kTwoGoodLines));
        EXPECT_EQ(status, ImportStatus::Failed);
        EXPECT_EQ(Students(), before);
        const QStringList file = FileRow();
        ASSERT_EQ(file.size(), 1);
        EXPECT_TRUE(file[0].startsWith(QLatin1String("0|1|1|IFA|"))) << file[0].toStdString();
        const qsizetype reason = file[0].indexOf(reasonLead);
        EXPECT_GE(reason, 0) << file[0].toStdString();
        EXPECT_TRUE(file[0].indexOf(QString::fromLatin1(broken.reason), reason) > reason) << file[0].toStdString();
        EXPECT_TRUE(file[0].endsWith(QLatin1String("Error reading settings for the import file: Students.")))
            << file[0].toStdString();
        EXPECT_TRUE(Procedures(trap).contains(QStringLiteral("CCodeTranslator.GetData")));
        // The table is made again for the next break.
        const PlainDatabase staging(StagingDatabase());
        staging.Rows(QStringLiteral("DROP VIEW IF EXISTS codetrans"));
        staging.Rows(QStringLiteral("DROP TABLE IF EXISTS codetrans"));
        ExecuteStaging(QStringLiteral("CREATE TABLE codetrans (refid C(36) NOT NULL PRIMARY KEY, typeid C(20), "
                                      "cdesc C(150), solvanid C(150), importid C(150))"));
    }

    ExecuteStaging(QStringLiteral("DROP TABLE codetrans"));
    engine::RenewCodeObjects();
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_code = '' WHERE de_field = 'STATUS'"));
    ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
    EXPECT_TRUE(Import(kTwoGoodLines));
    EXPECT_EQ(FileRow(), QStringList{"2|0|2|ISA|Data imported successfully."});
}

TEST_F(ImportHelperTest, LinesTheReaderRejectedMakeTheFilePartial)
{
    EXPECT_TRUE(Import("101,jones,02/03/2006,09,S2,A,\r\n"
                       "102,,03/04/2006,09,S1,A,\r\n"));
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(FileRow().last(), QStringLiteral("1|1|2|ISP|Data imported successfully."));
    EXPECT_EQ(Rows(*QueryStaging("SELECT * FROM IBATCH"), {"success", "fail", "result"}), QStringList{"0|1|IFA"})
        << "the batch does not count the file as a success";
}

TEST_F(ImportHelperTest, RecordSelectionKeepsItsLinesWithTheirOwnNumbers)
{
    gstrRecordSelectFilter = QStringLiteral("GRADE = '09'");
    EXPECT_TRUE(Import("100,smith,01/02/2005,10,S1,A,\r\n"       // not selected: the existing row stays
                       "101,jones,02/03/2006,09,S2,A,hello\r\n"  // selected and added
                       "102,,03/04/2006,09,S1,A,\r\n"            // rejected by the reader
                       "103,brown,,10,S1,A,\r\n"                 // not selected
                       "104,gray,,09,S9,A,\r\n"));               // selected, but no such school
    EXPECT_EQ(status, ImportStatus::Partial);
    QStringList students = Students();
    ASSERT_EQ(students.size(), 2);
    EXPECT_EQ(students[0], "R0|100|Old||09|S1|OLD|kept|x");
    EXPECT_EQ(students[1].section('|', 1), "101|JONES|2/3/2006|09|S2|ACTIVE|hello|");
    EXPECT_EQ(Lines(),
              (QStringList{"3|102,,03/04/2006,09,S1,A,|RF|ISP|1|LNAME field is required and cannot be blank.",
                           "5|104,GRAY,,09,S9,ACTIVE,none|DI|ISP|1|SCH_CODE field value: 'S9' does not exists in "
                           "SCHOOLS table."}));
}

// The record selection tests the part of the file the reader holds, never the whole file: the
// lines of a part are taken, and logged, before the reader reads on (and logs the lines it
// rejects further on). Whatever the size of a part, the rows, counts and logged lines are those
// of the file taken in one part, a file whose first selected line is in a later part is imported
// and one without any ends as having no data for the criteria.
TEST_F(ImportHelperTest, RecordSelectionTestsOnePartOfTheFileAtATime)
{
    const QByteArray file = "104,gray,,09,S9,A,\r\n"                  // no such school
                            "102,,03/04/2006,09,S1,A,\r\n"            // rejected by the reader
                            "100,smith,01/02/2005,10,S1,A,\r\n"       // an existing id
                            "101,jones,02/03/2006,09,S2,A,hello\r\n"  // a new row
                            "103,brown,,10,S1,A,\r\n"                 // a new row
                            "101,again,,09,S2,A,\r\n";                // an id met before
    const auto results = [this] {
        QStringList rows;
        for (const QString& row : Students())
            rows << row.section(QLatin1Char('|'), 1);
        return QList<QStringList>{rows, FileRow(), Lines()};
    };
    const auto loggedInTurn = [this] {
        return Rows(*QueryStaging(QStringLiteral("SELECT linenum FROM iline ORDER BY rowid")), {"linenum"});
    };
    const auto clear = [this] {
        ExecuteStaging(QStringLiteral("DELETE FROM students WHERE refid <> 'R0'"));
        ExecuteStaging(QStringLiteral("UPDATE students SET lname = 'Old', bdate = NULL, grade = '09' "
                                      "WHERE refid = 'R0'"));
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        ExecuteStaging(QStringLiteral("DELETE FROM iline"));
    };
    const struct {
        const char* filter;
        bool imported;
        int storedRows;
    } cases[] = {
        {"GRADE = '09'", true, 2},   // selected in the first part and in later ones
        {"STUD_ID = '103'", true, 2},  // one line near the end
        {"STUD_ID = '999'", false, 1},  // never selected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        gstrRecordSelectFilter = QString::fromUtf8(c.filter);
        clear();
        linesAtOnce.reset();
        EXPECT_EQ(Import(file), c.imported);
        const QList<QStringList> inOnePart = results();
        ASSERT_EQ(inOnePart[0].size(), c.storedRows);
        if (!c.imported) {
            EXPECT_EQ(inOnePart[1], QStringList{"0|6|6|IFA|" + ImportMessages::NoDataForCriteria});
        }
        for (const std::size_t lines : {1, 2, 3, 5}) {
            SCOPED_TRACE(lines);
            clear();
            linesAtOnce = lines;
            EXPECT_EQ(Import(file), c.imported);
            EXPECT_EQ(results(), inOnePart);
        }
    }
    // A part of one line: the selected line 1 fails its check before the reader reads (and
    // rejects) line 2. Taken in one part, line 2 is rejected first.
    gstrRecordSelectFilter = QStringLiteral("GRADE = '09'");
    clear();
    linesAtOnce = 1;
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(loggedInTurn(), (QStringList{"1", "2", "6"}));
    clear();
    linesAtOnce.reset();
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(loggedInTurn(), (QStringList{"2", "1", "6"}));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ImportHelperTest, ADateCriterionSelectsByDateNotByText)
{
    // As texts, "12/01/2014" > "06/30/15" and "01/15/2016" < "06/30/15".
    gstrRecordSelectFilter = engine::RecordSelectFilter::AddCriterion(
        QStringLiteral("SMALLDATETIME"), QStringLiteral(">"), QStringLiteral("BDATE"), QStringLiteral("06/30/15"), {});
    EXPECT_TRUE(Import("101,jones,12/01/2014,09,S2,A,\r\n"  // before the bound: not selected
                       "102,brown,01/15/2016,09,S1,A,\r\n"  // after it: selected
                       "103,gray,,09,S1,A,\r\n"));          // no date: not selected
    const QStringList students = Students();
    ASSERT_EQ(students.size(), 2);
    EXPECT_EQ(students[1].section('|', 1), "102|BROWN|1/15/2016|09|S1|ACTIVE|none|");
}

TEST_F(ImportHelperTest, ElementNotUsedLeavesItsColumnAndTheColumnsAfterItTakeTheirOwnValues)
{
    ExecuteLink(
        QStringLiteral("UPDATE dlelement SET de_usage = '%1' WHERE de_field = 'BDATE'").arg(CodeId("USAGE", "SKIPIT")));
    ExecuteStaging("UPDATE students SET bdate = '2000-05-06'");
    EXPECT_TRUE(Import("100,smith,01/02/2005,10,S1,A,\r\n"
                       "101,jones,02/03/2006,09,S2,A,hello\r\n"
                       "102,brown,not a date,11,S1,A,\r\n"));
    QStringList students = Students();
    ASSERT_EQ(students.size(), 2);
    students[1] = students[1].section('|', 1);
    EXPECT_EQ(students, (QStringList{"R0|100|SMITH|5/6/2000|10|S1|ACTIVE|none|x", "101|JONES||09|S2|ACTIVE|hello|"}));
    EXPECT_EQ(Lines(), QStringList{"3|102,BROWN,,11,S1,ACTIVE,none|DI|ISP|1|GRADE field value: '11' does not exists "
                                   "in Lookups table (Lookup type is: GRADE)."});
}

// A line's values are read one after another in the file's order, whatever the order of the
// table's columns: an element not used is passed over, and a value its column's quick step
// refuses (a text of more bytes than its column's characters, a whole number) is converted from
// its own text.
TEST_F(ImportHelperTest, EachColumnTakesItsOwnValueWhateverTheOrderOfTheTablesColumns)
{
    RemakeStudents(QStringLiteral("NOTE C(10), GRADE I, NICK C(3), STUD_ID C(6)"),
                   {
                       {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                       {.field = "OLD", .length = "5", .usage = "SKIPIT"},
                       {.field = "NICK", .length = "3"},
                       {.field = "GRADE", .length = "3", .dataType = "INT"},
                       {.field = "NOTE", .length = "10"},
                   });
    EXPECT_TRUE(Import("1,aaaaa,Zo\xc3\xab,12,first\r\n"
                       "2,bbbbb,Bob,7,\r\n"));
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT stud_id, nick, grade, note FROM students ORDER BY stud_id")),
                   {"stud_id", "nick", "grade", "note"}),
              (QStringList{QStringLiteral("1|Zo\u00eb|12|first"), "2|Bob|7|"}));
    EXPECT_EQ(Lines(), QStringList());
}

// A date element stored in a text column keeps the day its check read after its text: the column
// after it takes its own value, not the day's bytes, on every line (the line store's quick read of
// a short text takes no value with a day or a number kept after it).
TEST_F(ImportHelperTest, ADateElementInATextColumnLeavesTheColumnsAfterItTheirOwnValues)
{
    RemakeStudents(QStringLiteral("STUD_ID C(6), BDATE C(10), LNAME C(20), GRADE C(2)"),
                   {
                       {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                       {.field = "BDATE", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
                       {.field = "LNAME", .length = "20"},
                       {.field = "GRADE", .length = "2"},
                   });
    for (const QString& type : {QStringLiteral("FDELIMETED"), QStringLiteral("SDF")}) {
        SCOPED_TRACE(type.toStdString());
        ExecuteStaging(QStringLiteral("DELETE FROM students"));
        fileType = type;
        EXPECT_TRUE(Import(type == QLatin1String("SDF") ? QByteArray("100   01/02/2005smith               10\r\n"
                                                                     "101   02/03/2006jones               09\r\n"
                                                                     "102   12/31/1999brown               11\r\n")
                                                        : QByteArray("100,01/02/2005,smith,10\r\n"
                                                                     "101,02/03/2006,jones,09\r\n"
                                                                     "102,12/31/1999,brown,11\r\n")));
        EXPECT_EQ(status, ImportStatus::Success);
        EXPECT_EQ(PlainDatabase(StagingDatabase())
                      .Rows(QStringLiteral("SELECT stud_id, bdate, lname, grade FROM students ORDER BY stud_id")),
                  (QStringList{"100|01/02/2005|smith|10", "101|02/03/2006|jones|09", "102|12/31/1999|brown|11"}));
        EXPECT_EQ(Lines(), QStringList());
    }
}

// An id of text columns alone is the whole of its values, as a filter on them all finds a row:
// lines that share their first column and differ in another are ids of their own, each finding its
// own row when the file comes again.
TEST_F(ImportHelperTest, AnIdOfTextColumnsAloneIsKeyedByEveryColumn)
{
    ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'LNAME'"));
    const QString stored =
        QStringLiteral("SELECT refid = 'R0', stud_id, lname, grade FROM students ORDER BY stud_id, lname");
    // The stored row R0 is 100 and Old: the line of 100 and old (OLD, as LNAME takes it) is its id.
    const QByteArray file = "100,smith,01/02/2005,10,S1,A,\r\n"
                            "100,old,01/02/2005,10,S1,A,\r\n"
                            "101,old,02/03/2006,09,S2,A,\r\n"
                            "100,jones,02/03/2006,09,S2,A,\r\n";
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_TRUE(Import(file));
        EXPECT_EQ(status, ImportStatus::Success);
        EXPECT_EQ(PlainDatabase(StagingDatabase()).Rows(stored),
                  (QStringList{"0|100|JONES|09", "1|100|OLD|10", "0|100|SMITH|10", "0|101|OLD|09"}));
        EXPECT_EQ(Lines(), QStringList());
    }
    // A line of the same values again in another case is a repeat of its id.
    ASSERT_TRUE(Import("100,SMITH,01/02/2005,10,S1,A,\r\n"
                       "100,Smith,02/03/2006,09,S2,A,\r\n"));
    EXPECT_EQ(PlainDatabase(StagingDatabase()).Rows(stored),
              (QStringList{"0|100|JONES|09", "1|100|OLD|10", "0|100|SMITH|10", "0|101|OLD|09"}));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_TRUE(Lines().front().startsWith("2|100,SMITH")) << Lines().front().toStdString();
}

TEST_F(ImportHelperTest, FileWithoutLookupElementsNeedsNoCodeList)
{
    ExecuteStaging("DROP TABLE lookups");
    ExecuteLink("UPDATE dlelement SET islookup = .F.");
    EXPECT_TRUE(Import(kTwoGoodLines));
    EXPECT_EQ(status, ImportStatus::Success);
    EXPECT_EQ(Students().size(), 2);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ImportHelperTest, CleanFileEndsInPlainSuccessAndTabsDelimitTheLoggedText)
{
    ExecuteStaging("DELETE FROM students");
    EXPECT_TRUE(Import(kTwoGoodLines));
    EXPECT_EQ(status, ImportStatus::Success);
    EXPECT_EQ(FileRow(), QStringList{"2|0|2|ISA|Data imported successfully."});

    ExecuteStaging("DELETE FROM students");
    ExecuteStaging("DELETE FROM ifile");
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_usage = '%1' WHERE de_field = 'STUD_ID'")
                    .arg(CodeId("USAGE", "REQNO")));
    EXPECT_TRUE(Import("\tsmith\t01/02/2005\t10\tS1\tA\t\r\n"
                       "\tjones\t01/02/2005\t10\tS1\tA\t\r\n",
                       "<TAB>"));
    EXPECT_EQ(status, ImportStatus::Partial);
    // An empty first value leaves no trace in the logged text.
    EXPECT_EQ(Lines(), QStringList{"2|JONES\t01/02/2005\t10\tS1\tACTIVE\tnone|DI|ISP|1|The record with the same "
                                   "ID was already imported.\r\nThe filter criteria was: STUD_ID=''."});
}

// A variable-length text column and a memo beside a fixed-length one, each under an element
// longer than the column.
class TextColumnTest : public ImportHelperTest {
protected:
    void SetUp() override
    {
        ImportHelperTest::SetUp();
        RemakeStudents(QStringLiteral("STUD_ID C(6), NICK V(8), COUNTRY C(20), REMARK M"),
                       {
                           {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                           {.field = "NICK", .length = "12", .usage = "REQYES"},
                           {.field = "COUNTRY", .length = "42"},
                           {.field = "REMARK", .length = "50"},
                       });
    }

    // The rows as stored: the fixed-length column without the blanks it pads with, the others
    // exactly.
    QStringList Stored()
    {
        const adodb::RecordsetPtr rows =
            QueryStaging(QStringLiteral("SELECT stud_id, nick, country, remark FROM students ORDER BY stud_id"));
        QStringList stored;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            const auto value = [&](int i) { return rows->Fields()[i].Value().toString(); };
            stored << QStringList{value(0).trimmed(), value(1), value(2).trimmed(), value(3)}.join(u'|');
        }
        return stored;
    }
};

TEST_F(TextColumnTest, EachTextColumnTakesTheWholeValueUpToItsOwnSize)
{
    EXPECT_TRUE(Import("1,Bob,Chad,abc\r\n"
                       "2,Annabell,United Arab Emirates,\r\n"                  // as long as both columns
                       "3,Roberta,South Georgia & the South Sandwich Islands,x\r\n"  // 42 over 20
                       "4,Maximilian,Chad,y\r\n"));                            // 10 over 8
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(Stored(), (QStringList{"1|Bob|Chad|abc", "2|Annabell|United Arab Emirates|"}));
    EXPECT_EQ(Lines(), (QStringList{"3|3,Roberta,South Georgia & the South Sandwich Islands,x|RF|ISP|1|COUNTRY [South "
                                    "Georgia & the South Sandwich Islands] field value is longer than the 20 "
                                    "characters of its column.",
                                    "4|4,Maximilian,Chad,y|RF|ISP|1|NICK [Maximilian] field value is longer than the 8 "
                                    "characters of its column."}));
    EXPECT_EQ(FileRow(), QStringList{"2|2|4|ISP|Data imported successfully."});
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(TextColumnTest, AValueWhoseCaseFormattingChangesIsHeldToItsColumnsSizeAsItComesOut)
{
    // Elements longer than their columns: the reader refuses the formatted value with its own line.
    RemakeStudents(QStringLiteral("STUD_ID C(6), NICK V(8), COUNTRY C(4), REMARK M"),
                   {
                       {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                       {.field = "NICK", .length = "12", .format = "UCASE"},
                       {.field = "COUNTRY", .length = "42", .format = "LCASE"},
                       {.field = "REMARK", .length = "50"},
                   });
    EXPECT_TRUE(Import("1,Annabell,PERU,x\r\n"
                       "2,Maximilian,Chad,y\r\n"
                       "3,Bob,Chile,z\r\n"));
    EXPECT_EQ(Stored(), QStringList{"1|ANNABELL|peru|x"});
    EXPECT_EQ(Lines(), (QStringList{"2|2,Maximilian,Chad,y|RF|ISP|1|NICK [MAXIMILIAN] field value is longer than the 8 "
                                    "characters of its column.",
                                    "3|3,Bob,Chile,z|RF|ISP|1|COUNTRY [chile] field value is longer than the 4 "
                                    "characters of its column."}));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(TextColumnTest, ATextColumnsSizeCountsCharactersWhereverTheTextIsChecked)
{
    // "Åsa😀Zoë!" is 8 characters in 9 UTF-16 units and 13 UTF-8 bytes: the reader, the
    // conversion, the row's field write, the write's check and the store all take it for V(8) and
    // C(20), and all refuse one more character, the reader with its own line.
    const QByteArray eight = "Åsa😀Zoë!";
    EXPECT_TRUE(Import("1," + eight + "," + eight + eight + "Åsa😀,x\r\n"  // 20 characters
                       "2," + eight + "!,Chad,y\r\n"));
    EXPECT_EQ(Stored(), QStringList{"1|Åsa😀Zoë!|Åsa😀Zoë!Åsa😀Zoë!Åsa😀|x"});
    EXPECT_EQ(Lines(), QStringList{"2|2,Åsa😀Zoë!!,Chad,y|RF|ISP|1|NICK [Åsa😀Zoë!!] field value is longer than the 8 "
                                   "characters of its column."});
    // A stored row takes such a text the same way.
    EXPECT_TRUE(Import("1,Zoë😀Åsa!,Chad,z\r\n"));
    EXPECT_EQ(Stored(), QStringList{"1|Zoë😀Åsa!|Chad|z"});
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(TextColumnTest, AMemoKeepsTheTextOfItsFieldWithoutThePadding)
{
    // A fixed-width field's trailing blanks are its padding; blanks inside the text are its own.
    fileType = QStringLiteral("SDF");
    const auto line = [](const char* id, const char* nick, const char* country, const char* remark) {
        return QByteArray(id).leftJustified(6) + QByteArray(nick).leftJustified(12) +
               QByteArray(country).leftJustified(42) + QByteArray(remark).leftJustified(50) + "\r\n";
    };
    EXPECT_TRUE(Import(line("1", "Bob", "Chad", "abc") + line("2", "Ann", "Peru", "  two  words")));
    EXPECT_EQ(Stored(), (QStringList{"1|Bob|Chad|abc", "2|Ann|Peru|two  words"}));
    // A stored row takes the text the same way.
    fileType = QStringLiteral("FDELIMETED");
    EXPECT_TRUE(Import("1,Robert,Chad,new text\r\n"));
    EXPECT_EQ(Stored(), (QStringList{"1|Robert|Chad|new text", "2|Ann|Peru|two  words"}));
    EXPECT_TRUE(trap.failures().empty());
}

// Texts of one to four bytes a character, made by formatting, translation, a constant and a
// default, and read from lines of ASCII, of UTF-8 and of a Windows code page, land as the same
// UTF-8 bytes, delimited and fixed width alike.
class StoredBytesTest : public ImportHelperTest {
protected:
    void SetUp() override
    {
        ImportHelperTest::SetUp();
        RemakeStudents(QStringLiteral("STUD_ID C(6), LNAME C(10), STATUS C(10), NOTE C(10), OTHER C(5), REMARK M"),
                       {
                           {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                           {.field = "LNAME", .length = "10", .format = "UCASE"},
                           {.field = "STATUS", .length = "10", .codeType = "STAT"},
                           {.field = "NOTE", .length = "10", .valueType = "IFEMPTY", .value = "n\u00e9ant"},
                           {.field = "OTHER", .length = "5", .valueType = "CONSTVAL", .value = "\u00e7a"},
                           {.field = "REMARK", .length = "12"},
                       });
    }

    // Each stored row: its id, then every other column's bytes in hex.
    QStringList StoredBytes()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT stud_id, hex(lname) AS l, hex(status) AS s, hex(note) AS n, "
                                                 "hex(other) AS o, hex(remark) AS r FROM students ORDER BY stud_id")),
                    {"stud_id", "l", "s", "n", "o", "r"});
    }

    // The row StoredBytes shows for an id and these texts.
    static QString Row(const char* id, const QStringList& texts)
    {
        QStringList row{QString::fromLatin1(id)};
        for (const QString& text : texts)
            row << QString::fromLatin1(text.toUtf8().toHex().toUpper());
        return row.join(u'|');
    }
};

TEST_F(StoredBytesTest, EachValueIsStoredAsTheUtf8OfTheTextItWasPreparedAs)
{
    const QString constant = QStringLiteral("\u00e7a");
    const QStringList expected{
        Row("100", {"SMITH", "ACTIVE", "hello", constant, "plain memo"}),
        Row("101", {QStringLiteral("M\u00dcLLER"), "ACTIVE", QStringLiteral("\u20acuro"), constant,
                    QStringLiteral("memo \U0001F600")}),
        Row("102", {"OBRIEN", "ACTIVE", QStringLiteral("n\u00e9ant"), constant, "x"}),
        Row("103", {QStringLiteral("B\u00c9B\u00c9"), "ACTIVE", QStringLiteral("caf\u00e9"), constant,
                    QStringLiteral("r\u00e9sum\u00e9")}),
        Row("104", {QStringLiteral("\u00c5SA\U0001F600"), "ACTIVE",
                    QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"), constant,
                    QStringLiteral("\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5")}),
    };
    EXPECT_TRUE(Import("100,smith,A,hello,,plain memo\r\n"
                       "101,m\xc3\xbcller,A,\xe2\x82\xacuro,,memo \xf0\x9f\x98\x80\r\n"
                       "102,o'brien,A,,,x\r\n"
                       "103,b\xe9" "b\xe9,A,caf\xe9,,r\xe9sum\xe9\r\n"  // a Windows code page, a byte a character
                       "104,\xc3\x85sa\xf0\x9f\x98\x80,A,\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
                       "\xf0\x9f\x98\x80,,\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\r\n"));
    EXPECT_EQ(StoredBytes(), expected);
    EXPECT_EQ(Lines(), QStringList());

    // Fixed width: positions and lengths count characters, of one to four bytes each.
    ExecuteStaging(QStringLiteral("DELETE FROM students"));
    fileType = QStringLiteral("SDF");
    EXPECT_TRUE(Import("100   smith     A         hello     xxxxxplain memo  \r\n"
                       "101   m\xc3\xbcller    A         \xe2\x82\xacuro      xxxxxmemo \xf0\x9f\x98\x80      \r\n"
                       "102   o'brien   A                   xxxxxx           \r\n"
                       "103   b\xe9" "b\xe9      A         caf\xe9      xxxxxr\xe9sum\xe9      \r\n"
                       "104   \xc3\x85sa\xf0\x9f\x98\x80      A         \xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"
                       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80     xxxxx\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85"
                       "\xc3\x85\xc3\x85\xc3\x85\xc3\x85  \r\n"));
    EXPECT_EQ(StoredBytes(), expected);
    EXPECT_EQ(Lines(), QStringList());
}

// A text id is stored as its field holds it, a tab at either end too (only blanks are trimmed from
// a field), and a line finds the row of its id as the column compares them: without trailing
// blanks or case. The same file imported again adds nothing; an id without the tab is another id.
TEST_F(ImportHelperTest, AnIdWithATabAtEitherEndFindsItsRowWhenItsFileIsImportedAgain)
{
    const QByteArray file = "107\t,smith,01/02/2005,10,S1,A,\r\n"
                            "\t108,jones,02/03/2006,09,S2,A,\r\n"
                            " 109 ,brown,02/03/2006,09,S2,A,\r\n";
    const QString stored =
        QStringLiteral("SELECT replace(stud_id, char(9), '<tab>'), trim(lname) FROM students ORDER BY trim(lname)");
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(status, ImportStatus::Success);
    const QStringList first = PlainDatabase(StagingDatabase()).Rows(stored);
    EXPECT_EQ(first, (QStringList{"109|BROWN", "<tab>108|JONES", "100|Old", "107<tab>|SMITH"}));
    for (int again = 0; again < 2; ++again) {
        ASSERT_TRUE(Import(file));
        EXPECT_EQ(status, ImportStatus::Success);
        EXPECT_EQ(PlainDatabase(StagingDatabase()).Rows(stored), first);
    }
    // Without its tab, 107 is an id of its own, as the store's comparison tells them apart; in
    // another case and with a trailing blank, 109 is the stored row's.
    ASSERT_TRUE(Import("107,gray,01/02/2005,10,S1,A,\r\n"
                       "109 ,green,02/03/2006,09,S2,A,\r\n"));
    EXPECT_EQ(PlainDatabase(StagingDatabase()).Rows(stored),
              (QStringList{"107|GRAY", "109|GREEN", "<tab>108|JONES", "100|Old", "107<tab>|SMITH"}));
    EXPECT_TRUE(trap.failures().empty());
}

// A blank is the space alone, to the required check as to every trim: a required field of a tab,
// a no-break space or an ideographic space holds a value and is stored, one of spaces is blank;
// a refused line's logged text keeps a value's tab as its message names it.
TEST_F(ImportHelperTest, ARequiredFieldOfOtherWhiteSpaceThanTheSpaceIsStoredAndLoggedAsItStands)
{
    ASSERT_TRUE(Import("110,\t,01/02/2005,09,S1,A,\r\n"
                       "111,\xc2\xa0,01/02/2005,09,S1,A,\r\n"
                       "112,\xe3\x80\x80,01/02/2005,09,S1,A,\r\n"
                       "113, \t ,01/02/2005,09,S1,A,\r\n"
                       "114,   ,01/02/2005,09,S1,A,\r\n"
                       "115,smith,01/02/2005,09,S9\t,A,\r\n"));
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(PlainDatabase(StagingDatabase())
                  .Rows(QStringLiteral("SELECT trim(stud_id), replace(rtrim(lname), char(9), '<tab>') FROM students "
                                       "WHERE stud_id > '100' ORDER BY stud_id")),
              (QStringList{"110|<tab>", QStringLiteral("111|\u00a0"), QStringLiteral("112|\u3000"), "113|<tab>"}));
    EXPECT_EQ(Lines(), (QStringList{"5|114,   ,01/02/2005,09,S1,A,|RF|ISP|1|LNAME field is required and cannot be "
                                    "blank.",
                                    "6|115,SMITH,01/02/2005,09,S9\t,ACTIVE,none|DI|ISP|1|SCH_CODE field value: 'S9\t' "
                                    "does not exists in SCHOOLS table."}));
    EXPECT_TRUE(trap.failures().empty());
}

// The same students with a number id: the id index matches ids by their number.
class NumberIdImportTest : public ImportHelperTest {
protected:
    void SetUp() override
    {
        ImportHelperTest::SetUp();
        ExecuteStaging(QStringLiteral("DROP TABLE students"));
        ExecuteStaging(QStringLiteral("CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, STUD_ID N(10,0), "
                                      "LNAME C(20), BDATE D, GRADE C(2), SCHOOL C(4), STATUS C(10), NOTE C(10), "
                                      "OTHER C(5))"));
    }

    // The stored ids and last names, in id order.
    QStringList Ids()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT stud_id, lname FROM students ORDER BY stud_id, lname")),
                    {"stud_id", "lname"});
    }
};

// Ids of 19 digits that one double cannot tell apart are two ids, found again as themselves.
TEST_F(NumberIdImportTest, IdsADoubleCannotTellApartAreTwo)
{
    ExecuteStaging(QStringLiteral("DROP TABLE students"));
    ExecuteStaging(QStringLiteral("CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, STUD_ID N(19,0), "
                                  "LNAME C(20), BDATE D, GRADE C(2), SCHOOL C(4), STATUS C(10), NOTE C(10), "
                                  "OTHER C(5))"));
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_length = 19 WHERE de_field = 'STUD_ID'"));
    const QByteArray file = "1234567890123456788,smith,01/02/2005,10,S1,A,\r\n"
                            "1234567890123456789,jones,02/03/2006,09,S2,A,\r\n";
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(status, ImportStatus::Success);
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(status, ImportStatus::Success);
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT stud_id, trim(lname) FROM students ORDER BY stud_id")),
              (QStringList{"1234567890123456788|SMITH", "1234567890123456789|JONES"}));
}

TEST_F(NumberIdImportTest, TheSameFileImportedAgainUpdatesItsRows)
{
    const QByteArray file = "00012,smith,01/02/2005,10,S1,A,\r\n"
                            "13.0,jones,02/03/2006,09,S2,A,\r\n";
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(Ids(), (QStringList{"12|SMITH", "13|JONES"}));
    ASSERT_TRUE(Import(file));
    ASSERT_TRUE(Import("12,brown,01/02/2005,10,S1,A,\r\n"));
    // Each line found its row: updated, never added again.
    EXPECT_EQ(Ids(), (QStringList{"12|BROWN", "13|JONES"}));
    EXPECT_EQ(status, ImportStatus::Success);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(NumberIdImportTest, OneNumberWrittenThreeWaysIsOneIdOfTheFile)
{
    ASSERT_TRUE(Import("5,smith,01/02/2005,10,S1,A,\r\n"
                       "005,jones,02/03/2006,09,S2,A,\r\n"
                       "5.0,brown,02/03/2006,09,S2,A,\r\n"
                       "6,gray,02/03/2006,09,S2,A,\r\n"));
    EXPECT_EQ(Ids(), (QStringList{"5|SMITH", "6|GRAY"}));
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(Lines(), (QStringList{"2|005,JONES,02/03/2006,09,S2,ACTIVE,none|DI|ISP|1|The record with the same ID "
                                    "was already imported.\r\nThe filter criteria was: STUD_ID='005'.",
                                    "3|5.0,BROWN,02/03/2006,09,S2,ACTIVE,none|DI|ISP|1|The record with the same ID "
                                    "was already imported.\r\nThe filter criteria was: STUD_ID='5.0'."}));
}

TEST_F(NumberIdImportTest, AFileImportedAgainAddsNoRowWhateverItsIdsHold)
{
    // An empty id and one that is no number are keyed by what the import stores for them, so
    // the second import finds every row the first one stored.
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_usage = '%1' WHERE de_field = 'STUD_ID'")
                    .arg(CodeId(QStringLiteral("USAGE"), QStringLiteral("REQNO"))));
    const QByteArray file = ",smith,01/02/2005,10,S1,A,\r\n"
                            "x1,jones,02/03/2006,09,S2,A,\r\n"
                            "7,brown,02/03/2006,09,S2,A,\r\n";
    Import(file);
    const QStringList first = Ids();
    EXPECT_TRUE(first.contains(QStringLiteral("7|BROWN"))) << first.join(QLatin1Char(' ')).toStdString();
    Import(file);
    EXPECT_EQ(Ids(), first);
}

TEST_F(NumberIdImportTest, AnIdThatIsNoNumberIsRefusedAndTakesNoRow)
{
    // An id that is no number is refused by its number column, never stored as 0: it finds
    // neither the row of 0 nor takes it.
    ExecuteStaging(QStringLiteral("INSERT INTO students (REFID, STUD_ID, LNAME) VALUES ('R1', 0, 'Zero')"));
    ASSERT_TRUE(Import("x1,smith,01/02/2005,10,S1,A,\r\n"
                       "0,jones,02/03/2006,09,S2,A,\r\n"
                       "X1,brown,02/03/2006,09,S2,A,\r\n"));
    EXPECT_EQ(Ids(), (QStringList{"0|JONES"}));
    ASSERT_EQ(Lines().size(), 2);
    EXPECT_TRUE(Lines().front().startsWith("1|x1,smith")) << Lines().front().toStdString();
    EXPECT_TRUE(Lines().back().startsWith("3|X1,brown")) << Lines().back().toStdString();
}

// A number id with a tab before or after its digits is the number it reads as: a file imported
// again finds the rows it stored.
TEST_F(NumberIdImportTest, AnIdWithATabAtEitherEndFindsItsRowWhenItsFileIsImportedAgain)
{
    const QByteArray file = "107\t,smith,01/02/2005,10,S1,A,\r\n"
                            "\t108,jones,02/03/2006,09,S2,A,\r\n";
    for (int time = 0; time < 3; ++time) {
        ASSERT_TRUE(Import(file));
        EXPECT_EQ(status, ImportStatus::Success) << time;
        EXPECT_EQ(Ids(), (QStringList{"107|SMITH", "108|JONES"})) << time;
    }
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_TRUE(trap.failures().empty());
}

// Prices and counts: numeric columns with decimals (N and F) and without, under elements of the
// decimal, the whole-number and the text type.
class NumberColumnTest : public ImportHelperTest {
protected:
    void SetUp() override
    {
        ImportHelperTest::SetUp();
        RemakeStudents(QStringLiteral("STUD_ID C(6), PRICE N(7,2), RATE F(7,2), BIG N(12,0), QTY N(5,0)"),
                       {
                           {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                           {.field = "PRICE", .length = "12", .dataType = "DECIMAL"},
                           {.field = "RATE", .length = "12"},
                           {.field = "BIG", .length = "14", .dataType = "INT"},
                           {.field = "QTY", .length = "12", .dataType = "INT"},
                       });
    }

    // The rows as the store holds them.
    QStringList Stored()
    {
        const PlainDatabase staging(StagingDatabase());
        return staging.Rows(QStringLiteral("SELECT trim(stud_id), price, rate, big, qty FROM students ORDER BY 1"));
    }
};

TEST_F(NumberColumnTest, ANumberBeyondItsColumnRefusesItsOwnLineWithTheColumnsLimit)
{
    // N(7,2) and F(7,2) hold 9999.99 at most (the width counts the point), N(5,0) 99999.
    EXPECT_TRUE(Import("1,9999.99,-9999.99,1,99999\r\n"
                       "2,10000,1,1,1\r\n"
                       "3,1,-10000,1,1\r\n"
                       "4,9999.995,1,1,1\r\n"  // 10000.00 once rounded to the column's decimals
                       "5,1,1,1,100000\r\n"));
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(Stored(), QStringList{"1|9999.99|-9999.99|1|99999"});
    const QString beyond = QStringLiteral("] field value is outside the range of its column, -%1 to %1.");
    EXPECT_EQ(Lines(), (QStringList{"2|2,10000,1,1,1|RF|ISP|1|PRICE [10000" + beyond.arg("9999.99"),
                                    "3|3,1,-10000,1,1|RF|ISP|1|RATE [-10000" + beyond.arg("9999.99"),
                                    "4|4,9999.995,1,1,1|RF|ISP|1|PRICE [9999.995" + beyond.arg("9999.99"),
                                    "5|5,1,1,1,100000|RF|ISP|1|QTY [100000" + beyond.arg("99999")}));
    EXPECT_EQ(FileRow(), QStringList{"1|4|5|ISP|Data imported successfully."});

    // A stored row is not changed by such a line; the file goes on.
    EXPECT_TRUE(Import("1,10000,1,1,1\r\n"
                       "1,12.5,2,3,4\r\n"));
    EXPECT_EQ(Stored(), QStringList{"1|12.5|2.0|3|4"});
    EXPECT_EQ(FileRow().last(), QStringLiteral("1|1|2|ISP|Data imported successfully."));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(NumberColumnTest, ANumberKeepsItsColumnsDecimalsAndAWholeColumnTakesItsWidth)
{
    EXPECT_TRUE(Import("1,77.9,0.25,5000000000,12\r\n"
                       "2,0.125,1.004,-999999999999,2.5\r\n"
                       "3,1e3,  7.5  ,+42,-0.4\r\n"));
    EXPECT_EQ(status, ImportStatus::Success);
    EXPECT_EQ(Stored(), (QStringList{"1|77.9|0.25|5000000000|12", "2|0.13|1.0|-999999999999|3",
                                     "3|1000|7.5|42|0"}));
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(NumberColumnTest, AValueThatIsNoNumberIsRefusedInANumberColumn)
{
    // Whatever the element's type; an empty value is stored as the conversion makes it.
    EXPECT_TRUE(Import("1,1,1,1,abc\r\n"
                       "2,1,1,$5,1\r\n"
                       "3,1,1,1,(5)\r\n"
                       "4,1,1,5-,1\r\n"
                       "5,1,x1,1,1\r\n"
                       "6,,,,\r\n"));
    EXPECT_EQ(Stored(), QStringList{"6|0|0.0|0|0"});
    EXPECT_EQ(Lines(), (QStringList{"1|1,1,1,1,abc|RF|ISP|1|QTY [abc] field value is not valid.",
                                    "2|2,1,1,$5,1|RF|ISP|1|BIG [$5] field value is not valid.",
                                    "3|3,1,1,1,(5)|RF|ISP|1|QTY [(5)] field value is not valid.",
                                    "4|4,1,1,5-,1|RF|ISP|1|BIG [5-] field value is not valid.",
                                    "5|5,1,x1,1,1|RF|ISP|1|RATE [x1] field value is not valid."}));
    EXPECT_TRUE(trap.failures().empty());
}

// The dates and numbers the reader's checks read are stored as the conversion of their texts
// stores them: each line is imported as it is and again with a "'" in its note, which takes every
// value of the line the way of its text, and the two rows must hold the same values, of the same
// type, in date, date and time, numeric of decimals and of none, float, double, currency and
// integer columns.
TEST_F(NumberColumnTest, DatesAndNumbersReadByTheChecksAreStoredAsTheirTextsAre)
{
    RemakeStudents(QStringLiteral("STUD_ID C(6), NOTE C(4), BDATE D, STAMP T, PRICE N(9,2), RATE F(9,3), "
                                  "WHOLE N(6,0), REAL B, MONEY Y, COUNT I"),
                   {
                       {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                       {.field = "NOTE", .length = "4", .format = "NCASE"},
                       {.field = "BDATE", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
                       {.field = "STAMP", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
                       {.field = "PRICE", .length = "12", .dataType = "DECIMAL"},
                       {.field = "RATE", .length = "12", .dataType = "DECIMAL"},
                       {.field = "WHOLE", .length = "12", .dataType = "DECIMAL"},
                       {.field = "REAL", .length = "18", .dataType = "DECIMAL"},
                       {.field = "MONEY", .length = "12", .dataType = "DECIMAL"},
                       {.field = "COUNT", .length = "12", .dataType = "DECIMAL"},
                   });
    // Dates of the usual form, a leap day, the zero date, one of fewer digits (padded for a date
    // column), and numbers that round half away from zero, or not, at the columns' decimals.
    const char* const lines[] = {
        "01/02/2005,02/29/2000,1.25,2.0005,0.5,0.1,1.005,7",
        "12/30/1899,12/30/1899,2.675,12345.6785,2.5,123456789012345,99999.9999,12",
        "1/2/2005,3/4/1999,0.125,0.0625,99999.4,1.5,0.00005,0",
        "02/03/2006,02/03/2006,123456.785,0.0005,7,.25,2.,1.5",
    };
    const auto file = [&](const char* note, const char* prefix) {
        QByteArray bytes;
        for (std::size_t i = 0; i < std::size(lines); ++i)
            bytes += prefix + QByteArray::number(qsizetype(i)) + ',' + note + ',' + lines[i] + "\r\n";
        return bytes;
    };
    ASSERT_TRUE(Import(file("ab", "") + file("a'b", "q")));
    EXPECT_EQ(Lines(), QStringList());
    const PlainDatabase staging(StagingDatabase());
    QStringList columns;
    for (const char* column : {"bdate", "stamp", "price", "rate", "whole", "real", "money", "count"})
        columns << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(QLatin1String(column));
    const auto rows = [&](const char* prefix) {
        return staging.Rows(QStringLiteral("SELECT %1 FROM students WHERE stud_id LIKE '%2%' ORDER BY trim(stud_id)")
                                .arg(columns.join(QStringLiteral(", ")), QLatin1String(prefix)));
    };
    const QStringList read = rows("0");
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.front().section(QLatin1Char('|'), 0, 2),
              QStringLiteral("text:'2005-01-02'|text:'2000-02-29 00:00:00'|real:1.25"));
    QStringList plain;
    for (std::size_t i = 0; i < std::size(lines); ++i)
        plain << rows(QByteArray::number(qsizetype(i)).constData());
    EXPECT_EQ(plain.join(u'\n'), rows("q").join(u'\n'));
    EXPECT_TRUE(trap.failures().empty());
}

// The numbers a file writes, each into a column of its own type, as new rows and as updates: each
// stored as exact decimal arithmetic rounds it to its column (the expected values are written
// out, not computed with doubles), or its line refused with the field, the value and the limit.
class ExactNumberTest : public ImportHelperTest {
protected:
    void SetUp() override
    {
        ImportHelperTest::SetUp();
        std::vector<ElementRow> elements = {{.field = "STUD_ID", .length = "6", .usage = "REQYES"}};
        QString columns = QStringLiteral("STUD_ID C(6)");
        for (const auto& [name, type] : kColumns) {
            columns += QStringLiteral(", %1 %2").arg(QLatin1String(name), QLatin1String(type));
            elements.push_back({.field = name, .length = "24", .dataType = type[0] == 'I' ? "INT" : "DECIMAL"});
        }
        RemakeStudents(columns, elements);
    }

    static constexpr const auto& kColumns = testsupport::kExactNumberColumns;

    // The line of case i: its id, then its number in its column's field, the others empty.
    QByteArray Line(std::size_t i, bool empty) const
    {
        QByteArray line = QByteArray::number(qsizetype(i + 1));
        for (int column = 0; column < int(std::size(kColumns)); ++column)
            line += QByteArray(",") + (!empty && column == m_cases[i].column ? m_cases[i].text : "");
        return line;
    }
    QByteArray File(bool empty) const
    {
        QByteArray bytes;
        for (std::size_t i = 0; i < m_cases.size(); ++i)
            bytes += Line(i, empty) + "\r\n";
        return bytes;
    }

    // The number a case's row holds in its column: an integer as it is, a real as the shortest
    // decimal that reads back as it.
    QString StoredNumber(int id, int column)
    {
        const QString name = QLatin1String(kColumns[column].first);
        const adodb::RecordsetPtr rows =
            QueryStaging(QStringLiteral("SELECT %1 FROM students WHERE trim(stud_id) = '%2'").arg(name).arg(id));
        if (rows->IsEOF())
            return QStringLiteral("no row");
        const sys::Variant value = rows->Fields()[0].Value();
        if (value.kind() == sys::Variant::Kind::Double)
            return sys::DecimalNumber::OfDouble(value.toDouble())->Text();
        return value.toString();
    }

    const std::vector<testsupport::NumberCase> m_cases = testsupport::ExactNumberCases();

    void ImportNewRows()
    {
        EXPECT_TRUE(Import(File(false)));
        EXPECT_EQ(status, ImportStatus::Partial);
        for (std::size_t i = 0; i < m_cases.size(); ++i)
            EXPECT_EQ(StoredNumber(int(i + 1), m_cases[i].column),
                      m_cases[i].stored ? QLatin1String(m_cases[i].stored) : QLatin1String("no row"))
                << m_cases[i].text;
        EXPECT_EQ(Lines(), Refused());
        EXPECT_TRUE(trap.failures().empty());
        EXPECT_TRUE(ui.boxes().empty());
    }

    // The lines refused, as the run log keeps them.
    QStringList Refused()
    {
        QStringList lines;
        for (std::size_t i = 0; i < m_cases.size(); ++i) {
            const testsupport::NumberCase& c = m_cases[i];
            if (c.stored)
                continue;
            lines << QStringLiteral("%1|%2|RF|ISP|1|%3 [%4] field value %5")
                         .arg(i + 1)
                         .arg(QString::fromLatin1(Line(i, false)), QLatin1String(kColumns[c.column].first),
                              QLatin1String(c.text), QLatin1String(c.refusal));
        }
        return lines;
    }
};

TEST_F(ExactNumberTest, NewRowsHoldEachNumberExactlyOrTheLineSaysWhy)
{
    ImportNewRows();
}

// The same file under a locale whose decimal mark is a comma reads every number as it is.
TEST_F(ExactNumberTest, ACommaLocaleChangesNoNumberOfTheFile)
{
    const testsupport::CommaLocale german;
    ASSERT_TRUE(testsupport::CommaLocale::DecimalMarkIsComma());
    ImportNewRows();
}

// A file whose every number its column refuses stores nothing, and its notes do not say it
// was imported.
TEST_F(ExactNumberTest, AFileOfRefusedNumbersEndsAsNotImported)
{
    EXPECT_FALSE(Import("1,,,,,,2147483648,,,,\r\n"
                        "2,,,,,,,922337203685477.5808,,,\r\n"));
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(StoredNumber(1, 5), QStringLiteral("no row"));
    EXPECT_EQ(FileRow(), QStringList{"0|2|2|IFA|Import file has no valid records."});
    EXPECT_EQ(Lines().size(), 2);
    EXPECT_TRUE(ui.boxes().empty());
}

// An element's default fills an empty number, as it fills an empty text. A number field of
// blanks alone is empty, whatever its blanks: spaces, a tab, a no-break space.
TEST_F(ExactNumberTest, AnEmptyNumberTakesItsElementsDefault)
{
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_value = '7.5', de_vtype = '%1' WHERE de_field IN ('N82', "
                               "'Y8', 'I4')")
                    .arg(CodeId("ELVALTYPE", "IFEMPTY")));
    EXPECT_TRUE(Import("1,,,,,,,,,,\r\n"
                       "2,   ,,,,,  ,1.25,,,\r\n"
                       "3,0,,,,,0,0,,,\r\n"
                       "4,\t,\t,,,,\xC2\xA0, \t ,,\t,\xC2\xA0\r\n"));
    EXPECT_EQ(status, ImportStatus::Success);
    EXPECT_EQ(QStringList({StoredNumber(1, 0), StoredNumber(1, 5), StoredNumber(1, 6), StoredNumber(1, 1)}),
              (QStringList{"7.5", "8", "7.5", "0"}));
    EXPECT_EQ(QStringList({StoredNumber(2, 0), StoredNumber(2, 5), StoredNumber(2, 6)}),
              (QStringList{"7.5", "8", "1.25"}));
    EXPECT_EQ(QStringList({StoredNumber(3, 0), StoredNumber(3, 5), StoredNumber(3, 6)}), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(QStringList({StoredNumber(4, 0), StoredNumber(4, 1), StoredNumber(4, 5), StoredNumber(4, 6),
                           StoredNumber(4, 8), StoredNumber(4, 9)}),
              (QStringList{"7.5", "0", "8", "7.5", "0", "0"}));
    EXPECT_EQ(Lines(), QStringList());
}

// A field of blanks alone in a number column is empty through every kind of element, as a field
// of spaces is: a whole number, a currency and a text element over number columns.
TEST_F(ExactNumberTest, ANumberFieldOfBlanksIsEmptyWhateverItsElement)
{
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_dtype = '%1' WHERE de_field = 'Y8'")
                    .arg(CodeId("FLDTYPE", "MONEY")));
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_dtype = '%1', de_format = '%2' WHERE de_field = 'N82'")
                    .arg(CodeId("FLDTYPE", "CHAR"), CodeId("DATAFORM", "UCASE")));
    EXPECT_TRUE(Import("1,\t,,,,,\xC2\xA0, \t ,,,\r\n"
                       "2,   ,,,,,   ,   ,,,\r\n"));
    EXPECT_EQ(status, ImportStatus::Success);
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_EQ(QStringList({StoredNumber(1, 0), StoredNumber(1, 5), StoredNumber(1, 6)}),
              QStringList({StoredNumber(2, 0), StoredNumber(2, 5), StoredNumber(2, 6)}));
}

// Only spaces, tabs and no-break spaces are the blanks of a number: any other white space alone in
// a number field is no number, and its line is refused. A Windows-1252 ellipsis (byte 0x85, read a
// byte a character as U+0085) is refused as the UTF-8 file's ellipsis is, not stored as 0.
TEST_F(ExactNumberTest, OtherWhiteSpaceAloneInANumberFieldIsNoNumber)
{
    const struct {
        const char* name;
        const char* bytes;
        const char16_t* read;
    } cases[] = {
        {"a Windows-1252 ellipsis", "\x85", u"\u0085"},
        {"an ellipsis", "\xE2\x80\xA6", u"\u2026"},
        {"next line", "\xC2\x85", u"\u0085"},
        {"line separator", "\xE2\x80\xA8", u"\u2028"},
        {"ogham space mark", "\xE1\x9A\x80", u"\u1680"},
        {"ideographic space", "\xE3\x80\x80", u"\u3000"},
        {"em space", "\xE2\x80\x83", u"\u2003"},
    };
    QByteArray file;
    QStringList refused;
    int line = 0;
    for (const auto& c : cases) {
        // In a decimal and in a whole-number element, each with a default for an empty field.
        for (const int column : {0, 5}) {
            QByteArrayList fields(qsizetype(std::size(kColumns)) + 1);
            fields[0] = QByteArray::number(++line);
            fields[column + 1] = c.bytes;
            file += fields.join(',') + "\r\n";
            refused << QStringLiteral("%1 [%2] field value is not valid.")
                           .arg(QLatin1String(kColumns[column].first), QString::fromUtf16(c.read));
        }
    }
    file += "99,1.5,,,,,,,,,\r\n";
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_value = '7', de_vtype = '%1' WHERE de_field IN ('N82', 'I4')")
                    .arg(CodeId("ELVALTYPE", "IFEMPTY")));
    EXPECT_TRUE(Import(file));
    EXPECT_EQ(status, ImportStatus::Partial);
    QStringList notes;
    for (const adodb::RecordsetPtr rows = QueryStaging(QStringLiteral("SELECT notes FROM iline ORDER BY linenum"));
         !rows->IsEOF(); rows->MoveNext())
        notes << rows->Fields()[0].Value().toString().trimmed();
    EXPECT_EQ(notes, refused);
    EXPECT_EQ(StoredNumber(1, 0), QStringLiteral("no row"));
    EXPECT_EQ(StoredNumber(99, 0), QStringLiteral("1.5"));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ExactNumberTest, UpdatesHoldEachNumberExactlyOrTheLineSaysWhy)
{
    ASSERT_TRUE(Import(File(true)));
    ExecuteStaging("DELETE FROM iline");
    EXPECT_TRUE(Import(File(false)));
    EXPECT_EQ(status, ImportStatus::Partial);
    for (std::size_t i = 0; i < m_cases.size(); ++i)
        EXPECT_EQ(StoredNumber(int(i + 1), m_cases[i].column),
                  QLatin1String(m_cases[i].stored ? m_cases[i].stored : "0"))
            << m_cases[i].text;
    EXPECT_EQ(Lines(), Refused());
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ImportHelperTest, ACompositeIdWithADateFindsItsStoredRow)
{
    ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'BDATE'"));
    ExecuteStaging(QStringLiteral("UPDATE students SET bdate = '2000-01-02'"));
    ASSERT_TRUE(Import("100,smith,01/02/2000,10,S1,A,\r\n"    // the stored row's id: updated
                       "100,jones,01/03/2000,10,S1,A,\r\n"    // another date: a new row
                       "100,brown,1/2/2000,10,S1,A,\r\n"));  // the first line's id again
    QStringList students = Students();
    ASSERT_EQ(students.size(), 2);
    students[1] = students[1].section(QLatin1Char('|'), 1);
    EXPECT_EQ(students, (QStringList{"R0|100|SMITH|1/2/2000|10|S1|ACTIVE|none|x",
                                     "100|JONES|1/3/2000|10|S1|ACTIVE|none|"}));
    ASSERT_EQ(Lines().size(), 1);
    EXPECT_TRUE(Lines().front().startsWith("3|100,BROWN")) << Lines().front().toStdString();
}

TEST_F(ImportHelperTest, AnEmptyDateInAnIdFindsItsRowAgain)
{
    // The stored row 100 has no birth date: a line of id 100 without one is its id.
    ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'BDATE'"));
    const QByteArray file = "100,smith,,10,S1,A,\r\n"
                            "101,jones,,09,S2,A,\r\n";
    ASSERT_TRUE(Import(file));
    ASSERT_TRUE(Import(file));
    QStringList students = Students();
    ASSERT_EQ(students.size(), 2) << students.join(QLatin1Char(' ')).toStdString();
    students[1] = students[1].section(QLatin1Char('|'), 1);
    EXPECT_EQ(students, (QStringList{"R0|100|SMITH||10|S1|ACTIVE|none|x", "101|JONES||09|S2|ACTIVE|none|"}));
    EXPECT_EQ(status, ImportStatus::Success);
}

// A parent's key is compared as the parent's column holds it: a date by its date.
TEST_F(ImportHelperTest, AParentDateIsFoundByItsDate)
{
    ExecuteStaging(QStringLiteral("CREATE TABLE terms (REFID C(38) NOT NULL PRIMARY KEY, T_START D)"));
    ExecuteStaging(QStringLiteral("INSERT INTO terms VALUES ('1', '2001-03-04')"));
    ExecuteLink(QStringLiteral("UPDATE dlelement SET isparentid = .T., tparent = 'terms', tpfield = 't_start' "
                               "WHERE de_field = 'BDATE'"));
    ASSERT_TRUE(Import("102,smith,03/04/2001,10,S1,A,\r\n"
                       "103,jones,03/05/2001,09,S2,A,\r\n"));
    const QStringList students = Students();
    ASSERT_EQ(students.size(), 2) << students.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(students[1].section(QLatin1Char('|'), 1), QStringLiteral("102|SMITH|3/4/2001|10|S1|ACTIVE|none|"));
    EXPECT_EQ(Lines(), (QStringList{"2|103,JONES,03/05/2001,09,S2,ACTIVE,none|DI|ISP|1|T_START field value: "
                                    "'03/05/2001' does not exists in TERMS table."}));
}

// A parent's key is read as its element reads the value: a logical by the element's own word
// for true.
TEST_F(ImportHelperTest, AParentKeyIsReadAsItsElementReadsIt)
{
    ExecuteStaging(QStringLiteral("CREATE TABLE flags (REFID C(38) NOT NULL PRIMARY KEY, F_ON L)"));
    ExecuteStaging(QStringLiteral("INSERT INTO flags VALUES ('1', 1)"));
    RemakeStudents(QStringLiteral("STUD_ID C(6), ACTIVE L"),
                   {
                       {.field = "STUD_ID", .length = "6", .usage = "REQYES"},
                       {.field = "ACTIVE", .length = "3", .valueType = "LOGYES", .value = "OUI"},
                   });
    ExecuteLink(QStringLiteral("UPDATE dlelement SET isparentid = .T., tparent = 'flags', tpfield = 'f_on' "
                               "WHERE de_field = 'ACTIVE'"));
    ASSERT_TRUE(Import("104,oui\r\n"
                       "105,non\r\n"));
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT stud_id FROM students ORDER BY stud_id")), {"stud_id"}),
              QStringList{"104"});
    EXPECT_EQ(Lines(), (QStringList{"2|105,non|DI|ISP|1|F_ON field value: 'non' does not exists in FLAGS table."}));
}

// A parent key or a code is checked as the line keeps it and the row would store it: the blanks
// at its ends are the reader's to trim, but a tab at either end stays in the value, so a parent
// or code that lacks it refuses the line rather than letting a row in whose value names no parent
// and no code.
TEST_F(ImportHelperTest, AParentKeyOrCodeIsCheckedAsItWouldBeStored)
{
    ExecuteStaging(QStringLiteral("INSERT INTO lookups VALUES ('3', 'GRADE', '7')"));
    ASSERT_TRUE(Import("110,tabbed,,09,S1\t,A,\r\n"      // a parent key with a trailing tab
                       "111,tabbed,,09,\tS2,A,\r\n"      // a parent key with a leading tab
                       "112,tabbed,,7\t,S1,A,\r\n"       // a code with a trailing tab
                       "113,padded,, 7 , S2 ,A,\r\n"));  // blanks the reader trims
    EXPECT_EQ(status, ImportStatus::Partial);
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT stud_id, grade, school FROM students ORDER BY stud_id")),
                   {"stud_id", "grade", "school"}),
              (QStringList{"100|09|S1", "113|7|S2"}));
    // The logged line shows each value as its message names it, its tab too.
    EXPECT_EQ(Lines(),
              (QStringList{
                  "1|110,TABBED,,09,S1\t,ACTIVE,none|DI|ISP|1|SCH_CODE field value: 'S1\t' does not exists in SCHOOLS "
                  "table.",
                  "2|111,TABBED,,09,\tS2,ACTIVE,none|DI|ISP|1|SCH_CODE field value: '\tS2' does not exists in SCHOOLS "
                  "table.",
                  "3|112,TABBED,,7\t,S1,ACTIVE,none|DI|ISP|1|GRADE field value: '7\t' does not exists in Lookups table "
                  "(Lookup type is: GRADE).",
              }));
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
}  // namespace enginetest
