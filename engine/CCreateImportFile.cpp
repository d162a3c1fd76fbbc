/*
 * Runs the "Import Data" dialog. FormLoad first reads three record sets through GetViewData: the
 * import files, their dltable rows and the staging status rows. ShowViewData then reads those sets
 * to build one checkable row per file that has at least one dltable row; each row shows the
 * description, location, rounded order and last-run status. CreateImportFile takes the ticked ids
 * and runs a fresh CImportData inside m_run. The driver's signals are wired to the run controls,
 * and the outcome is shown in a message box. The sets stay as read at load, so the list never
 * reflects later runs until the dialog is opened again.
 */
#include "engine/CCreateImportFile.h"

#include "engine/CImportData.h"
#include "engine/EngineGlobals.h"
#include "framework/ErrorTrapHook.h"
#include "framework/FormHost.h"
#include "framework/Globals.h"
#include "framework/ItemKey.h"
#include "framework/ScopedFilter.h"
#include "framework/basApplication.h"
#include "framework/basApplicationWidgets.h"
#include "framework/basMenu.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/adodb/Recordset.h"
#include "platform/ui/UiService.h"

#include "ui_frmCreateImportFile.h"

#include <cmath>

namespace engine {

namespace {

// Class name that runReported passes along with each method name when it reports a failure.
const QString kClassName = QStringLiteral("Form Class: CCreateImportFile");
const QString kCrLf = QStringLiteral("\r\n");

using mdlMainFunc::DataLocation;

// The text ends in "WHERE ", so it is only usable with conditions appended; GetViewData adds
// CImportData::ImportFileConditions() and the order clause.
const QString kImportFilesSql = QStringLiteral(
    "SELECT Dlinkfile.dl_fileid,Dlinkfile.dl_desc,Dlinkfile.dl_table,Dlinkfile.dl_dbc,Dlinkfile.dllocation,"
    "Dlinkfile.dl_type,"
    "Dlinkfile.dl_delim,Dlinkfile.dl_order, Codes.code "
    "FROM dlinkfile "
    "INNER JOIN codes "
    "ON Dlinkfile.dl_direct = Codes.code_id "
    "WHERE ");

// Goes through ReturnFieldValue, converts the value to a string and trims it, so padded columns
// compare and display without spaces.
QString Trimmed(adodb::Recordset& set, const QString& column)
{
    return framework::basApplication::ReturnFieldValue(set.Fields()[column]).toString().trimmed();
}

// A null set counts as empty; under a filter, this tells whether any row matches.
bool HasRows(const adodb::Recordset* set)
{
    return set && !(set->IsBOF() && set->IsEOF());
}

// The word the list shows for the status code of a file's last run.
QString StatusWord(const QString& status)
{
    // For example, "ISP" gives "Partially"; any other code, the empty code included, gives "No".
    if (status == QLatin1String("ISA"))
        return QStringLiteral("Yes");
    if (status == QLatin1String("ISP"))
        return QStringLiteral("Partially");
    if (status == QLatin1String("IFA"))
        return QStringLiteral("Failed");
    return QStringLiteral("No");
}

}  // namespace

const QString CCreateImportFile::NoFilesItem = QStringLiteral("<No configured import files found>");
const QString CCreateImportFile::NothingTicked = QStringLiteral("Please select Files to import");
const QString CCreateImportFile::AllFilesImported = QStringLiteral("All files imported successfully.");
const QString CCreateImportFile::SomeLinesNotImported =
    QStringLiteral("Some lines were not imported. See the import report for details.");
const QString CCreateImportFile::ImportFailed = QStringLiteral("Imported failed.");

// m_run keeps references to the list, the create button, both labels and the progress bar, so the
// ui must outlive this object.
CCreateImportFile::CCreateImportFile(Ui::frmCreateImportFile& ui)
    : m_ui(ui), m_run(*ui.lvwView, *ui.cmdCreate, *ui.lblExport, *ui.pbrExport, *ui.lblPreccess)
{
}

CCreateImportFile::~CCreateImportFile() = default;

void CCreateImportFile::SetFormObject(QWidget* form)
{
    m_form = form;
}

void CCreateImportFile::FormLoad()
{
    // The wait cursor lasts for the whole load; the menu items are disabled after the reported
    // block.
    const ui::WaitCursor hourglass;
    framework::runReported(QStringLiteral("FormLoad"), kClassName, [&] {
        GetViewData();
        ShowViewData();
    });
    basMenu::DisableMenuItems();
}

void CCreateImportFile::GetViewData()
{
    // The import files and their dltable rows both come from the link database location and
    // catalog.
    const QString link = mdlMainFunc::GetDL(DataLocation::LinkDatabase);
    const QString linkCatalog = mdlMainFunc::GetIC(DataLocation::LinkDatabase);
    m_importFiles = gobjDataAccess->CustomSqlRs(
        link, linkCatalog,
        kImportFilesSql + CImportData::ImportFileConditions() + QStringLiteral(" ORDER BY Dlinkfile.dl_order"), true);
    // Every dltable row is read once; IsTableSet filters this set by dt_fileid instead of querying
    // per file.
    m_fileTables = gobjDataAccess->AllTableRecords(link, linkCatalog, QStringLiteral("dltable"),
                                                   QStringLiteral("dt_recid,dt_fileid"), true, false, QString(),
                                                   QStringLiteral("ASC"), false);
    // Status rows come from the staging database, not the link database.
    m_statuses = gobjDataAccess->AllTableRecords(
        mdlMainFunc::GetDL(DataLocation::StagingDatabase), mdlMainFunc::GetIC(DataLocation::StagingDatabase),
        QStringLiteral("itable"), QStringLiteral("*"), true, false, QString(), QStringLiteral("ASC"), false);
    // Cached so that GetTableStatus does not filter an empty or missing set.
    m_hasStatuses = HasRows(m_statuses.get());
}

void CCreateImportFile::ShowViewData()
{
    framework::runReported(QStringLiteral("ShowViewData"), kClassName, [&] {
        // The list is rebuilt from the sets held since load; calling this again does not reread
        // the database.
        m_ui.lvwView->clear();
        if (HasRows(m_importFiles.get())) {
            for (m_importFiles->MoveFirst(); !m_importFiles->IsEOF(); m_importFiles->MoveNext()) {
                const QString fileId = Trimmed(*m_importFiles, QStringLiteral("dl_fileid"));
                // A file with no dltable row is left out of the list entirely.
                if (!IsTableSet(fileId))
                    continue;
                // dl_order is read as a double and shown with no decimals; std::round takes halves
                // away from zero, so 2.5 shows as "3" and 2.4 as "2".
                const double order =
                    framework::basApplication::ReturnFieldValue(m_importFiles->Fields()[QStringLiteral("dl_order")])
                        .toDouble();
                auto* item = new QTreeWidgetItem(m_ui.lvwView,
                                                 {Trimmed(*m_importFiles, QStringLiteral("dl_desc")),
                                                  Trimmed(*m_importFiles, QStringLiteral("dllocation")),
                                                  QString::number(std::round(order), 'f', 0), GetTableStatus(fileId)});
                // Each row gets an unchecked checkbox in column 0 and a key built from "Z" and the
                // file id.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, Qt::Unchecked);
                framework::SetItemKey(*item, QStringLiteral("Z"), fileId);
            }
        }
        // The list is empty either when the query found no file or when every file was skipped for
        // lacking dltable rows.
        if (m_ui.lvwView->topLevelItemCount() == 0)
            ShowEmptyState();
    });
}

void CCreateImportFile::ShowEmptyState()
{
    // The placeholder row has the key "NONE" and an empty id, and the import frame is hidden, so
    // the dialog offers nothing to run.
    framework::basApplication::RemoveListViewHeaders(*m_ui.lvwView, QStringLiteral("Import Data Error"));
    auto* item = new QTreeWidgetItem(m_ui.lvwView, {NoFilesItem});
    framework::SetItemKey(*item, QStringLiteral("NONE"), QString());
    m_ui.fraImport->hide();
}

bool CCreateImportFile::IsTableSet(const QString& fileId)
{
    // HasRows is checked while the dt_fileid filter is in force, so it counts only this file's
    // rows.
    const framework::ScopedFilter filtered(*m_fileTables,
                                           adodb::FilterCriteria::Equals(QStringLiteral("dt_fileid"), fileId));
    return HasRows(m_fileTables.get());
}

QString CCreateImportFile::GetTableStatus(const QString& fileId)
{
    // Without any status rows, every file shows "No".
    if (!m_hasStatuses)
        return StatusWord(QString());
    const framework::ScopedFilter filtered(*m_statuses,
                                           adodb::FilterCriteria::Equals(QStringLiteral("itableid"), fileId));
    if (!HasRows(m_statuses.get()))
        return StatusWord(QString());
    // When several rows match, the first one's istatus is used.
    m_statuses->MoveFirst();
    return StatusWord(Trimmed(*m_statuses, QStringLiteral("istatus")));
}

bool CCreateImportFile::CreateImportFile()
{
    // A call made while a run is still under way returns false and starts nothing.
    if (m_run.IsRunning())
        return false;
    bool imported = false;
    ui::UiService& service = ui::UiService::current();
    // The caption is empty once the form has been destroyed.
    const QString caption = m_form ? m_form->windowTitle() : QString();
    const QString selection = m_run.TickedIds();
    // With nothing ticked, the user is warned, focus returns to the list and no driver is created.
    if (selection.isEmpty()) {
        service.msgBox(NothingTicked, ui::MsgBox::Exclamation | ui::MsgBox::OKOnly, caption);
        m_ui.lvwView->setFocus();
        return false;
    }
    const bool ran = framework::runReported(QStringLiteral("CreateImportFile"), kClassName, [&] {
        m_run.RunUnderWay([&] {
            RenewCodeObjects();
            // The previous driver is destroyed before the new one is made, and its signal
            // connections go with it.
            m_import.reset();
            m_import = std::make_unique<CImportData>();
            // The connections are made before ImportData, so the driver's first steps already
            // reach the controls.
            ConnectRun(*m_import);
            imported = m_import->ImportData(selection);
        });
        // Ticks are cleared after any run that returns, whether it succeeded or failed.
        m_run.ClearTicks();
        // For example, if ImportData returns true but EveryFileSucceeded is false, the message is
        // SomeLinesNotImported; if ImportData returns false, the message is ImportFailed, a line
        // break and the driver's error text.
        if (imported)
            service.msgBox(m_import->EveryFileSucceeded() ? AllFilesImported : SomeLinesNotImported,
                           ui::MsgBox::Information | ui::MsgBox::OKOnly, caption);
        else
            service.msgBox(ImportFailed + kCrLf + m_import->ErrorMessage(),
                           ui::MsgBox::Information | ui::MsgBox::OKOnly, caption);
    });
    // True only when the reported block finished and ImportData returned true.
    return ran && imported;
}

void CCreateImportFile::ConnectRun(CImportData& run)
{
    // The lambdas capture this; Qt drops the connections when the sender, m_import, is destroyed.
    QObject::connect(&run, &CImportData::CurrentAction, [this](const QString& text) { moImport_CurrentAction(text); });
    QObject::connect(&run, &CImportData::CurrentProcessAction,
                     [this](const QString& text) { moImport_CurrentProcessAction(text); });
    QObject::connect(&run, &CImportData::SetProgressBarMax,
                     [this](int maximum) { moImport_SetProgressBarMax(maximum); });
    QObject::connect(&run, &CImportData::SetProgressBarCurrent,
                     [this](int value) { moImport_SetProgressBarCurrent(value); });
    // A large file's lines hold the command far longer than any step: the window is kept alive
    // through them as well.
    QObject::connect(&run, &CImportData::LinesImported, [this](int) { m_run.KeepResponsive(); });
}

void CCreateImportFile::moImport_CurrentAction(const QString& text)
{
    m_run.ShowAction(text);
}

void CCreateImportFile::moImport_CurrentProcessAction(const QString& text)
{
    m_run.ShowProcessAction(text);
}

// The maximum restarts the progress bar; each later value steps it.
void CCreateImportFile::moImport_SetProgressBarMax(int maximum)
{
    m_run.StartProgress(maximum);
}

void CCreateImportFile::moImport_SetProgressBarCurrent(int value)
{
    m_run.StepProgress(value);
}

void CCreateImportFile::UnloadForm()
{
    // The QPointer turns null once the form is gone, and then nothing is unloaded.
    if (m_form)
        framework::FormHost::UnloadForm(m_form);
}

bool CCreateImportFile::CanLeave()
{
    // As a side effect, the global browse-mode flag is set before leaving is allowed.
    gblnBrowseMode = true;
    return true;
}

}  // namespace engine
