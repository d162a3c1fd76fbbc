// The import report on a staging database holding a run log written for each case: the run list
// (newest first, import runs only), the run, file and line texts, the colours of the failed
// counts, what is shown and hidden in the empty cases, and the cascade from run to file to line.
#include "engine/dialogs/CImportReport.h"
#include "engine/dialogs/frmImportReport.h"
#include "tests/engine/EngineFixture.h"

#include "framework/values/Globals.h"
#include "framework/values/clsDateHandler.h"
#include "framework/combos/clsUITools.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTest>
#include <memory>

namespace enginetest {
namespace {

// Fixed ids tie the log rows together: kRun1 and kRun2 are IBATCHID values, and kFile1 and kFile2
// are ifileid values. The tests compare CurrentRunId and CurrentFileId against them to see which
// run and which file the report has chosen.
const QString kRun1 = QStringLiteral("00000000-0000-4000-8000-0000000000B1");
const QString kRun2 = QStringLiteral("00000000-0000-4000-8000-0000000000B2");
const QString kFile1 = QStringLiteral("00000000-0000-4000-8000-0000000000F1");
const QString kFile2 = QStringLiteral("00000000-0000-4000-8000-0000000000F2");
// Definition ids, written as itableid both in ITABLE and in ifile. AddStatus gives an id the
// description that the file list shows after "=>", and AddFile links a logged file to that
// description.
const QString kStudents = QStringLiteral("4049000000000001");
const QString kCourses = QStringLiteral("4049000000000002");

// One IBATCH row, written as SQL literals that AddRun splices into its INSERT as they stand. Each
// field therefore holds a quoted string, NULL or numbers. The defaults make a successful import
// run whose two files were both imported.
struct LoggedRun {
    QString id;
    QString rundate;  // "NULL" or a quoted literal
    QString runstart;
    QString runend;
    QString result = QStringLiteral("'ISA'");
    QString notes = QStringLiteral("''");
    // Three comma-separated values for the success, fail and total columns, in that order. Keeping
    // them in one field lets a case set all three to NULL at once.
    QString counts = QStringLiteral("2, 0, 2");
    // 'I' marks an import run. The tests give 'E' to runs that the report must leave out of its
    // list, however new they are.
    QString direction = QStringLiteral("'I'");
};

// Writes each case's run log straight into the staging database and then opens the report over it.
// The form is held by a QPointer, so when the form deletes itself the pointer becomes null rather
// than dangling.
class ImportReportTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Fresh date-handler and UI-tools globals for each test; TearDown releases them, so no
        // test sees another test's objects.
        gobjDateHandler = std::make_shared<framework::clsDateHandler>();
        gobjUITools = std::make_shared<framework::clsUITools>();
    }
    void TearDown() override
    {
        // Deleting a null QPointer does nothing, so a form that already deleted itself (as after
        // UnloadForm) is skipped. The form is destroyed before the globals are reset.
        delete form.data();
        gobjDateHandler.reset();
        gobjUITools.reset();
        EngineFixture::TearDown();
    }

    void AddRun(const LoggedRun& run) const
    {
        // The placeholders take the LoggedRun fields as written, so every field must already be a
        // valid SQL literal. There are eight placeholders for ten columns because counts fills
        // success, fail and total through %7.
        ExecuteStaging(
            QStringLiteral("INSERT INTO IBATCH (IBATCHID, rundate, runstart, runend, result, notes, success, "
                           "fail, total, direction) VALUES ('%1', %2, %3, %4, %5, %6, %7, %8)")
                .arg(run.id, run.rundate, run.runstart, run.runend, run.result, run.notes, run.counts, run.direction));
    }
    // A run of 03/15/2011, 09:05:12 to 09:06:40 in the morning.
    void AddMorningRun(const QString& id = kRun1) const
    {
        AddRun({id, QStringLiteral("'2011-03-15'"), QStringLiteral("'2011-03-15 09:05:12'"),
                QStringLiteral("'2011-03-15 09:06:40'")});
    }
    void AddStatus(const QString& definition, const QString& description) const
    {
        // Every status row is written as 'ISA'. Only tdesc matters to these tests: it becomes the
        // text after "=>" in the file list, for example "1 => Student File".
        ExecuteStaging(QStringLiteral("INSERT INTO ITABLE (itableid, istatus, tdesc) VALUES ('%1', 'ISA', '%2')")
                           .arg(definition, description));
    }
    void AddFile(const QString& id, const QString& run, const QString& definition, int order,
                 const QString& result = QStringLiteral("'ISP'"), const QString& counts = QStringLiteral("8, 2, 10"),
                 const QString& notes = QStringLiteral("''")) const
    {
        // fileloc is built from the order, so file 1 sits at /data/import/file1.txt; arg fills
        // both %4 with the same number. By default the file is partly imported: 8 lines imported,
        // 2 failed, 10 in all.
        ExecuteStaging(QStringLiteral("INSERT INTO ifile (ifileid, ibatchid, itableid, runorder, fileloc, result, "
                                      "notes, success, fail, total) VALUES ('%1', '%2', '%3', %4, "
                                      "'/data/import/file%4.txt', %5, %6, %7)")
                           .arg(id, run, definition, QString::number(order), result, notes, counts));
    }
    void AddLine(const QString& file, int number, const QString& text, const QString& validType,
                 const QString& notes) const
    {
        // The counter is shared by every call in the process, so the line ids L1, L2 and so on
        // never repeat. The ids only need to differ.
        static int lines = 0;
        ExecuteStaging(QStringLiteral("INSERT INTO iline (ilineid, ifileid, linenum, linetext, validtype, notes) "
                                      "VALUES ('L%1', '%2', %3, '%4', '%5', '%6')")
                           .arg(QString::number(++lines), file, QString::number(number), text, validType, notes));
    }

