// The export file definition editor on the shipped link database: the table list of imported
// staging tables, a new file's header flag and the copy of its import file's elements, a file
// whose table lost its import file, the location dialog and the delete.
#include "definitions/CExportFileType.h"
#include "definitions/frmExportFileType.h"
#include "tests/definitions/FileDefinitionFixture.h"

#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"

#include "platform/component/ErrorNumbers.h"

#include <QApplication>

namespace {

using definitions::CExportFileType;
using ui::MsgBoxResult;
// Every read and write in these tests goes to the link database.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
// These are the dl_direct values the tests use. The import files are stored with kImport, and a
// saved export file is expected to carry kExport.
const QString kImport = QStringLiteral("4049114733198533");
const QString kExport = QStringLiteral("4049114712207705");
// Every column of an element but its key and its file.
const QString kElementColumns = QStringLiteral(
    "de_order, de_soform, de_table, de_field, de_length, de_desc, de_dtype, de_usage, de_value, de_vtype, de_code, "
    "de_format, de_notes, isuniqueid, isparentid, tparent, tpfield, islookup, typeid");

// Rows are joined with line breaks, so a failed comparison prints every row.
std::string Joined(const QStringList& rows)
{
    return rows.join(u'\n').toStdString();
}

// Runs frmExportFileType inside the file-definition fixture, which provides Open, Command,
// ChooseTable, Rows and the scripted dialogs.
class ExportFileTypeTest : public definitionstest::FileDefinitionTest<definitions::frmExportFileType> {
protected:
    ExportFileTypeTest()
    {
        // PUPILS is loaded by two import files; GRADES has a catalogue row but no import file.
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname) "
                                      "VALUES ('T1', 'PUPILS', 'Pupil Records', 2, 'Pupils.csv')"));
        // GRADES has a catalogue row but no dlinkfile row, so the table list does not offer it.
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname) "
                                      "VALUES ('T2', 'GRADES', 'Grade Records', 3, 'Grades.csv')"));
        // Both import files load PUPILS, so the table list offers "Pupil Records" twice.
        for (const char* id : {"IMP1", "IMP2"})
            Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_table, dl_desc, dl_direct) "
                                          "VALUES ('%1', 'PUPILS', '%1', '%2')").arg(QLatin1String(id), kImport));
        // Each import file's elements, stored out of their order: a blank and an empty Solvan
        // format, one set, and unique-id, parent and lookup settings that the copy keeps.
        for (const char* id : {"IMP1", "IMP2"}) {
            // Each row holds de_order, the field name, a literal for de_soform, and one flag. The
            // orders 3, 1, 2 are stored out of sequence to test the ORDER BY. The flag is written
            // to isuniqueid, isparentid and islookup alike.
            const char* const elements[][4] = {{"3", "GRADE", "'9049000000000009'", "False"},
                                               {"1", "PUPILID", "'   '", "True"},
                                               {"2", "BORN", "''", "False"}};
            // Record ids join the file id and the field name, for example IMP1GRADE, so they are
            // distinct across both files. Descriptions read like "GRADE of IMP1".
            for (const auto& e : elements)
                Execute(kLink, QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_soform, "
                                              "de_table, de_field, de_length, de_desc, de_dtype, de_usage, de_value, "
                                              "de_vtype, de_code, de_format, de_notes, isuniqueid, isparentid, "
                                              "tparent, tpfield, islookup, typeid) VALUES ('%1%2', '%1', %3, %4, "
                                              "'PUPILS', '%2', 8, '%2 of %1', '4049000000040001', '4049114958627289', "
                                              "'v', '4049000000050001', 'CODE', '4049161008182533', '{\\rtf1 n}', "
                                              "%5, %5, 'TYPES', 'TYPEID', %5, 'GRADE')")
                                   .arg(QLatin1String(id), QLatin1String(e[1]), QLatin1String(e[0]),
                                        QLatin1String(e[2]), QLatin1String(e[3])));
        }
    }

    // Starts a new file, picks a Pupil Records entry, sets the description and saves, with no
    // dialog expected.
    void AddPupilsFile(const QString& description)
    {
        Command("AddNewRecord");
        ChooseTable(QStringLiteral("Pupil Records"));
        Ui().txtInput_0->setText(description);
        Command("SaveRecord");
    }
    // Leaves out the key and file columns, so a copied element and its source give identical rows.
    QStringList Elements(const QString& fileId) const
    {
        return Rows(kLink, QStringLiteral("SELECT %1 FROM dlelement WHERE de_fileid = '%2' ORDER BY de_order")
                               .arg(kElementColumns, fileId));
    }
    QString ExportFolder() const { return gobjEnvironment->FilesToExportFolder(); }
};

