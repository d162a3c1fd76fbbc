/*
 * Drives the create-export-file window. FormLoad reads the configured export files and lists each
 * one as a checkable row; with no files it shows a single unchecked placeholder instead.
 * CreateExportFile takes the ticked file ids and builds a fresh CExportData for the run. It
 * connects that object's progress signals to the shared run display and reports success or the
 * run's error text. m_run holds the list, button, labels and progress bar that are shared across
 * runs.
 */
#include "engine/CCreateExportFile.h"

#include "engine/CExportData.h"
#include "engine/EngineGlobals.h"
#include "engine/FileDefinitions.h"
#include "framework/ErrorTrapHook.h"
#include "framework/FormHost.h"
#include "framework/Globals.h"
#include "framework/ItemKey.h"
#include "framework/basApplicationWidgets.h"
#include "framework/basMenu.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"
#include "platform/ui/UiService.h"

#include "ui_frmCreateExportFile.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("Form Class: CCreateExportFile");
const QString kCrLf = QStringLiteral("\r\n");
using FileDefinitions::Trimmed;
using mdlMainFunc::DataLocation;

// The text ends in "WHERE ", so GetViewData must append the export conditions before the ORDER BY.
// The join returns the code of each file's dl_direct.
const QString kExportFilesSql = QStringLiteral(
    "SELECT Dlinkfile.dl_fileid,Dlinkfile.dl_desc,Dlinkfile.dl_table,Dlinkfile.dl_dbc,Dlinkfile.dllocation,"
    "Dlinkfile.dl_type,"
    "Dlinkfile.dl_delim,Dlinkfile.dl_order, Codes.code "
    "FROM dlinkfile "
    "INNER JOIN codes "
    "ON Dlinkfile.dl_direct = Codes.code_id "
    "WHERE ");

}  // namespace

const QString CCreateExportFile::NoFilesItem = QStringLiteral("<No configured export files found>");
const QString CCreateExportFile::NothingTicked = QStringLiteral("Please select Files to Export");
const QString CCreateExportFile::AllFilesExported = QStringLiteral("All files exported successfully.");
const QString CCreateExportFile::ExportFailed = QStringLiteral("Date export failed.");

CCreateExportFile::CCreateExportFile(Ui::frmCreateExportFile& ui)
    : m_ui(ui), m_run(*ui.lvwView, *ui.cmdCreate, *ui.lblExport, *ui.pbrExport, *ui.lblPreccess)
{
}

CCreateExportFile::~CCreateExportFile() = default;

// m_form may stay null. The message caption is then empty and UnloadForm does nothing.
void CCreateExportFile::SetFormObject(QWidget* form)
{
    m_form = form;
}

void CCreateExportFile::FormLoad()
{
    const ui::WaitCursor hourglass;
    // A failed read is reported here and loading still goes on: ShowViewData then shows the empty
    // state if no recordset is held.
    framework::runReported(QStringLiteral("FormLoad"), kClassName, [&] { GetViewData(); });
    ShowViewData();
    basMenu::DisableMenuItems();
}

void CCreateExportFile::GetViewData()
{
    m_exportFiles = gobjDataAccess->CustomSqlRs(
        mdlMainFunc::GetDL(DataLocation::LinkDatabase), mdlMainFunc::GetIC(DataLocation::LinkDatabase),
        kExportFilesSql + CExportData::ExportFileConditions() + QStringLiteral(" ORDER BY Dlinkfile.dl_order"), true);
}

void CCreateExportFile::ShowViewData()
{
    framework::runReported(QStringLiteral("ShowViewData"), kClassName, [&] {
        m_ui.lvwView->clear();
        // A recordset with BOF and EOF both set holds no rows.
        if (!m_exportFiles || (m_exportFiles->IsBOF() && m_exportFiles->IsEOF())) {
            ShowEmptyState();
            return;
        }
        for (m_exportFiles->MoveFirst(); !m_exportFiles->IsEOF(); m_exportFiles->MoveNext()) {
            // Each file becomes an unchecked row showing its description and location, keyed "Z"
            // with its dl_fileid.
            auto* item = new QTreeWidgetItem(m_ui.lvwView, {Trimmed(*m_exportFiles, QStringLiteral("dl_desc")),
                                                            Trimmed(*m_exportFiles, QStringLiteral("dllocation"))});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            framework::SetItemKey(*item, QStringLiteral("Z"), Trimmed(*m_exportFiles, QStringLiteral("dl_fileid")));
        }
    });
}