    void Open()
    {
        // Any earlier form is deleted first, so a test can change the log and reopen the report,
        // as the case loops do.
        delete form.data();
        form = new engine::frmImportReport;
        form->show();
        // Waits until the window is exposed, so the layouts, widths and scroll ranges checked
        // later belong to a window that is really shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    }
    Ui::frmImportReport& Ui() const { return form->ui; }

    // Texts of all combo entries in order, so a whole list can be compared at once, placeholder
    // included.
    static QStringList Entries(const QComboBox& combo)
    {
        QStringList entries;
        for (int i = 0; i < combo.count(); ++i)
            entries << combo.itemText(i);
        return entries;
    }
    // The run's result, successful, failed and total counts.
    QStringList RunTexts() const
    {
        // The result is a plain-text box and the counts are line edits. The order here (result,
        // successful, failed, total) is the order the expected lists use.
        return {Ui().txtImportResult->toPlainText(), Ui().txtImportYes->text(), Ui().txtImportNo->text(),
                Ui().txtImportTotal->text()};
    }
    QStringList FileTexts() const
    {
        // The location comes last, which is why the tests read it with last() and the result with
        // first().
        return {Ui().txtFileResult->toPlainText(), Ui().txtFileYes->text(), Ui().txtFileNo->text(),
                Ui().txtFileTotal->text(), Ui().txtFileLocation->toPlainText()};
    }
    // Every item of the line list as "number|text|error type|description".
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < Ui().lvwView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem& item = *Ui().lvwView->topLevelItem(i);
            // The columns are joined with '|', so an empty column shows as two bars in a row, as
            // in "-1||Formatting|...".
            lines << QStringList{item.text(0), item.text(1), item.text(2), item.text(3)}.join(QLatin1Char('|'));
        }
        return lines;
    }
    // Reads the colour the palette gives to text. The cases expect red (255,0,0) or black (0,0,0)
    // for the failed-count boxes.
    static QColor TextColour(const QWidget& box) { return box.palette().color(QPalette::Text); }
    // Uses isVisibleTo the form rather than isVisible, so the answer depends only on whether the
    // form hides the control, not on whether the window itself is on screen.
    bool Shown(const QWidget* control) const { return control->isVisibleTo(form.data()); }
    // Whether each control is shown.
    QList<bool> Shown(std::initializer_list<const QWidget*> controls) const
    {
        QList<bool> shown;
        for (const QWidget* control : controls)
            shown << Shown(control);
        return shown;
    }
    // The run's result and counts with their labels, and the files frame.
    QList<bool> RunFieldsShown() const
    {
        // Five controls sampled from the run section: two labels, the result box, the failed box
        // and the file frame. The tests expect all five to be shown or hidden together.
        return Shown({Ui().lblImportRun_0, Ui().lblImportRun_4, Ui().txtImportResult, Ui().txtImportNo, Ui().fraFile});
    }
    QList<bool> FileFieldsShown() const
    {
        // Five controls sampled from the file section, with the line frame last; like the run
        // section, the tests expect them shown or hidden as one group.
        return Shown(
            {Ui().lblImportFile_0, Ui().lblImportFile_5, Ui().txtFileResult, Ui().txtFileLocation, Ui().fraLine});
    }

    // Records the message boxes the report raises. The unload test checks that this record stays
    // empty.
    ui::ScriptedUi scripted;
    // Becomes null once the deferred delete removes the form, which the unload test checks after
    // sending posted events.
    QPointer<engine::frmImportReport> form;
};

// Expected results of RunFieldsShown and FileFieldsShown, which each check five controls.
const QList<bool> kAllShown{true, true, true, true, true};
const QList<bool> kNoneShown{false, false, false, false, false};