TEST_F(ExportFileTypeTest, OnlyImportedTablesAreOfferedAndANewFileWritesItsHeader)
{
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Export File Definition"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Export File List"));
    Command("AddNewRecord");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Adding NEW Solvan Export File"));
    // One entry per import file of a table; a table without import file is not offered.
    QStringList entries;
    for (int index = 0; index < Ui().cboTable->count(); ++index)
        entries << Ui().cboTable->itemText(index);
    // The first entry is blank and there is one entry per import file, so GRADES is absent.
    EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("Pupil Records"), QStringLiteral("Pupil Records")}));
    EXPECT_TRUE(Ui().chkHeader->isChecked());
    EXPECT_TRUE(Ui().chkAutoExport->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), Ui().cboTable);

    ChooseTable(QStringLiteral("Pupil Records"), 1);
    // Choosing a table fills an empty description from the table's description and the location
    // from the export folder plus the table's txtname. A description already typed is kept on a
    // later choice.
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Pupil Records Export"));
    EXPECT_EQ(Ui().txtInput_1->text(), ExportFolder() + QStringLiteral("/Pupils.csv"));
    Ui().txtInput_0->setText(QStringLiteral("Mine"));
    ChooseTable(QStringLiteral("Pupil Records"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Mine"));

    Ui().chkHeader->setChecked(false);
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    // dl_order is taken from imptable.iorder (2 here). dl_header follows the cleared box, and
    // dl_dbc, dl_start and dl_object get the values shown.
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_table, dl_order, dl_dbc, dl_autoei, dl_header, dl_start, "
                                                "dllocation, dl_object FROM dlinkfile WHERE dl_direct = '%1'")
                                     .arg(kExport))),
              QStringLiteral("PUPILS|2|TARN|False|False|0|%1/Pupils.csv|TABLE").arg(ExportFolder()).toStdString());
    // The list holds export files only, and a record shows its header flag.
    EXPECT_EQ(ListColumn(0), QStringList{QStringLiteral("Mine")});
    Command("EditRecord");
    EXPECT_FALSE(Ui().chkHeader->isChecked());
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Solvan Export File - Mine"));
}

TEST_F(ExportFileTypeTest, TheFirstSaveCopiesTheFirstImportFilesElementsWithNewKeysOnce)
{
    Open();
    AddPupilsFile(QStringLiteral("Pupils out"));
    ASSERT_TRUE(Browsing());
    EXPECT_TRUE(scripted.boxes().empty());
    const QString id = FileId(QStringLiteral("Pupils out"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_header, dl_start FROM dlinkfile WHERE dl_fileid = '%1'")
                                     .arg(id))),
              "True|0");

    // The import file first in the table list is the source; its rows are untouched.
    const QString source =
        Rows(kLink, CExportFileType::TableListSql().replace(QStringLiteral("Imptable.*,"), QString()))[0];
    QStringList expected = Elements(source);
    ASSERT_EQ(expected.size(), 3);
    // Blank Solvan formats become the default one, a set one stays; all else as imported.
    for (QString& row : expected) {
        QStringList columns = row.split(u'|');
        if (columns[1].isEmpty())
            columns[1] = QStringLiteral("9049161008182533");
        row = columns.join(u'|');
    }
    EXPECT_EQ(Joined(Elements(id)), Joined(expected));
    // Nine distinct record ids means 6 imported plus 3 copied, so the copies got new keys. The
    // next line shows the sources kept their 6 rows.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT DISTINCT de_recid FROM dlelement")).size(), 9);
    EXPECT_EQ(Elements(QStringLiteral("IMP1")).size() + Elements(QStringLiteral("IMP2")).size(), 6);

    // Saved again as an edit: no second copy, and the order taken anew.
    Execute(kLink, QStringLiteral("UPDATE imptable SET iorder = 7 WHERE tname = 'PUPILS'"));
    Open();
    Select(QStringLiteral("Pupils out"));
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    // While editing an existing file the table choice is locked.
    EXPECT_FALSE(Ui().cboTable->isEnabled());
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    EXPECT_EQ(Elements(id).size(), 3);
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_order FROM dlinkfile WHERE dl_fileid = '%1'").arg(id))),
              "7");
}

TEST_F(ExportFileTypeTest, AFileWhoseTableLostItsImportFileShowsNoTableAndIsNotSavedAgain)
{
    // dl_header is stored as NULL, and GRADES has no import file, so it is not in the table list.
    Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_table, dl_order, dl_desc, dl_direct, "
                                  "dl_header) VALUES ('EXP1', 'GRADES', 5, 'Grades out', '%1', NULL)")
                       .arg(kExport));
    Open();
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    // Index 0 is the blank entry, because the file's table is not offered.
    EXPECT_EQ(Ui().cboTable->currentIndex(), 0);
    EXPECT_FALSE(Ui().chkHeader->isChecked());  // a Null header flag is no header
    Ui().txtInput_0->setText(QStringLiteral("Grades again"));
    Command("SaveRecord");
    // The save is refused with a box, the form stays in editing, and the row keeps its old
    // description.
    ExpectBox(QStringLiteral("Missing Data"), QStringLiteral("Please select Table."));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Joined(Rows(kLink, QStringLiteral("SELECT dl_table, dl_order, dl_desc FROM dlinkfile "
                                                "WHERE dl_fileid = 'EXP1'"))),
              "GRADES|5|Grades out");
}

