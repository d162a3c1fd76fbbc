// The export of one file: the flat file it leaves and the run log rows, on success and at every
// ending; an earlier file stays as it was whenever the export fails.
#include "engine/codes/CCodeTranslator.h"
#include "engine/export/CExportHelper.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "tests/engine/ExportFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::CExportHelper;
using framework::ImportStatus;

// Fixture for exporting the one definition X1 in a run of its own, as the driver does, keeping
// each step the helper reports and its error message for the tests to check.
class ExportHelperTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // Every test exports this definition; its description is the one named in the last step,
        // "Exporting Data for Students out ...".
        AddExportFile({.id = "X1", .description = "Students out"});
    }

    // Exports X1 in a run of its own, as the driver does.
    bool Export()
    {
        // One wait is shared by the run log and the helper, so both give up on a held staging
        // database after the same default time.
        const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        // The batch row is opened before the helper runs, and X1's table row is added to it; that
        // row is the one FileRows reads back.
        EXPECT_TRUE(run->StartImport(engine::CIBatch::ExportDirection));
        run->ITableHelper()->AddTable(QStringLiteral("X1"));
        CExportHelper helper(wait);
        QObject::connect(&helper, &CExportHelper::CurrentProcessAction, [&](const QString& text) { steps << text; });
        // The bar may only ever move one step at a time; any larger step fails the test.
        QObject::connect(&helper, &CExportHelper::SetProgressBarCurrent, [&](int step) { EXPECT_EQ(step, 1); });
        helper.SetIBatchCreator(run);
        const bool exported = helper.ProcessExportFile(*Definition(QStringLiteral("X1")));
        errorMessage = helper.ErrorMessage();
        // The result is recorded as Finished or ExportFailed, and the batch is ended either way;
        // EndImport must succeed even after a failed file, so a failed export still leaves a whole
        // log.
        run->IBatchHelper()->AddResult(exported ? ImportStatus::Finished : ImportStatus::ExportFailed);
        EXPECT_TRUE(run->EndImport());
        return exported;
    }
    // The flat file X1 writes; the failure tests also plant an earlier copy here.
    QString Target() const { return OutPath(QStringLiteral("X1.txt")); }

    QStringList steps;
    QString errorMessage;
};

TEST_F(ExportHelperTest, OneFileIsWrittenAndLogged)
{
    ASSERT_TRUE(Export());
    // A header line, then one line per student; an empty value leaves nothing between its
    // delimiters, as in "101,OHARA,,10".
    EXPECT_EQ(Bytes(Target()), QByteArray("ID,LNAME,BDATE,GRADE\r\n"
                                          "100,SMITH,01/02/2005,Nine\r\n"
                                          "101,OHARA,,10\r\n"
                                          "102,JONES,03/04/2006,\r\n"));
    // One table row for the file, with status ISA and the success message.
    EXPECT_EQ(FileRows(), QStringList({"0|0|ISA|Data imported successfully."}));
    EXPECT_EQ(steps,
              QStringList({"Getting Export File Element List ...", "Getting Export Data ...",
                           "Creating export file: " + Target() + " ...", "Exporting Data for Students out ..."}));
    EXPECT_TRUE(errorMessage.isEmpty());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ExportHelperTest, FixedWidthKeepsThePadding)
{
    // The SDF type makes lines fixed-width, and with the header off the first line is already a
    // student's.
    ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dl_type = '%1', dl_header = .F.")
                    .arg(CodeId(QStringLiteral("ATYPE"), QStringLiteral("SDF"))));
    ASSERT_TRUE(Export());
    EXPECT_EQ(QString::fromLatin1(Bytes(Target())),
              QStringLiteral("100   SMITH               01/02/2005Nine\r\n"
                             "101   OHARA              10\r\n"  // the quote is taken out of the padded value
                             "102   JONES               03/04/2006\r\n"));
}

TEST_F(ExportHelperTest, TheDelimiterCodeOfTheDefinition)
{
    // The TAB delimiter code gives tab-separated fields; a blank dl_delim falls back to commas.
    const std::pair<QString, QByteArray> cases[] = {
        {CodeId(QStringLiteral("FDELIMETER"), QStringLiteral("<TAB>")), "100\tSMITH\t01/02/2005\tNine\r\n"},
        {QString(), "100,SMITH,01/02/2005,Nine\r\n"},
    };
    for (const auto& [code, line] : cases) {
        SCOPED_TRACE(line.toStdString());
        ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dl_delim = '%1', dl_header = .F.").arg(code));
        ASSERT_TRUE(Export());
        // Only the first line is compared; with the header off it is the first student's.
        EXPECT_TRUE(Bytes(Target()).startsWith(line)) << Bytes(Target()).toStdString();
    }
}