TEST_F(ImportReportTest, WithoutImportRunsOnlyTheRunListShowsItsPlaceholder)
{
    // An export run, however new, is no import run.
    AddRun({kRun2, QStringLiteral("'2030-01-01'"), QStringLiteral("'2030-01-01 10:00:00'"),
            QStringLiteral("'2030-01-01 10:01:00'"), QStringLiteral("'ISA'"), QStringLiteral("''"),
            QStringLiteral("1, 0, 1"), QStringLiteral("'E'")});
    Open();

    // The export run is not listed, so the placeholder is the only entry.
    EXPECT_EQ(Entries(*Ui().cboImportRun), QStringList{QStringLiteral("<No information found>")});
    // With only the placeholder listed, the controller reports "none" as the current run id.
    EXPECT_EQ(form->Controller()->CurrentRunId(), QStringLiteral("none"));
    // The frame, its label and the combo stay visible, while the run's fields and the line frame
    // are hidden.
    EXPECT_TRUE(Shown(Ui().fraImport));
    EXPECT_TRUE(Shown(Ui().lblReport_5));
    EXPECT_TRUE(Shown(Ui().cboImportRun));
    EXPECT_EQ(RunFieldsShown(), kNoneShown);
    EXPECT_FALSE(Shown(Ui().fraLine));
    // No database failure was trapped: an empty run list is not treated as an error.
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ImportReportTest, FrameCaptionsAndSummaryHeadingsAreBoldTheirFieldsAreNot)
{
    AddMorningRun();
    Open();
    // Bold: the two frame captions and the headings of the run and file summaries. Plain: the
    // labels, the combo, the result boxes and the line list.
    for (const QWidget* bold :
         {static_cast<const QWidget*>(Ui().fraImport), static_cast<const QWidget*>(Ui().fraLine),
          static_cast<const QWidget*>(Ui().lblImportRun_0), static_cast<const QWidget*>(Ui().lblImportFile_0)})
        EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
    for (const QWidget* plain :
         {static_cast<const QWidget*>(Ui().lblReport_5), static_cast<const QWidget*>(Ui().cboImportRun),
          static_cast<const QWidget*>(Ui().txtImportResult), static_cast<const QWidget*>(Ui().lblImportFile_4),
          static_cast<const QWidget*>(Ui().lvwView), static_cast<const QWidget*>(Ui().txtLineResult)})
        EXPECT_FALSE(plain->font().bold()) << plain->objectName().toStdString();
}

TEST_F(ImportReportTest, RunsAreListedNewestStartFirstByDateAndTimes)
{
    AddMorningRun(kRun1);
    // A day after kRun1, so it heads the newest-first list.
    AddRun({kRun2, QStringLiteral("'2011-03-16'"), QStringLiteral("'2011-03-16 14:30:00'"),
            QStringLiteral("'2011-03-16 14:31:05'")});
    // Neither date nor end logged: the date shows empty and the end as midnight.
    AddRun({QStringLiteral("00000000-0000-4000-8000-0000000000B3"), QStringLiteral("NULL"),
            QStringLiteral("'2010-12-01 00:15:00'"), QStringLiteral("NULL")});
    // An export run dated after all the others must not appear in the list at all.
    AddRun({QStringLiteral("00000000-0000-4000-8000-0000000000E1"), QStringLiteral("'2030-01-01'"),
            QStringLiteral("'2030-01-01 10:00:00'"), QStringLiteral("'2030-01-01 10:01:00'"), QStringLiteral("'ISA'"),
            QStringLiteral("''"), QStringLiteral("1, 0, 1"), QStringLiteral("'E'")});
    Open();

    // Times are shown in 12-hour form with AM/PM. Run B3's NULL date leaves nothing before " =>",
    // and its NULL end reads 12:00:00 AM. It sorts last because its start, in 2010, is the oldest.
    EXPECT_EQ(Entries(*Ui().cboImportRun),
              (QStringList{QStringLiteral("03/16/2011 => Start:02:30:00 PM End:02:31:05 PM"),
                           QStringLiteral("03/15/2011 => Start:09:05:12 AM End:09:06:40 AM"),
                           QStringLiteral(" => Start:12:15:00 AM End:12:00:00 AM")}));
    // The newest run is chosen on open, so kRun2 fills the run section.
    EXPECT_EQ(Ui().cboImportRun->currentIndex(), 0);
    EXPECT_EQ(form->Controller()->CurrentRunId(), kRun2);
    EXPECT_EQ(RunFieldsShown(), kAllShown);
}