TEST_F(ExportFileTypeTest, ElementsFollowOnlyAWrittenFileAndTheirFailureIsTold)
{
    Open();
    // The watched database's fake provider is set to refuse the dlinkfile insert with
    // IntegrityViolation.
    const definitionstest::WatchedDatabase watched;
    adodb::testing::FakeProvider* const fake = watched.fake.get();
    fake->FailStatement(QStringLiteral("INSERT INTO \"dlinkfile\""), com::errors::IntegrityViolation,
                        QStringLiteral("refused"), 1);
    AddPupilsFile(QStringLiteral("Pupils out"));
    // The refused file insert is trapped and the form stays in editing. Only the 6 imported
    // elements exist, so no copy was made for an unwritten file.
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT * FROM dlelement")).size(), 6);

    // On the second save the file row is written but the element insert is refused. The file stays
    // saved without elements, and the failure is trapped in CopyTableElements.
    fake->FailStatement(QStringLiteral("INSERT INTO \"dlelement\""), com::errors::IntegrityViolation,
                        QStringLiteral("refused"), 1);
    Command("SaveRecord");
    EXPECT_TRUE(Browsing());
    const QString id = FileId(QStringLiteral("Pupils out"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(Elements(id).isEmpty());
    ASSERT_EQ(trap.failures().size(), 2u);
    EXPECT_EQ(trap.failures()[1].procedure, QStringLiteral("CopyTableElements"));
    EXPECT_EQ(trap.failures()[1].className, QStringLiteral("CExportFileType"));
}

TEST_F(ExportFileTypeTest, TheLocationDialogUsesTheExportFolderKeepsCaseAndRefusesTheDatabases)
{
    Open();
    Command("AddNewRecord");
    Ui().SSTab1->setCurrentWidget(Ui().tabSettings);
    Ui().cmdLocation->click();
    // With no table chosen, the button shows a box and opens no file dialog, which is why only one
    // file request is counted below.
    ExpectBox(QStringLiteral("Missing Data"), QStringLiteral("Please select Table."));
    ChooseTable(QStringLiteral("Pupil Records"));
    Ui().txtInput_1->clear();
    Ui().cmdLocation->click();  // cancelled
    // With the location cleared, the dialog starts at the export folder plus the table's txtname.
    // No file name was queued, so the answer counts as cancelled and the text stays empty.
    ASSERT_EQ(scripted.fileRequests().size(), 1u);
    EXPECT_EQ(scripted.fileRequests()[0].caption, QStringLiteral("Select Export File Location"));
    EXPECT_EQ(scripted.fileRequests()[0].directory, ExportFolder() + QStringLiteral("/Pupils.csv"));
    EXPECT_FALSE(scripted.fileRequests()[0].confirmOverwrite);
    EXPECT_EQ(Ui().txtInput_1->text(), QString());

    // The chosen name ends in ".TXT" and is set as given, case kept.
    const QString chosen = dir.filePath(QStringLiteral("Outgoing/Pupils.TXT"));
    scripted.queueFileName(chosen);
    Ui().cmdLocation->click();
    EXPECT_EQ(Ui().txtInput_1->text(), chosen);
    // Choosing the staging database's own path is refused with a box, and the previous location
    // stays.
    scripted.queueFileName(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase));
    Ui().cmdLocation->click();
    ExpectBox(QStringLiteral("Export File Definition"), QStringLiteral("Invalid File Location."));
    EXPECT_EQ(Ui().txtInput_1->text(), chosen);
}

TEST_F(ExportFileTypeTest, DeleteRemovesTheFileWithItsElements)
{
    Open();
    AddPupilsFile(QStringLiteral("Gone"));
    AddPupilsFile(QStringLiteral("Kept"));
    // Clearing the script drops the boxes from the two adds, so only the delete prompt is counted.
    scripted.clear();
    Select(QStringLiteral("Gone"));
    const QString gone = FileId(QStringLiteral("Gone"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Delete Solvan Export File"));
    EXPECT_TRUE(scripted.boxes()[0].prompt.endsWith(
        QStringLiteral("\r\n\r\nWARNING: All Tables and Elements for this file will be deleted too.")));
    EXPECT_TRUE(FileId(QStringLiteral("Gone")).isEmpty());
    EXPECT_TRUE(Elements(gone).isEmpty());
    EXPECT_EQ(Elements(FileId(QStringLiteral("Kept"))).size(), 3);
    // Nine elements remain: the 6 of the import files plus the 3 copied for Kept.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT * FROM dlelement")).size(), 9);
    EXPECT_EQ(ListColumn(0), QStringList{QStringLiteral("Kept")});
}

}  // namespace