void CCreateExportFile::ShowEmptyState()
{
    framework::basApplication::RemoveListViewHeaders(*m_ui.lvwView, QStringLiteral("Export Data Error"));
    // The placeholder is no file: it gets no check box.
    auto* item = new QTreeWidgetItem(m_ui.lvwView, {NoFilesItem});
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    // The placeholder's key is "NONE" with an empty id, and the import frame is hidden with it.
    framework::SetItemKey(*item, QStringLiteral("NONE"), QString());
    m_ui.fraImport->hide();
}

bool CCreateExportFile::CreateExportFile()
{
    // A press while a run is under way returns false and does nothing else.
    if (m_run.IsRunning())
        return false;
    bool exported = false;
    ui::UiService& service = ui::UiService::current();
    const QString caption = m_form ? m_form->windowTitle() : QString();
    const QString selection = m_run.TickedIds();
    // With nothing ticked, the user is told so, focus goes back to the list, and no export starts.
    if (selection.isEmpty()) {
        service.msgBox(NothingTicked, ui::MsgBox::Exclamation | ui::MsgBox::OKOnly, caption);
        m_ui.lvwView->setFocus();
        return false;
    }
    const bool ran = framework::runReported(QStringLiteral("CreateExportFile"), kClassName, [&] {
        m_run.RunUnderWay([&] {
            RenewCodeObjects();
            // The previous run object is destroyed before the new one is made, so its signal
            // connections are dropped before the new ones are connected.
            m_export.reset();
            m_export = std::make_unique<CExportData>();
            ConnectRun(*m_export);
            exported = m_export->ExportData(selection);
        });
        // Ticks are cleared whether or not the export succeeded, once the run returns normally.
        m_run.ClearTicks();
        if (exported)
            service.msgBox(AllFilesExported, ui::MsgBox::Information | ui::MsgBox::OKOnly, caption);
        else
            service.msgBox(ExportFailed + kCrLf + m_export->ErrorMessage(),
                           ui::MsgBox::Information | ui::MsgBox::OKOnly, caption);
    });
    // The result is true only if nothing was trapped and ExportData returned true.
    return ran && exported;
}

void CCreateExportFile::ConnectRun(CExportData& run)
{
    // Each progress signal of the run is passed on to the shared run display through the moExport_
    // handlers.
    QObject::connect(&run, &CExportData::CurrentAction, [this](const QString& text) { moExport_CurrentAction(text); });
    QObject::connect(&run, &CExportData::CurrentProcessAction,
                     [this](const QString& text) { moExport_CurrentProcessAction(text); });
    QObject::connect(&run, &CExportData::SetProgressBarMax,
                     [this](int maximum) { moExport_SetProgressBarMax(maximum); });
    QObject::connect(&run, &CExportData::SetProgressBarCurrent,
                     [this](int value) { moExport_SetProgressBarCurrent(value); });
    // A large table's rows hold the command far longer than any step: the window is kept alive
    // through them as well.
    QObject::connect(&run, &CExportData::RowsExported, [this](int) { m_run.KeepResponsive(); });
}

void CCreateExportFile::moExport_CurrentAction(const QString& text)
{
    m_run.ShowAction(text);
}

void CCreateExportFile::moExport_CurrentProcessAction(const QString& text)
{
    m_run.ShowProcessAction(text);
}

void CCreateExportFile::moExport_SetProgressBarMax(int maximum)
{
    m_run.StartProgress(maximum);
}

void CCreateExportFile::moExport_SetProgressBarCurrent(int value)
{
    m_run.StepProgress(value);
}

void CCreateExportFile::UnloadForm()
{
    if (m_form)
        framework::FormHost::UnloadForm(m_form);
}

bool CCreateExportFile::CanLeave()
{
    // Leaving is always allowed, and browse mode is switched on first.
    gblnBrowseMode = true;
    return true;
}

}  // namespace engine