TEST_F(ImportReportTest, RunsBeyondPosition32767AreListedAndChosenByTheirIds)
{
    // One more run than a 16-bit position counts, each a day later than the one before.
    constexpr int kRuns = 32769;
    // A recursive CTE builds all the runs in one INSERT. Run n is dated n days after 1950-01-01,
    // so RUN1, on 1950-01-02, is the oldest and ends up last in the newest-first list. Only RUN1
    // is 'IFA', which lets the last check tell it apart from the others.
    ExecuteStaging(QStringLiteral("INSERT INTO IBATCH (IBATCHID, rundate, runstart, runend, result, direction) "
                                  "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                                  "SELECT 'RUN' || n, date('1950-01-01', '+' || n || ' days'), "
                                  "datetime('1950-01-01 09:00:00', '+' || n || ' days'), NULL, "
                                  "CASE WHEN n = 1 THEN 'IFA' ELSE 'ISA' END, 'I' FROM r")
                       .arg(kRuns));
    Open();

    ASSERT_EQ(Ui().cboImportRun->count(), kRuns);
    // Loading this many runs raised no trapped failure.
    EXPECT_TRUE(trap.failures().empty());
    // Index 32768 is past any 16-bit signed position, and the run chosen there must still be found
    // by its id.
    Ui().cboImportRun->setCurrentIndex(kRuns - 1);
    // The id is compared trimmed, so padding around it does not affect the check.
    EXPECT_EQ(form->Controller()->CurrentRunId().trimmed(), QStringLiteral("RUN1"));
    EXPECT_EQ(Ui().cboImportRun->currentText(), QStringLiteral("01/02/1950 => Start:09:00:00 AM End:12:00:00 AM"));
    // The failed text is "Import failed. " followed by the run's notes. RUN1 has no notes, so only
    // the trailing space remains.
    EXPECT_EQ(RunTexts().first(), QStringLiteral("Import failed. "));
}

