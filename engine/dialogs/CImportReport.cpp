/*
 * Drives the read-only import report form. On load it reads the logged runs and files and fills
 * the run list, and each choice then cascades downward. A chosen run fills the run fields and the
 * file list; a chosen file fills the file fields and reads that file's lines into the tree; a
 * chosen line shows its messages. Lists are filled with their change signals blocked, and the next
 * handler is then called by hand, so the cascade runs once and in order. m_runIds and m_fileIds
 * run parallel to the list entries, holding "none" for a placeholder, which hides the fields under
 * that list.
 */
#include "engine/dialogs/CImportReport.h"

#include "engine/dialogs/frmImportReport.h"
#include "engine/import/ImportMessages.h"
#include "engine/runlog/ImportRunLog.h"
#include "framework/editors/FormHost.h"
#include "framework/editors/ItemKey.h"
#include "framework/editors/basMenu.h"
#include "framework/combos/clsUITools.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "framework/values/clsDateHandler.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/ui/UiService.h"

#include <QLocale>
#include <QSignalBlocker>
#include <cmath>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CImportReport");
// A placeholder entry stands for this id. Comparing the current id with it decides whether the
// fields below a list show and whether any data is read.
const QString kNone = QStringLiteral("none");
const QString kNoInformation = QStringLiteral("No information found");
// kNoEntries marks an empty list, while kNoInformation fills text boxes and the tree when no row
// matches.
const QString kNoEntries = QStringLiteral("<No information found>");

using framework::TrimmedFieldText;

// A value formatted "#0": a whole number without grouping; an empty value stays empty.
QString WholeNumber(const sys::Variant& value)
{
    // A missing value gives an empty box rather than "0".
    if (value.isMissing())
        return {};
    // std::llround rounds half away from zero, so 2.5 gives "3" and -2.5 gives "-3".
    if (value.isNumeric())
        return QString::number(std::llround(value.toDouble()));
    // Text is trimmed and read in the C locale. " 12.0 " gives "12", while "1,234" or "abc" is not
    // numeric and is shown as trimmed.
    const QString text = value.toString().trimmed();
    bool numeric = false;
    const double number = text.toDouble(&numeric);
    return numeric ? QString::number(std::llround(number)) : text;
}

QString Count(adodb::Recordset& rs, const QString& field)
{
    return WholeNumber(rs.Fields()[field].Value());
}

// A time "hh:mm:ss AMPM" on the 12-hour clock; a date-time field without a value reads as
// midnight.
QString TimeText(adodb::Recordset& rs, const QString& field)
{
    const QDateTime value = framework::basApplication::ReturnFieldValue(rs.Fields()[field]).toDateTime();
    // A field without a valid value shows as "12:00:00 AM".
    const QTime time = value.isValid() ? value.time() : QTime(0, 0);
    return QLocale::c().toString(time, QStringLiteral("hh:mm:ss AP"));
}

// The successful, failed and total counts of the current row, or "0" each without one; the
// failed count in black when it reads "0", in red otherwise.
void ShowCounts(adodb::Recordset& rs, QLineEdit& yes, QLineEdit& no, QLineEdit& total)
{
    // Callers filter the set first, so the current row is the matching row and EOF means no match.
    const bool hasRow = !rs.IsEOF();
    for (const auto& [box, field] : {std::pair{&yes, "success"}, {&no, "fail"}, {&total, "total"}})
        box->setText(hasRow ? Count(rs, QLatin1String(field)) : QStringLiteral("0"));
    QPalette palette = no.palette();
    // Only the exact text "0" stays black. An empty count from a missing value shows red.
    palette.setColor(QPalette::Text, no.text() == QLatin1String("0") ? QColor(0, 0, 0) : QColor(255, 0, 0));
    no.setPalette(palette);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* const control : controls)
        control->setVisible(visible);
}

// Selects an entry of a list as the program's own choice, without raising its change.
void SelectQuietly(QComboBox& combo, int position)
{
    const QSignalBlocker quiet(combo);
    // A position past the end selects nothing: on an empty list, position 0 gives -1.
    combo.setCurrentIndex(position < combo.count() ? position : -1);
}

// The first description when the code (trimmed, upper-cased) is "ISA", the second for "ISP";
// "IFA" gives the failure and its notes; any other code the unknown status.
QString ResultDesc(const QString& resultCode, const QString& notes, const QString& success, const QString& partial)
{
    // " isp " becomes "ISP" and gives the partial text. Notes are added only for a failure.
    const QString code = resultCode.trimmed().toUpper();
    if (code == QLatin1String("ISA"))
        return success;
    if (code == QLatin1String("IFA"))
        return QStringLiteral("Import failed. ") + notes;
    if (code == QLatin1String("ISP"))
        return partial;
    return QStringLiteral("Import status unknown.");
}

}  // namespace

