// The program as a user drives it, from a new staging table to an exported file: the main
// window as the program starts it, its list bar and toolbar clicked, the editors' boxes typed
// into and their lines chosen with the mouse, the shipped sample files imported with their bad
// lines, the report read and the export compared byte for byte.
#include "tests/app/UserActions.h"

#include "definitions/frmExportFileType.h"
#include "definitions/frmFileType.h"
#include "definitions/frmImportFileDefinition.h"
#include "elements/frmFileElement.h"
#include "engine/dialogs/frmCreateExportFile.h"
#include "engine/dialogs/frmCreateImportFile.h"
#include "engine/dialogs/frmImportReport.h"
#include "staging/frmDatabase.h"
#include "staging/frmSLinkField.h"
#include "staging/frmSLinkTable.h"
#include "staging/frmTarnCodes.h"
#include "staging/frmTarnTypes.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using apptest::UserSession;

class WalkThroughTest : public UserSession {
protected:
    // System > File: a staging table, named and saved.
    void DefineStagingTable()
    {
        auto& form = Open<staging::frmSLinkTable>("System", "File");
        Toolbar("btnNew");
        TypeInto(*form.ui.txtInput_0, "Student");
        Press(Qt::Key_Tab);
        // Leaving the name box proposed the description and the text file's name.
        EXPECT_EQ(form.ui.txtInput_2->text(), QStringLiteral("Student File"));
        EXPECT_EQ(form.ui.txtInput_4->text(), QStringLiteral("Student.csv"));
        TypeInto(*form.ui.txtInput_3, "2");
        TypeInto(*form.ui.txtInput_4, "students.csv");
        Toolbar("btnSave");
        ExpectNoMessage();
        EXPECT_EQ(ListTexts(*form.ui.lvwView, 0), (QStringList{"LOOKUPS", "STUDENT"}));
    }

    struct StagingField {
        const char* importName;
        const char* length;
        const char* type;
    };

    // System > Element: the table's fields, added one by one.
    void DefineStagingFields(const std::vector<StagingField>& fields)
    {
        auto& form = Open<staging::frmSLinkField>("System", "Element");
        ClickNode(*form.ui.tvwList, "Student File [#2]");
        for (const StagingField& field : fields) {
            SCOPED_TRACE(field.importName);
            Toolbar("btnNew");
            TypeInto(*form.ui.txtInput_0, field.importName);
            Press(Qt::Key_Tab);
            // Leaving the import name proposed the Solvan name (the table's column).
            EXPECT_EQ(form.ui.txtInput_1->text(), QStringLiteral("e_") + QLatin1String(field.importName));
            Choose(*form.ui.cboDataType, field.type);
            if (field.length[0] != '\0')
                TypeInto(*form.ui.txtLength, field.length);
            Toolbar("btnSave");
            ExpectNoMessage();
        }
        EXPECT_EQ(ListTexts(*form.ui.lvwView, 2),
                  (QStringList{"E_STUDENTID", "E_LASTNAME", "E_FIRSTNAME", "E_BIRTHDATE", "E_GRADE"}));
    }

    // System > Database: a table made in the staging database from its definition.
    void CreateTable(const QString& name)
    {
        auto& form = Open<staging::frmDatabase>("System", "Database");
        ClickRow(*form.ui.lvwView, name);
        Toolbar("btnEdit");
        Choose(*form.ui.cboDatabaseAction, "Create Table");
        Click(*form.ui.cmdAction_1);
        ExpectMessage(QStringLiteral("Table created successfully."));
    }