TEST_F(ImportReportTest, RunResultTextsAndFailedCountColour)
{
    // A failed count shows red for the 'IFA', 'ISP' and NULL cases and black for the 'ISA' and
    // 'IFO' cases.
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    struct Case {
        const char* name;
        QString result;
        QString notes;
        QString counts;
        QStringList texts;
        QColor failedColour;
    };
    // 'isa' in lower case still reads as success. A success does not show its notes. A failed
    // run's notes follow "Import failed. " with their surrounding spaces trimmed. 'IFO' reads as
    // unknown, and NULL counts show as empty boxes.
    const Case cases[] = {
        {"success",
         QStringLiteral("'ISA'"),
         QStringLiteral("'ignored'"),
         QStringLiteral("3, 0, 3"),
         {QStringLiteral("Import successfull."), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3")},
         black},
        {"lower case",
         QStringLiteral("'isa'"),
         QStringLiteral("''"),
         QStringLiteral("3, 0, 3"),
         {QStringLiteral("Import successfull."), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3")},
         black},
        {"failed with its notes",
         QStringLiteral("'IFA'"),
         QStringLiteral("'  File 1 was not found.  '"),
         QStringLiteral("0, 2, 2"),
         {QStringLiteral("Import failed. File 1 was not found."), QStringLiteral("0"), QStringLiteral("2"),
          QStringLiteral("2")},
         red},
        {"partly",
         QStringLiteral("'ISP'"),
         QStringLiteral("''"),
         QStringLiteral("1, 1, 2"),
         {QStringLiteral("Some files were not imported. See file details for more information."), QStringLiteral("1"),
          QStringLiteral("1"), QStringLiteral("2")},
         red},
        {"a status code no run gets",
         QStringLiteral("'IFO'"),
         QStringLiteral("''"),
         QStringLiteral("1, 0, 1"),
         {QStringLiteral("Import status unknown."), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")},
         black},
        {"no code and no counts",
         QStringLiteral("NULL"),
         QStringLiteral("NULL"),
         QStringLiteral("NULL, NULL, NULL"),
         {QStringLiteral("Import status unknown."), QString(), QString(), QString()},
         red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses kRun1, so the previous case's row is deleted before the new one is
        // written; Open then replaces the previous form.
        ExecuteStaging(QStringLiteral("DELETE FROM IBATCH WHERE IBATCHID = '%1'").arg(kRun1));
        AddRun({kRun1, QStringLiteral("'2011-03-15'"), QStringLiteral("'2011-03-15 09:05:12'"),
                QStringLiteral("'2011-03-15 09:06:40'"), c.result, c.notes, c.counts});
        Open();
        EXPECT_EQ(RunTexts(), c.texts);
        EXPECT_EQ(TextColour(*Ui().txtImportNo), c.failedColour);
    }
}

TEST_F(ImportReportTest, RunWithoutFilesShowsTheFilePlaceholderOnly)
{
    AddMorningRun();
    // A file of another run, and one of this run whose definition has no status row.
    AddStatus(kStudents, QStringLiteral("Student File"));
    // kFile1 belongs to kRun2, which is never logged. kFile2 belongs to kRun1, but kCourses has no
    // status row. The list still shows only the placeholder, so such a file is not listed.
    AddFile(kFile1, kRun2, kStudents, 1);
    AddFile(kFile2, kRun1, kCourses, 1);
    Open();

    // The run's own fields stay shown; only the file section falls back to its placeholder.
    EXPECT_EQ(RunFieldsShown(), kAllShown);
    EXPECT_EQ(Entries(*Ui().cboFile), QStringList{QStringLiteral("<No information found>")});
    EXPECT_EQ(form->Controller()->CurrentFileId(), QStringLiteral("none"));
    EXPECT_TRUE(Shown(Ui().lblReport_15));
    EXPECT_TRUE(Shown(Ui().cboFile));
    EXPECT_EQ(FileFieldsShown(), kNoneShown);
}

TEST_F(ImportReportTest, FilesOfTheRunInRunOrderWithTheirTexts)
{
    AddMorningRun();
    AddStatus(kStudents, QStringLiteral("Student File"));
    AddStatus(kCourses, QStringLiteral("Course File"));
    // Written before file 1 but with run order 2, so the list order comes from runorder, not from
    // the order of insertion. Its lower-case 'ifa' still reads as failed, with the notes appended.
    AddFile(kFile2, kRun1, kCourses, 2, QStringLiteral("'ifa'"), QStringLiteral("0, 4, 4"),
            QStringLiteral("'Course file was locked.'"));
    AddFile(kFile1, kRun1, kStudents, 1, QStringLiteral("'ISP'"), QStringLiteral("8, 2, 10"));
    Open();

    EXPECT_EQ(Entries(*Ui().cboFile),
              (QStringList{QStringLiteral("1 => Student File"), QStringLiteral("2 => Course File")}));
    // The first file in run order is chosen on open.
    EXPECT_EQ(form->Controller()->CurrentFileId(), kFile1);
    EXPECT_EQ(FileFieldsShown(), kAllShown);
    EXPECT_EQ(FileTexts(),
              (QStringList{QStringLiteral("Some lines were not imported. See line details for more information."),
                           QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("10"),
                           QStringLiteral("/data/import/file1.txt")}));
    EXPECT_EQ(TextColour(*Ui().txtFileNo), QColor(255, 0, 0));

    // Choosing the second entry refreshes every file text, the location included.
    Ui().cboFile->setCurrentIndex(1);
    EXPECT_EQ(FileTexts(),
              (QStringList{QStringLiteral("Import failed. Course file was locked."), QStringLiteral("0"),
                           QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("/data/import/file2.txt")}));

    // Turning file 2 into a success and reopening the report shows "Imported successfull." with
    // the failed count back in black.
    ExecuteStaging(
        QStringLiteral("UPDATE ifile SET result = 'ISA', notes = '', success = 4, fail = 0 WHERE ifileid = '%1'").arg(kFile2));
    Open();
    Ui().cboFile->setCurrentIndex(1);
    EXPECT_EQ(FileTexts().first(), QStringLiteral("Imported successfull."));
    EXPECT_EQ(TextColour(*Ui().txtFileNo), QColor(0, 0, 0));
}

// What the log noted of a file that was read (a line read byte by byte, say) shows beneath the
// file's result, each note on its own row; a failed file's notes are in its result already, and
// the ending every read file notes is not said twice.
TEST_F(ImportReportTest, AFilesNotesShowBeneathItsResult)
{
    // Each note is one line of text. In the log, notes are separated by \r\n, and the box shows
    // each on its own row, separated by \n.
    const QString byteLine =
        QStringLiteral("1 line was not well-formed UTF-8 and was read byte by byte, one byte a character: line 3.");
    const QString partly = QStringLiteral("Some lines were not imported. See line details for more information.");
    const struct {
        const char* name;
        QString result;
        QString notes;
        QString shown;
    } cases[] = {
        {"partly, with a note", QStringLiteral("'ISP'"),
         byteLine + QStringLiteral("\r\nData imported successfully."), partly + QLatin1Char('\n') + byteLine},
        {"partly, with its ending only", QStringLiteral("'ISP'"), QStringLiteral("Data imported successfully."),
         partly},
        {"whole, with two notes", QStringLiteral("'ISA'"), QStringLiteral("First note.\r\nSecond note."),
         QStringLiteral("Imported successfull.\nFirst note.\nSecond note.")},
        {"partly, without notes", QStringLiteral("'ISP'"), QString(), partly},
        {"failed", QStringLiteral("'IFA'"), QStringLiteral("The file was locked."),
         QStringLiteral("Import failed. The file was locked.")},
    };
    AddMorningRun();
    AddStatus(kStudents, QStringLiteral("Student File"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the single file row, so kFile1 stays the only file of kRun1.
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        // The notes are quoted for the INSERT; an empty QString becomes '' in the statement.
        AddFile(kFile1, kRun1, kStudents, 1, c.result, QStringLiteral("8, 2, 10"),
                QLatin1Char('\'') + c.notes + QLatin1Char('\''));
        Open();
        EXPECT_EQ(Ui().txtFileResult->toPlainText(), c.shown);
    }
}

// A file's notes show whole in its result box, without scrolling, at the form's width and at a
// narrower one: the box grows to the rows its wrapped text takes, each last row whole.
TEST_F(ImportReportTest, AFilesResultBoxShowsAllItsNotesWhole)
{
    QStringList notes;
    for (int line = 3; line <= 9; line += 2)
        notes << QStringLiteral("1 line was not well-formed UTF-8 and was read byte by byte, one byte a "
                                "character: line %1.")
                     .arg(line);
    AddMorningRun();
    AddStatus(kStudents, QStringLiteral("Student File"));
    AddFile(kFile1, kRun1, kStudents, 1, QStringLiteral("'ISP'"), QStringLiteral("8, 2, 10"),
            QLatin1Char('\'') + notes.join(QStringLiteral("\r\n")) + QLatin1Char('\''));
    Open();
    QPlainTextEdit& box = *Ui().txtFileResult;
    ASSERT_TRUE(box.toPlainText().endsWith(notes.last())) << box.toPlainText().toStdString();
    // The form's own width and two thirds of it. At the narrower width each note wraps over more
    // rows, and the whole text must still fit.
    for (const int width : {form->width(), form->width() * 2 / 3}) {
        SCOPED_TRACE(width);
        form->resize(width, form->height());
        // Lets the resize and the layouts it triggers take effect before anything is measured.
        QCoreApplication::processEvents();
        box.repaint();
        EXPECT_EQ(box.verticalScrollBar()->value(), 0);
        // A scroll range of 0 means the whole wrapped text fits in the box.
        EXPECT_EQ(box.verticalScrollBar()->maximum(), 0) << "the notes scroll in a box " << box.height() << " high";
        QTextCursor end(box.document());
        end.movePosition(QTextCursor::End);
        // The end cursor's rectangle lying within the viewport means the last wrapped row is not
        // cut off.
        EXPECT_LE(box.cursorRect(end).bottom(), box.viewport()->height()) << "the last row is cut";
        // At least five rows: one for the result line and one for each of the four notes.
        EXPECT_GE(box.height(), 5 * box.fontMetrics().lineSpacing()) << "a row for the result and each note";
    }
}

TEST_F(ImportReportTest, LinesOfTheChosenFileWithTheFirstOnesDetails)
{
    AddMorningRun();
    AddStatus(kStudents, QStringLiteral("Student File"));
    AddFile(kFile1, kRun1, kStudents, 1);
    // The padding is trimmed at both ends but kept inside the text, so "  SMITH   JOHN  " shows as
    // "SMITH   JOHN".
    AddLine(kFile1, 12, QStringLiteral("  SMITH   JOHN  "), QStringLiteral("DI"),
            QStringLiteral("Student Id: value not found."));
    AddLine(kFile1, -1, QString(), QStringLiteral("RF"), QStringLiteral("The file could not be read."));
    // The type is matched as written: 'DI' reads Data Integrity, while 'di' in lower case and 'RF'
    // both read Formatting.
    AddLine(kFile1, 3, QStringLiteral("DOE"), QStringLiteral("di"), QStringLiteral("Birth Date: invalid date."));
    Open();

    // The lines are sorted by number (-1, 3, 12), not by the order in which they were inserted.
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("-1||Formatting|The file could not be read."),
                                    QStringLiteral("3|DOE|Formatting|Birth Date: invalid date."),
                                    QStringLiteral("12|SMITH   JOHN|Data Integrity|Student Id: value not found.")}));
    // The description column is hidden, although Lines() still reads it from the items.
    EXPECT_TRUE(Ui().lvwView->isColumnHidden(3));
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0));
    // The first item is current on open, and the details box shows it as "Line #<number> =>
    // <description>".
    EXPECT_EQ(Ui().txtLineResult->toPlainText(), QStringLiteral("Line #-1 => The file could not be read."));

    QTreeWidgetItem* const twelve = Ui().lvwView->topLevelItem(2);
    QTest::mouseClick(Ui().lvwView->viewport(), Qt::LeftButton, {}, Ui().lvwView->visualItemRect(twelve).center());
    EXPECT_EQ(Ui().txtLineResult->toPlainText(), QStringLiteral("Line #12 => Student Id: value not found."));
    EXPECT_EQ(Ui().txtLineResult->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// Every text the report shows reads whole at the form's own size: the result, note and path
// boxes wrap to their width (a path without spaces too) and scroll down for more, the count
// boxes hold their numbers, and a line wider than its column reads whole in its tool tip.
TEST_F(ImportReportTest, EveryResultNoteAndPathReadsWhole)
{
    const QString folder = QStringLiteral("/home/a-user-with-a-long-name/Documents/tarnwell-program-folder/importfiles");
    const QString missing = folder + QStringLiteral("/utf8.csv cannot be found.");
    const QString location = folder + QStringLiteral("/a_file_name_much_longer_than_a_line_of_the_box_utf8.csv");
    // A line made of S1003, forty x's, a name and the folder. It is wider than its column, so the
    // tool tip must carry its full text.
    const QString longLine = QStringLiteral("S1003,") + QString(40, QLatin1Char('x')) + QStringLiteral(",Ines,") + folder;
    AddRun({kRun1, QStringLiteral("'2011-03-15'"), QStringLiteral("'2011-03-15 09:05:12'"),
            QStringLiteral("'2011-03-15 09:06:40'"), QStringLiteral("'IFA'"), QLatin1Char('\'') + missing + QLatin1Char('\'')});
    AddStatus(kStudents, QStringLiteral("Student File"));
    AddFile(kFile1, kRun1, kStudents, 1, QStringLiteral("'ifa'"), QStringLiteral("0, 1, 1"),
            QLatin1Char('\'') + missing + QLatin1Char('\''));
    // The location is set after the insert, because AddFile always builds fileloc from the order.
    ExecuteStaging(QStringLiteral("UPDATE ifile SET fileloc = '%1'").arg(location));
    // The notes are doubled to make the details long enough to wrap over several rows.
    AddLine(kFile1, 1, longLine, QStringLiteral("RF"), missing + QLatin1Char(' ') + missing);
    Open();

    ASSERT_EQ(FileTexts().last(), location);
    ASSERT_TRUE(FileTexts().first().endsWith(missing));
    int boxes = 0;
    for (QPlainTextEdit* const box : form->findChildren<QPlainTextEdit*>()) {
        if (!Shown(box))
            continue;
        ++boxes;
        const QString text = box->toPlainText();
        // A horizontal scroll range of 0 means the text wraps to the box's width, even a path
        // without spaces.
        EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << box->objectName().toStdString() << " is cut: " << text.toStdString();
        EXPECT_NE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << box->objectName().toStdString();
        // The rows the wrapped text takes are all there to scroll to.
        const int rows = box->document()->lineCount();
        // lineCount counts the wrapped rows. They must fit within the scroll range plus one page,
        // with one row of slack.
        EXPECT_LE(rows, box->verticalScrollBar()->maximum() + box->verticalScrollBar()->pageStep() + 1)
            << box->objectName().toStdString();
    }
    // Hidden boxes are skipped, so exactly these four are checked.
    EXPECT_EQ(boxes, 4) << "the run's and the file's result, the location and the line's details";
    for (const QLineEdit* const box : form->findChildren<QLineEdit*>()) {
        // Line edits inside a combo are skipped: they are the combos' own editors, not count
        // boxes.
        if (!Shown(box) || box->parentWidget()->inherits("QComboBox"))
            continue;
        // The room for the text is the contents width minus the left and right text margins.
        const int room = box->contentsRect().width() - box->textMargins().left() - box->textMargins().right();
        // A text either fits in the box or repeats whole in the tool tip.
        EXPECT_TRUE(box->fontMetrics().horizontalAdvance(box->text()) < room || box->toolTip() == box->text())
            << box->objectName().toStdString() << " is cut: " << box->text().toStdString();
    }
    const QTreeWidgetItem& line = *Ui().lvwView->topLevelItem(0);
    EXPECT_EQ(line.text(1), longLine);
    EXPECT_EQ(line.toolTip(1), longLine);
}

TEST_F(ImportReportTest, FileWithoutLoggedLinesShowsTheNoneItemAndNoDetails)
{
    AddMorningRun();
    AddStatus(kStudents, QStringLiteral("Student File"));
    AddFile(kFile1, kRun1, kStudents, 1, QStringLiteral("'ISA'"), QStringLiteral("10, 0, 10"));
    // This line belongs to kFile2, which is never logged, so kFile1 has no lines.
    AddLine(kFile2, 4, QStringLiteral("a line of another file"), QStringLiteral("DI"), QStringLiteral("Not this one."));
    Open();

    // The none item shows 0 as its number and leaves the type and description empty.
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("0|No information found||")});
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0));
    EXPECT_EQ(Ui().txtLineResult->toPlainText(), QString());
    QTest::mouseClick(Ui().lvwView->viewport(), Qt::LeftButton, {},
                      Ui().lvwView->visualItemRect(Ui().lvwView->topLevelItem(0)).center());
    // Clicking the none item also leaves the details empty.
    EXPECT_EQ(Ui().txtLineResult->toPlainText(), QString());
}