CImportReport::~CImportReport()
{
    // Each connection captures this, so it is cut before the object goes.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

void CImportReport::FormObject(frmImportReport* form)
{
    m_form = form;
    Ui::frmImportReport& ui = form->ui;
    // Both the current-item change and a plain click lead to lvwView_ItemClick. Clicking the item
    // that is already current changes nothing, so only itemClicked catches a second click on it.
    // The form is the context object, so Qt also drops these connections when the form is
    // destroyed.
    m_connections = {
        QObject::connect(ui.cboImportRun, &QComboBox::currentIndexChanged, form, [this] { cboImportRun_Click(); }),
        QObject::connect(ui.cboFile, &QComboBox::currentIndexChanged, form, [this] { cboFile_Click(); }),
        QObject::connect(ui.lvwView, &QTreeWidget::currentItemChanged, form,
                         [this](const QTreeWidgetItem* item) { lvwView_ItemClick(item); }),
        QObject::connect(ui.lvwView, &QTreeWidget::itemClicked, form,
                         [this](const QTreeWidgetItem* item) { lvwView_ItemClick(item); })};
}

void CImportReport::FormLoad()
{
    const ui::WaitCursor hourglass;
    gblnBrowseMode = true;
    GetViewData();
    SetMenuState();
    // The blocker hides this change, and selecting an entry that is already current raises no
    // signal anyway. The handler is therefore called directly to run the whole cascade once.
    SelectQuietly(*m_form->ui.cboImportRun, 0);
    cboImportRun_Click();
}

void CImportReport::UnloadForm()
{
    // The sets are released before the form unloads. m_form is a QPointer, so it is null if the
    // form is already gone.
    m_runs.reset();
    m_files.reset();
    m_lines.reset();
    if (m_form)
        framework::FormHost::UnloadForm(m_form);
}

bool CImportReport::CanLeave()
{
    gblnBrowseMode = true;
    return true;
}

void CImportReport::GetViewData()
{
    framework::runTrapped(QStringLiteral("GetViewData"), kClassName, [&] {
        // The files are read once for all runs. SetFileCombo and ShowFileData narrow them by run
        // and file id with filters.
        m_runs = ImportRunLog::ReadImportRuns();
        m_files = ImportRunLog::ReadRunFiles();
        SetImportRunCombo();
    });
}

void CImportReport::SetMenuState()
{
    // The report only shows runs: it offers no record command and may always be left.
    basMenu::SetRecordCommands({.browsing = true});
}

void CImportReport::SetImportRunCombo()
{
    QComboBox& combo = *m_form->ui.cboImportRun;
    // The blocker is set before the list is cleared. Otherwise clearing and refilling would run
    // cboImportRun_Click against a half-built m_runIds.
    const QSignalBlocker quiet(combo);
    framework::runTrapped(QStringLiteral("SetImportRunCombo"), kClassName, [&] {
        combo.clear();
        // The list starts as {"none"} to match the placeholder entry. It is cleared only when runs
        // exist, so its positions always match the list entries.
        m_runIds = QStringList{kNone};
        adodb::Recordset& runs = *m_runs;
        if (runs.RecordCount() > 0) {
            m_runIds.clear();
            // Positions are counted wide: a log of more than 32767 runs lists them all.
            for (runs.MoveFirst(); !runs.IsEOF(); runs.MoveNext()) {
                const QString runDate =
                    gobjDateHandler->RSDateInFORM(runs.Fields()[QStringLiteral("rundate")].Value(), QString(), true);
                // The batch id is kept as text; it is the value the run and file sets are filtered
                // on.
                m_runIds << runs.Fields()[QStringLiteral("ibatchid")].Value().toString();
                // An entry reads like "<run date> => Start:08:15:00 AM End:08:20:03 AM".
                combo.addItem(runDate + QStringLiteral(" => Start:") + TimeText(runs, QStringLiteral("runstart"))
                              + QStringLiteral(" End:") + TimeText(runs, QStringLiteral("runend")));
            }
        } else {
            combo.addItem(kNoEntries);
        }
    });
}

void CImportReport::SetImportRunFields(bool blnVisible)
{
    Ui::frmImportReport& ui = m_form->ui;
    SetVisible({ui.lblImportRun_0, ui.lblImportRun_1, ui.lblImportRun_2, ui.lblImportRun_3, ui.lblImportRun_4,
                ui.txtImportResult, ui.txtImportYes, ui.txtImportNo, ui.txtImportTotal, ui.fraFile},
               blnVisible);
}

void CImportReport::cboImportRun_Click()
{
    framework::runTrapped(QStringLiteral("cboImportRun_Click"), kClassName, [&] {
        // The order matters: set the visibility, fill the run fields, refill the file list for
        // this run, then select its first file and run its handler, which in turn reloads the
        // lines.
        m_currentRunId = IdAt(m_runIds, m_form->ui.cboImportRun->currentIndex());
        SetImportRunFields(m_currentRunId != kNone);
        ShowImportData();
        SetFileCombo();
        SelectQuietly(*m_form->ui.cboFile, 0);
        cboFile_Click();
    });
}

void CImportReport::ShowImportData()
{
    // For the placeholder nothing is read, and the run fields, already hidden, keep their old
    // text.
    if (m_currentRunId == kNone)
        return;
    framework::runTrapped(QStringLiteral("ShowImportData"), kClassName, [&] {
        Ui::frmImportReport& ui = m_form->ui;
        adodb::Recordset& runs = *m_runs;
        // After filtering on the batch id, EOF means the log has no row for this run.
        const framework::ScopedFilter run(runs,
                                          adodb::FilterCriteria::Equals(QStringLiteral("ibatchid"), m_currentRunId));
        ui.txtImportResult->setPlainText(runs.IsEOF()
                                             ? kNoInformation
                                             : GetImportResultDesc(TrimmedFieldText(runs, QStringLiteral("result")),
                                                                   TrimmedFieldText(runs, QStringLiteral("notes"))));
        ShowCounts(runs, *ui.txtImportYes, *ui.txtImportNo, *ui.txtImportTotal);
    });
}

QString CImportReport::GetImportResultDesc(const QString& resultCode, const QString& notes)
{
    return ResultDesc(resultCode, notes, QStringLiteral("Import successfull."),
                      QStringLiteral("Some files were not imported. See file details for more information."));
}

void CImportReport::SetFileCombo()
{
    QComboBox& combo = *m_form->ui.cboFile;
    // The blocker keeps clearing and refilling from calling cboFile_Click while m_fileIds is
    // half-built; cboImportRun_Click calls that handler afterwards.
    const QSignalBlocker quiet(combo);
    framework::runTrapped(QStringLiteral("SetFileCombo"), kClassName, [&] {
        combo.clear();
        m_fileIds = QStringList{kNone};
        if (!m_files) {
            // The log could not be read: the run list is empty and no run is chosen.
            combo.addItem(kNoEntries);
            return;
        }
        adodb::Recordset& files = *m_files;
        // Only the files of the current run remain. For the "none" run the filter normally leaves
        // nothing, so the placeholder is shown.
        const framework::ScopedFilter ofRun(files,
                                            adodb::FilterCriteria::Equals(QStringLiteral("ibatchid"), m_currentRunId));
        if (files.RecordCount() > 0) {
            m_fileIds.clear();
            for (files.MoveFirst(); !files.IsEOF(); files.MoveNext()) {
                m_fileIds << files.Fields()[QStringLiteral("ifileid")].Value().toString();
                // A run order of "3.0" with description "Customers" gives the entry "3 =>
                // Customers".
                combo.addItem(WholeNumber(TrimmedFieldText(files, QStringLiteral("runorder"))) + QStringLiteral(" => ")
                              + TrimmedFieldText(files, QStringLiteral("tdesc")));
            }
        } else {
            combo.addItem(kNoEntries);
        }
    });
}

void CImportReport::cboFile_Click()
{
    framework::runTrapped(QStringLiteral("cboFile_Click"), kClassName, [&] {
        Ui::frmImportReport& ui = m_form->ui;
        m_currentFileId = IdAt(m_fileIds, ui.cboFile->currentIndex());
        SetFileFields(m_currentFileId != kNone);
        ShowFileData();
        ShowLines();
        // ShowLines makes its first row current with signals blocked, so the details for that row
        // are filled here.
        lvwView_ItemClick(ui.lvwView->currentItem());
    });
}

void CImportReport::SetFileFields(bool blnVisible)
{
    Ui::frmImportReport& ui = m_form->ui;
    SetVisible({ui.lblImportFile_0, ui.lblImportFile_1, ui.lblImportFile_2, ui.lblImportFile_3, ui.lblImportFile_4,
                ui.lblImportFile_5, ui.txtFileResult, ui.txtFileYes, ui.txtFileNo, ui.txtFileTotal, ui.txtFileLocation,
                ui.fraLine},
               blnVisible);
}

void CImportReport::ShowFileData()
{
    if (m_currentFileId == kNone)
        return;
    framework::runTrapped(QStringLiteral("ShowFileData"), kClassName, [&] {
        Ui::frmImportReport& ui = m_form->ui;
        adodb::Recordset& files = *m_files;
        // The filter is on the file id alone, so the file's own row is found without the run id.
        const framework::ScopedFilter file(files,
                                           adodb::FilterCriteria::Equals(QStringLiteral("ifileid"), m_currentFileId));
        const bool hasRow = !files.IsEOF();
        ui.txtFileResult->setPlainText(hasRow ? GetFileResultDesc(TrimmedFieldText(files, QStringLiteral("result")),
                                                                  TrimmedFieldText(files, QStringLiteral("notes")))
                                              : kNoInformation);
        // The location falls back to kNoInformation as well when no row matches.
        ui.txtFileLocation->setPlainText(hasRow ? TrimmedFieldText(files, QStringLiteral("fileloc")) : kNoInformation);
        ShowCounts(files, *ui.txtFileYes, *ui.txtFileNo, *ui.txtFileTotal);
    });
}

QString CImportReport::GetFileResultDesc(const QString& resultCode, const QString& notes)
{
    const QString result =
        ResultDesc(resultCode, notes, QStringLiteral("Imported successfull."),
                   QStringLiteral("Some lines were not imported. See line details for more information."));
    // What the log noted of a file it read (lines read byte by byte, say) is told beneath the
    // file's result, a note a row; a failed file's result holds its notes already. The ending
    // every read file notes is what the result says in its own words.
    if (resultCode.trimmed().toUpper() == QLatin1String("IFA"))
        return result;
    QStringList shown{result};
    // Notes are split on CRLF with empty parts dropped, then each is trimmed. For code "ISP" and
    // notes "A\r\n\r\nB", the result is the partial text followed by "A" and "B", each on its own
    // line.
    for (const QString& note : notes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (note.trimmed() != ImportMessages::ImportedSuccessfully)
            shown << note.trimmed();
    return shown.join(QLatin1Char('\n'));
}

void CImportReport::ShowLines()
{
    QTreeWidget& list = *m_form->ui.lvwView;
    // The blocker stops clear, add and setCurrentItem from calling lvwView_ItemClick;
    // cboFile_Click calls it once the list is built.
    const QSignalBlocker quiet(list);
    framework::runTrapped(QStringLiteral("ShowLines"), kClassName, [&] {
        list.clear();
        // The previous file's lines are released before any new read, so a placeholder file leaves
        // m_lines empty.
        m_lines.reset();
        // The lines of the chosen file only, read now: the whole log may hold millions.
        if (m_currentFileId != kNone)
            m_lines = ImportRunLog::ReadFileLines(m_currentFileId);
        QList<QTreeWidgetItem*> items;
        if (m_lines && m_lines->RecordCount() > 0) {
            adodb::Recordset& lines = *m_lines;
            // The reserve uses the count the set reports, so the list grows without repeated
            // reallocation.
            items.reserve(static_cast<qsizetype>(lines.RecordCount()));
            for (lines.MoveFirst(); !lines.IsEOF(); lines.MoveNext()) {
                auto* const item = new QTreeWidgetItem(
                    QStringList{WholeNumber(lines.Fields()[QStringLiteral("linenum")].Value()),
                                TrimmedFieldText(lines, QStringLiteral("linetext")),
                                TrimmedFieldText(lines, QStringLiteral("validtype")) == QLatin1String("DI")
                                    ? QStringLiteral("Data Integrity")
                                    : QStringLiteral("Formatting"),
                                TrimmedFieldText(lines, QStringLiteral("notes"))});
                // A line longer than its column reads whole in the column's tool tip.
                item->setToolTip(1, item->text(1));
                // The line id is stored as the item's key. Keyed rows show details when chosen,
                // unlike the placeholder row.
                framework::SetItemKey(*item, QStringLiteral("Z"),
                                      lines.Fields()[QStringLiteral("ilineid")].Value().toString());
                items << item;
            }
        } else {
            // The placeholder fills only the number and text columns. Its "none" key makes
            // lvwView_ItemClick leave the details empty.
            auto* const item = new QTreeWidgetItem(QStringList{QStringLiteral("0"), kNoInformation});
            framework::SetItemKey(*item, kNone, QString());
            items << item;
        }
        list.addTopLevelItems(items);
        // Every path above adds at least one item, so the first row always exists.
        list.setCurrentItem(list.topLevelItem(0));
    });
}

void CImportReport::lvwView_ItemClick(const QTreeWidgetItem* item)
{
    framework::runTrapped(QStringLiteral("lvwView_ItemClick"), kClassName, [&] {
        QPlainTextEdit& details = *m_form->ui.txtLineResult;
        // Clearing first means a null item or the placeholder leaves the details empty instead of
        // stale.
        details.clear();
        if (item && framework::ItemKey(*item) != kNone)
            details.setPlainText(QStringLiteral("Line #") + item->text(0) + QStringLiteral(" => ") + item->text(3));
    });
}

QString CImportReport::IdAt(const QStringList& ids, int listIndex)
{
    const int position = gobjUITools->ListIdx(listIndex);
    // A position past the end of the list gives "none". For a placeholder list {"none"}, position
    // 0 also gives "none".
    return position < ids.size() ? ids.at(position) : kNone;
}

}  // namespace engine
