// The import of one file into its staging table, checked against the staging rows and the run
// log rows it leaves.
#include "engine/CIBatch.h"
#include "engine/CIBatchCreator.h"
#include "engine/CITable.h"
#include "engine/CImportHelper.h"
#include "engine/EngineGlobals.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/engine/ReaderFixture.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::CImportHelper;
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
    bool Import(const QByteArray& bytes)
    {
        const adodb::RecordsetPtr definition = Definition(bytes);
        auto run = std::make_shared<engine::CIBatchCreator>();
        EXPECT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
        run->ITableHelper()->AddTable(QStringLiteral("F1"));
        CImportHelper helper;
        QObject::connect(&helper, &CImportHelper::CurrentProcessAction, [&](const QString& text) { steps << text; });
        QObject::connect(&helper, &CImportHelper::SetProgressBarCurrent, [&](int step) { EXPECT_EQ(step, 1); });
        helper.SetIBatchCreator(run);
        const bool imported = helper.ProcessImportFile(*definition);
        status = helper.ImportStatusResult();
        errorMessage = helper.ErrorMessage();
        run->ITableHelper()->AddResult(status);
        run->IBatchHelper()->AddResult(status);
        EXPECT_TRUE(run->EndImport());
        return imported;
    }

    QStringList Students()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT refid, stud_id, lname, bdate, grade, school, status, note, "
                                                 "other FROM students ORDER BY stud_id")),
                    {"refid", "stud_id", "lname", "bdate", "grade", "school", "status", "note", "other"});
    }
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
    QStringList steps;
    ImportStatus status = ImportStatus::Success;
    QString errorMessage;
};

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

}  // namespace
}  // namespace enginetest