    // System > Code Type and System > Code: the grades a student may be in, the codes the
    // import checks the Grade column against.
    void DefineGradeCodes(const QStringList& grades)
    {
        CreateTable(QStringLiteral("LOOKUPS"));
        auto& types = Open<staging::frmTarnTypes>("System", "Code Type");
        Toolbar("btnNew");
        TypeInto(*types.ui.txtInput_0, "GRADE");
        TypeInto(*types.ui.txtInput_1, "Grade levels");
        Toolbar("btnSave");
        ExpectNoMessage();

        auto& codes = Open<staging::frmTarnCodes>("System", "Code");
        ClickNode(*codes.ui.tvwList, "Grade levels");
        for (const QString& grade : grades) {
            Toolbar("btnNew");
            TypeInto(*codes.ui.txtInput_0, grade);
            TypeInto(*codes.ui.txtInput_1, QStringLiteral("Grade ") + grade);
            Toolbar("btnSave");
            ExpectNoMessage();
        }
        EXPECT_EQ(ListTexts(*codes.ui.lvwView, 0), grades);
    }

    struct ImportFile {
        const char* description;
        const char* fileType;
        const char* location;  // below the program folder
        const char* startLine;
    };

    // Import > File: a definition of a flat file to import into the table; its elements are
    // made from the table's fields on the first save.
    void DefineImportFile(const ImportFile& file)
    {
        auto& form = Open<definitions::frmFileType>("Import", "File");
        Toolbar("btnNew");
        Choose(*form.ui.cboTable, "Student File");
        TypeInto(*form.ui.txtInput_0, file.description);
        ChooseTab(*form.ui.SSTab1, "Import Settings");
        // The location the table's text file name proposed, or another picked with "...".
        const QString location = ProgramFile(QLatin1String(file.location));
        if (form.ui.txtInput_1->text() != location) {
            scripted.queueFileName(location);
            Click(*form.ui.cmdLocation);
        }
        EXPECT_EQ(form.ui.txtInput_1->text(), location);
        Choose(*form.ui.cboFileType, file.fileType);
        if (QLatin1String(file.fileType) == QLatin1String("Delimited"))
            Choose(*form.ui.cboDelimeter, "Comma");
        TypeInto(*form.ui.txtInput_2, file.startLine);
        Toolbar("btnSave");
        ExpectNoMessage();
    }

    // An element of an import file changed on one of the editor's tabs.
    struct ElementChange {
        const char* description;
        std::function<void(elements::frmFileElement&)> change;
    };

    // Import > Element: the elements of a file made from the table's fields, changed where
    // the file needs it.
    void ChangeElements(const QString& file, const std::vector<ElementChange>& changes)
    {
        auto& form = Open<elements::frmFileElement>("Import", "Element");
        ClickNode(*form.ui.tvwList, file);
        for (const ElementChange& element : changes) {
            SCOPED_TRACE(element.description);
            ClickRow(*form.ui.lvwView, QLatin1String(element.description), 1);
            Toolbar("btnEdit");
            element.change(form);
            Toolbar("btnSave");
            ExpectNoMessage();
        }
    }

    // Import > Rules: the roster only adds students; a student already in the table is left
    // as the first file brought it.
    void SkipMatchingRecords(const QString& file)
    {
        auto& form = Open<definitions::frmImportFileDefinition>("Import", "Rules");
        ClickRow(*form.ui.lvwView, file);
        Toolbar("btnEdit");
        ChooseTab(*form.ui.SSTab1, "Records Processing Rules");
        EXPECT_EQ(form.ui.cboAddRecords->currentText(), QStringLiteral("Add NEW Records"));
        EXPECT_EQ(form.ui.cboUpdateRecords->currentText(), QStringLiteral("Update MATCHING Records"));
        Choose(*form.ui.cboUpdateRecords, "Skip MATCHING Records");
        Toolbar("btnSave");
        ExpectNoMessage();
    }

    // Import > Create or Export > Create: the files ticked and run in one go.
    template <class RunDialog>
    void Run(const char* tab, const QStringList& files)
    {
        auto& form = Open<RunDialog>(tab, "Create");
        for (const QString& file : files)
            TickRow(*form.ui.lvwView, file);
        Click(*form.ui.cmdCreate);
    }