TEST_F(ImportReportTest, ChoosingAnotherRunChoosesItsFirstFileAndLine)
{
    AddMorningRun(kRun1);
    AddRun({kRun2, QStringLiteral("'2011-03-16'"), QStringLiteral("'2011-03-16 14:30:00'"),
            QStringLiteral("'2011-03-16 14:31:05'"), QStringLiteral("'IFA'"), QStringLiteral("'Stopped.'"),
            QStringLiteral("0, 1, 1")});
    AddStatus(kStudents, QStringLiteral("Student File"));
    AddStatus(kCourses, QStringLiteral("Course File"));
    AddFile(kFile1, kRun1, kStudents, 1);
    AddFile(kFile2, kRun2, kCourses, 1);
    AddLine(kFile1, 7, QStringLiteral("line seven"), QStringLiteral("DI"), QStringLiteral("Seven failed."));
    AddLine(kFile2, 9, QStringLiteral("line nine"), QStringLiteral("DI"), QStringLiteral("Nine failed."));
    Open();
    // kRun2 is the newer run, so it is chosen on open, and its only file and line fill the
    // sections below.
    EXPECT_EQ(RunTexts().first(), QStringLiteral("Import failed. Stopped."));
    EXPECT_EQ(Entries(*Ui().cboFile), QStringList{QStringLiteral("1 => Course File")});
    EXPECT_EQ(Ui().txtLineResult->toPlainText(), QStringLiteral("Line #9 => Nine failed."));

    // Index 1 is kRun1, the older run. Choosing it cascades: its first file is chosen, and then
    // that file's first line.
    Ui().cboImportRun->setCurrentIndex(1);
    EXPECT_EQ(form->Controller()->CurrentRunId(), kRun1);
    EXPECT_EQ(RunTexts().first(), QStringLiteral("Import successfull."));
    EXPECT_EQ(Entries(*Ui().cboFile), QStringList{QStringLiteral("1 => Student File")});
    EXPECT_EQ(Ui().cboFile->currentIndex(), 0);
    EXPECT_EQ(form->Controller()->CurrentFileId(), kFile1);
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("7|line seven|Data Integrity|Seven failed.")});
    EXPECT_EQ(Ui().txtLineResult->toPlainText(), QStringLiteral("Line #7 => Seven failed."));
}