// An element list that cannot be read goes to the error trap in the export helper's name.
TEST_F(ExportHelperTest, UnreadableElementListIsTrappedInTheHelpersName)
{
    // With the element table gone, the list cannot be read at all.
    ExecuteLink(QStringLiteral("DROP TABLE dlelement"));
    EXPECT_FALSE(Export());
    EXPECT_EQ(FileRows(), QStringList({"1|1|IFA|" + CExportHelper::ElementListNotValid}));
    EXPECT_EQ(Procedures(trap), QStringList{QStringLiteral("CExportHelper.GetElementList")});
}

// Code translation data that cannot be read fails a file whose fields are translated, with the
// reason in its notes, and leaves the earlier file: its codes would be written untranslated.
TEST_F(ExportHelperTest, UnreadableTranslationDataFailsAFileThatTranslates)
{
    // Content planted beforehand, so the test can show a failed export leaves it as it was.
    QFile earlier(Target());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\r\n");
    earlier.close();
    ExecuteStaging(QStringLiteral("DROP TABLE codetrans"));
    // The code objects are renewed so the translator reads again and meets the missing table.
    engine::RenewCodeObjects();
    EXPECT_FALSE(Export());
    const QStringList rows = FileRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1|1|IFA|Error reading element definitions for export file ")
                                   + Target()))
        << rows[0].toStdString();
    // The note ends with the translator's message carrying SQLite's own reason, then a period.
    EXPECT_TRUE(rows[0].endsWith(engine::CCodeTranslator::ItemsNotRead.arg(QStringLiteral("no such table: codetrans"))
                                 + QLatin1Char('.')))
        << rows[0].toStdString();
    EXPECT_EQ(Bytes(Target()), QByteArray("earlier\r\n"));
}

// One way an export can end in failure: statements for the link and staging databases, the note
// expected in the file's row, and whether the error trap must hold a failure.
struct Ending {
    const char* name;
    QStringList linkSql;
    // An empty string means no staging statement; the test checks its first character.
    const char* stagingSql;
    QString message;
    bool trapped;
};

class ExportEndingTest : public ExportHelperTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ExportEndingTest, FailsTheFileAndLeavesTheEarlierOne)
{
    const Ending& ending = GetParam();
    QFile earlier(Target());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\r\n");
    earlier.close();
    for (const QString& sql : ending.linkSql)
        ExecuteLink(sql);
    if (*ending.stagingSql)
        ExecuteStaging(QString::fromLatin1(ending.stagingSql));

    EXPECT_FALSE(Export());
    // The note may hold "<target>", replaced here by the real path of the flat file.
    const QString message = QString(ending.message).replace(QStringLiteral("<target>"), Target());
    EXPECT_EQ(FileRows(), QStringList({"1|1|IFA|" + message}));
    EXPECT_EQ(Bytes(Target()), QByteArray("earlier\r\n"));
    EXPECT_EQ(trap.failures().empty(), !ending.trapped) << Procedures(trap).join(", ").toStdString();
    // The students table must still be readable; in the TableNameHoldingSql case this shows the
    // DROP in the table name never ran.
    EXPECT_NO_THROW(QueryStaging(QStringLiteral("SELECT * FROM students")));
}

// Note for a location whose folder does not exist, with error number 76 and its description.
const QString kFolderMissing = QStringLiteral(
    "Error creating export file /nonexistent/X1.txt.\r\nError Number: 76\r\nError Description: Path not found.");

// Each case is named by its name field. A table name or column holding SQL ends as an empty table
// and is trapped; blanking every e_id gives DataCannotBeExported instead.
INSTANTIATE_TEST_SUITE_P(
    Endings, ExportEndingTest,
    ::testing::Values(
        Ending{"NoElements", {"DELETE FROM dlelement"}, "", CExportHelper::ElementListNotValid, false},
        Ending{"BlankColumnName",
               {"DELETE FROM dlelement WHERE de_order > 1", "UPDATE dlelement SET de_field = ' '"},
               "",
               CExportHelper::FieldListNotValid,
               false},
        Ending{"EmptyTable", {}, "DELETE FROM students", CExportHelper::DataTableEmpty, false},
        Ending{"TableNameHoldingSql",
               {"UPDATE dlinkfile SET dl_table = 'students; DROP TABLE students'"},
               "",
               CExportHelper::DataTableEmpty,
               true},
        Ending{"ColumnNotInTheTable",
               {"UPDATE dlelement SET de_field = 'e_id FROM ifile --' WHERE de_field = 'E_ID'"},
               "",
               CExportHelper::DataTableEmpty,
               true},
        Ending{"EveryRowDropped", {}, "UPDATE students SET e_id = ''", CExportHelper::DataCannotBeExported, false},
        Ending{"FolderMissing", {"UPDATE dlinkfile SET dllocation = '/nonexistent/X1.txt'"}, "", kFolderMissing, true}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