    // Import > Report: the run, each file's counts and its failed lines with their reasons.
    void ExpectImportReport()
    {
        auto& form = Open<engine::frmImportReport>("Import", "Report");
        const auto& ui = form.ui;
        const auto fileTexts = [&ui] {
            return QStringList{ui.txtFileResult->toPlainText(), ui.txtFileLocation->toPlainText()}
                   + Texts({ui.txtFileYes, ui.txtFileNo, ui.txtFileTotal});
        };
        ASSERT_EQ(ui.cboImportRun->count(), 1);
        const QRegularExpression run(
            QStringLiteral(R"(^\d\d/\d\d/\d{4} => Start:\d\d:\d\d:\d\d [AP]M End:\d\d:\d\d:\d\d [AP]M$)"));
        EXPECT_TRUE(run.match(ui.cboImportRun->currentText()).hasMatch())
            << ui.cboImportRun->currentText().toStdString();
        // A file with failed lines counts as failed in the run's summary.
        EXPECT_EQ(ui.txtImportResult->toPlainText(),
                  QStringLiteral("Import failed. MORVIK Solvan Import files completed successfully."));
        EXPECT_EQ(Texts({ui.txtImportYes, ui.txtImportNo, ui.txtImportTotal}), (QStringList{"0", "2", "2"}));
        EXPECT_EQ(ComboTexts(*ui.cboFile), (QStringList{"1 => Student File Import", "2 => Student Roster Import"}));

        const QString partly = QStringLiteral("Some lines were not imported. See line details for more information.");
        const QString fieldCount =
            QStringLiteral("Number of fields in the line does not match the import file specifications.")
            + QStringLiteral("\r\nRequired number of fields is 5. Number of fields in the line is 4.");
        EXPECT_EQ(ui.cboFile->currentText(), QStringLiteral("1 => Student File Import"));
        EXPECT_EQ(fileTexts(),
                  (QStringList{partly, ProgramFile(QStringLiteral("importfiles/students.csv")), "3", "4", "7"}));
        EXPECT_EQ(ListTexts(*ui.lvwView, 0), (QStringList{"4", "5", "6", "7"}));
        EXPECT_EQ(ListTexts(*ui.lvwView, 1),
                  (QStringList{"S1003,,Ines,07/21/2010,09", "S1004,Dufresne,Arlo,02/30/2009,10",
                               "S1005,Eklund,Saga,05/06/2008", "S1006,Farrow,Lena,09/09/2008,13"}));
        EXPECT_EQ(ListTexts(*ui.lvwView, 2), (QStringList{"Formatting", "Formatting", "Formatting", "Data Integrity"}));
        EXPECT_EQ(ListTexts(*ui.lvwView, 3),
                  (QStringList{"LASTNAME field is required and cannot be blank.",
                               "BIRTHDATE [02/30/2009] field value is not valid.", fieldCount,
                               "E_GRADE field value: '13' does not exists in Lookups table (Lookup type is: GRADE)."}));
        // The details box shows the chosen line's reasons, one a line.
        ClickRow(*ui.lvwView, QStringLiteral("6"));
        EXPECT_EQ(ui.txtLineResult->toPlainText(),
                  QStringLiteral("Line #6 => ")
                      + QString(fieldCount).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        Screenshot("walkthrough-6-import-report");

        Choose(*ui.cboFile, QStringLiteral("2 => Student Roster Import"));
        // The roster's line of a student already imported was passed over by its rule: no failure.
        EXPECT_EQ(fileTexts(),
                  (QStringList{partly, ProgramFile(QStringLiteral("importfiles/students.txt")), "3", "3", "6"}));
        EXPECT_EQ(ListTexts(*ui.lvwView, 0), (QStringList{"3", "4", "5"}));
        EXPECT_EQ(ListTexts(*ui.lvwView, 3),
                  (QStringList{"BIRTHDATE [13152009] field value is not valid.",
                               "LASTNAME field is required and cannot be blank.",
                               "The line length does not match the file specification.\r\nRequired line length is 42 "
                               "characters. Line length is 40 characters."}));
        ClickRow(*ui.lvwView, QStringLiteral("3"));
        EXPECT_EQ(ui.txtLineResult->toPlainText(),
                  QStringLiteral("Line #3 => BIRTHDATE [13152009] field value is not valid."));
        ExpectReportWithinTheArea("at the start-up size");

        // Opened again in a small main window, it still opens whole; its own parts scroll.
        const QSize startUp = Window().size();
        basMenu::RunFormCommand(QStringLiteral("UnloadForm"));
        Window().resize(500, 350);
        QCoreApplication::processEvents();
        Open<engine::frmImportReport>("Import", "Report");
        ExpectReportWithinTheArea("in a small main window");
        basMenu::RunFormCommand(QStringLiteral("UnloadForm"));
        Window().resize(startUp);
        QCoreApplication::processEvents();
    }

    // The open report's child window lies wholly in the area, so its title bar and close box are
    // in view however the area is scrolled, and its error details scroll into view within it.
    void ExpectReportWithinTheArea(const char* when)
    {
        SCOPED_TRACE(when);
        QMdiArea& area = *Window().MdiArea();
        const QMdiSubWindow* const child = area.activeSubWindow();
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(area.viewport()->rect().contains(child->geometry()))
            << child->width() << "x" << child->height() << " in " << area.viewport()->width() << "x"
            << area.viewport()->height();
        auto* const report = qobject_cast<engine::frmImportReport*>(child->widget());
        ASSERT_NE(report, nullptr);
        // Scrolled to within the report, as Tab to it does.
        QWidget* const details = report->ui.txtLineResult;
        for (QWidget* parent = details->parentWidget(); parent; parent = parent->parentWidget())
            if (auto* const scrolling = qobject_cast<QScrollArea*>(parent))
                scrolling->ensureWidgetVisible(details);
        QCoreApplication::processEvents();
        EXPECT_FALSE(report->ui.txtLineResult->visibleRegion().isEmpty());
        EXPECT_FALSE(report->ui.lvwView->visibleRegion().isEmpty());
    }

    // The staging table as the run left it: the good lines of both files, the roster's line of
    // a student already there passed over.
    void ExpectStagingRows() const
    {
        EXPECT_EQ(StagingRows(QStringLiteral("SELECT e_studentid, e_lastname, e_firstname, e_birthdate, e_grade "
                                             "FROM student ORDER BY e_studentid")),
                  (QStringList{"S1001|Abbott|Mara|3/14/2010|09", "S1002|Brennan|Tomas|11/2/2009|10",
                               "S1007|Grieve|Noor|12/1/2008|11", "S2001|Garrido|Pilar|4/12/2010|09",
                               "S2002|Holm|Viggo|11/30/2009|10"}));
    }

    // Export > File: a delimited file of the table's rows with a header line; its elements are
    // copied from the table's first import file.
    void DefineExportFile()
    {
        auto& form = Open<definitions::frmExportFileType>("Export", "File");
        Toolbar("btnNew");
        // The table is offered once for each of its import files.
        EXPECT_EQ(ComboTexts(*form.ui.cboTable), (QStringList{"", "Student File", "Student File"}));
        Choose(*form.ui.cboTable, "Student File");
        EXPECT_EQ(form.ui.txtInput_0->text(), QStringLiteral("Student File Export"));
        ChooseTab(*form.ui.SSTab1, "Export Settings");
        EXPECT_EQ(form.ui.txtInput_1->text(), ProgramFile(QStringLiteral("exportfiles/students.csv")));
        EXPECT_TRUE(form.ui.chkHeader->isChecked());
        Choose(*form.ui.cboFileType, "Delimited");
        Choose(*form.ui.cboDelimeter, "Comma");
        Toolbar("btnSave");
        ExpectNoMessage();
    }
};

TEST_F(WalkThroughTest, FromANewStagingTableToAnExportedFile)
{
    DefineStagingTable();
    DefineStagingFields({{"StudentId", "5", "Character"},
                         {"LastName", "15", "Character"},
                         {"FirstName", "12", "Character"},
                         {"BirthDate", "", "Date"},
                         {"Grade", "2", "Character"}});
    CreateTable(QStringLiteral("STUDENT"));
    EXPECT_EQ(StagingRows(QStringLiteral("SELECT COUNT(*) FROM student")), QStringList{"0"});
    DefineGradeCodes({"09", "10", "11", "12"});
    DefineImportFile({"Student File Import", "Delimited", "importfiles/students.csv", "2"});
    DefineImportFile({"Student Roster Import", "Fixed Width (SDF)", "importfiles/students.txt", "1"});

    const auto required = [](elements::frmFileElement& form) { Choose(*form.ui.cboUsage, "Required"); };
    const auto uniqueId = [](elements::frmFileElement& form) {
        Choose(*form.ui.cboUsage, "Required");
        ChooseTab(*form.ui.SSTab1, "Validation");
        Click(*form.ui.chkPK);
    };
    const auto gradeCode = [](elements::frmFileElement& form) {
        ChooseTab(*form.ui.SSTab1, "Validation");
        Click(*form.ui.chkLookupType);
        Choose(*form.ui.cboLookupType, "Grade levels");
    };
    // A date field has no length of its own: the file's text of a date has. The fixed-width
    // file's eight digits are the length a date element starts with.
    const auto dateFormat = [](const char* length, const char* format) {
        return [length, format](elements::frmFileElement& form) {
            if (length)
                TypeInto(*form.ui.txtLength, length);
            else
                EXPECT_EQ(form.ui.txtLength->text(), QStringLiteral("8"));
            ChooseTab(*form.ui.SSTab1, "Value");
            Choose(*form.ui.cboValueFormat, format);
        };
    };
    for (const char* file : {"Student File Import [#2]", "Student Roster Import [#2]"}) {
        const bool delimited = QLatin1String(file).startsWith(QLatin1String("Student File"));
        ChangeElements(QLatin1String(file), {{"StudentId Field", uniqueId},
                                             {"LastName Field", required},
                                             {"BirthDate Field", delimited ? dateFormat("10", "Date With Slashes")
                                                                           : dateFormat(nullptr, "Date Digits MMDDYYYY")},
                                             {"Grade Field", gradeCode}});
    }
    SkipMatchingRecords(QStringLiteral("Student Roster Import"));
    Run<engine::frmCreateImportFile>("Import", {"Student File Import", "Student Roster Import"});
    // Every file was read to its end, so the run completed; lines of both files failed, and the
    // message says so.
    ExpectMessage(QStringLiteral("Some lines were not imported. See the import report for details."),
                  QStringLiteral("Import Data"));
    ExpectImportReport();
    ExpectStagingRows();

    DefineExportFile();
    Run<engine::frmCreateExportFile>("Export", {"Student File Export"});
    ExpectMessage(QStringLiteral("All files exported successfully."), QStringLiteral("Export Data"));
    // The header of the import names, then the rows in the table's order; a date in the form
    // its element's format names (the elements come from the delimited import file, "Date With
    // Slashes"), CR LF after every line.
    QFile exported(ProgramFile(QStringLiteral("exportfiles/students.csv")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), QByteArray("STUDENTID,LASTNAME,FIRSTNAME,BIRTHDATE,GRADE\r\n"
                                             "S1001,Abbott,Mara,03/14/2010,09\r\n"
                                             "S1002,Brennan,Tomas,11/02/2009,10\r\n"
                                             "S1007,Grieve,Noor,12/01/2008,11\r\n"
                                             "S2001,Garrido,Pilar,04/12/2010,09\r\n"
                                             "S2002,Holm,Viggo,11/30/2009,10\r\n"));
    ExpectNoErrorReported();
}

}  // namespace