TEST_F(ImportReportTest, RecordCommandsAreOffAndUnloadClosesWithoutAQuestion)
{
    // Every record command starts on and browse mode off, so the checks below show the report
    // turning them all off on open.
    gblnMenuNew = gblnMenuEdit = gblnMenuSave = gblnMenuCancel = gblnMenuDelete = gblnEditMode = true;
    gblnBrowseMode = false;
    AddMorningRun();
    Open();
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuSave || gblnMenuCancel || gblnMenuDelete || gblnEditMode
                 || gblnRecordSelected);
    EXPECT_TRUE(gblnBrowseMode);
    for (const char* command : {"AddNewRecord", "EditRecord", "SaveRecord", "CancelChanges", "DeleteRecord"}) {
        bool answer = true;
        // invokeMethod fails when the form has no invokable of that name, so this ASSERT also
        // checks that each slot exists.
        ASSERT_TRUE(QMetaObject::invokeMethod(form.data(), command, Q_RETURN_ARG(bool, answer)));
        EXPECT_FALSE(answer) << command;
    }
    // The refused commands leave the shown run unchanged.
    EXPECT_EQ(RunTexts().first(), QStringLiteral("Import successfull."));

    gblnBrowseMode = false;
    bool answer = true;
    ASSERT_TRUE(QMetaObject::invokeMethod(form.data(), "UnloadForm", Q_RETURN_ARG(bool, answer)));
    // UnloadForm answers false, yet the controller is dropped and the form is hidden. The deferred
    // delete then removes the form, and no message box was raised.
    EXPECT_FALSE(answer);
    EXPECT_EQ(form->Controller(), nullptr);
    EXPECT_FALSE(form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(ImportReportTest, AnUnreadableLogIsReportedAndLeavesTheListsEmpty)
{
    // Dropping IBATCH makes the report's read fail; the trap records CImportReport.GetViewData as
    // the failing procedure.
    ExecuteStaging(QStringLiteral("DROP TABLE IBATCH"));
    Open();

    EXPECT_EQ(Procedures(trap), QStringList{QStringLiteral("CImportReport.GetViewData")});
    // The run list stays empty, without even the placeholder that a log with no import runs shows.
    EXPECT_EQ(Ui().cboImportRun->count(), 0);
    EXPECT_EQ(RunFieldsShown(), kNoneShown);
}

}  // namespace
}  // namespace enginetest
