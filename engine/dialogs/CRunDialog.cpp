/*
 * Drives a run dialog from its kind. The constructor puts the kind's texts on the form's controls.
 * FormLoad reads the kind's file list once and lists one unticked item per file. RunTickedFiles
 * hands the ticked keys to a fresh driver from the kind, whose signals reach the moRun_ handlers
 * and, through them, the shared controls. m_busy spans a run from its start to the end of its
 * closing message, and m_driver outlives the run until the next one starts.
 */
#include "engine/dialogs/CRunDialog.h"

#include "engine/run/EngineGlobals.h"
#include "framework/editors/FormHost.h"
#include "framework/editors/ItemKey.h"
#include "framework/editors/basApplicationWidgets.h"
#include "framework/editors/basMenu.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "platform/ui/UiService.h"

#include "ui_frmRunDialog.h"

#include <QScopeGuard>

#include <utility>

namespace engine {

namespace {

// Puts the kind's failed text and the driver's own message on separate lines.
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// conditions is placed as it stands after WHERE, so it must be a whole SQL condition; each row
// carries its direction's code and the rows come sorted by dl_order.
QString ConfiguredFilesSql(const QString& conditions)
{
    return QStringLiteral(
               "SELECT Dlinkfile.dl_fileid,Dlinkfile.dl_desc,Dlinkfile.dl_table,Dlinkfile.dl_dbc,Dlinkfile.dllocation,"
               "Dlinkfile.dl_type,"
               "Dlinkfile.dl_delim,Dlinkfile.dl_order, Codes.code "
               "FROM dlinkfile "
               "INNER JOIN codes "
               "ON Dlinkfile.dl_direct = Codes.code_id "
               "WHERE ")
           + conditions + QStringLiteral(" ORDER BY Dlinkfile.dl_order");
}

CRunDialog::CRunDialog(Ui::frmRunDialog& ui, RunDialogKind kind)
    : m_ui(ui), m_kind(std::move(kind)),
      m_run(*ui.lvwView, *ui.cmdCreate, *ui.lblExport, *ui.pbrExport, *ui.lblPreccess, *ui.cmdStop)
{
    m_ui.fraFrame->setTitle(m_kind.listCaption);
    m_ui.lvwView->setHeaderLabels(m_kind.columns);
    m_ui.fraImport->setTitle(m_kind.runCaption);
    m_ui.cmdCreate->setText(m_kind.startText);
    m_ui.lblExport->setText(m_kind.actionText);
    m_ui.lblPreccess->setText(m_kind.processText);
}

CRunDialog::~CRunDialog() = default;

void CRunDialog::SetFormObject(QWidget* form)
{
    m_form = form;
    if (!form)
        return;
    form->setObjectName(m_kind.formName);
    form->setWindowTitle(m_kind.windowTitle);
    if (!m_kind.fontFamily.isEmpty()) {
        QFont font = form->font();
        font.setFamily(m_kind.fontFamily);
        form->setFont(font);
    }
}

void CRunDialog::FormLoad()
{
    const ui::WaitCursor hourglass;
    // The read is reported under FormLoad and the kind's class name; the list is shown afterwards
    // in any case.
    framework::runReported(QStringLiteral("FormLoad"), m_kind.className, [&] { GetViewData(); });
    ShowViewData();
    basMenu::DisableMenuItems();
}

void CRunDialog::GetViewData()
{
    m_files = m_kind.files();
    m_files->GetViewData();
}

void CRunDialog::ShowViewData()
{
    framework::runReported(QStringLiteral("ShowViewData"), m_kind.className, [&] {
        m_ui.lvwView->clear();
        // m_files stays null until GetViewData sets it; then nothing is listed and the empty state
        // shows.
        const std::vector<RunFileItem> files = m_files ? m_files->Items() : std::vector<RunFileItem>{};
        for (const RunFileItem& file : files) {
            auto* item = new QTreeWidgetItem(m_ui.lvwView, file.texts);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            // The file id is stored on the item under the prefix Z; TickedIds later reads the
            // record keys back from the ticked items.
            framework::SetItemKey(*item, QStringLiteral("Z"), file.fileId);
        }
        if (m_ui.lvwView->topLevelItemCount() == 0)
            ShowEmptyState();
    });
}

void CRunDialog::ShowEmptyState()
{
    framework::basApplication::RemoveListViewHeaders(*m_ui.lvwView, m_kind.emptyHeading);
    // The placeholder is no file: it gets no check box.
    auto* item = new QTreeWidgetItem(m_ui.lvwView, {m_kind.noFilesItem});
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    // The placeholder's key carries no file id.
    framework::SetItemKey(*item, QStringLiteral("NONE"), QString());
    m_ui.fraImport->hide();
}

bool CRunDialog::RunTickedFiles()
{
    // The window repaints during a run, so a second press of the button can arrive here; it is
    // ignored.
    if (m_run.IsRunning())
        return false;
    m_busy = true;
    // The guard clears m_busy on every way out, after the closing message too, so IsBusy covers
    // the whole run.
    const auto idle = qScopeGuard([this] { m_busy = false; });
    bool completed = false;
    ui::UiService& service = ui::UiService::current();
    const QString caption = m_form ? m_form->windowTitle() : QString();
    // Record keys of the ticked items joined by ", ": ticking files 4 and 9 gives "4, 9"; nothing
    // ticked gives an empty string.
    const QString selection = m_run.TickedIds();
    if (selection.isEmpty()) {
        service.msgBox(m_kind.nothingTicked, ui::MsgBox::Exclamation | ui::MsgBox::OKOnly, caption);
        m_ui.lvwView->setFocus();
        return false;
    }
    const bool ran = framework::runReported(m_kind.runProcedure, m_kind.className, [&] {
        m_run.RunUnderWay([&] {
            // The old driver goes before a new one is made, and its connections go with it, so
            // only the new driver reaches the handlers.
            m_driver.reset();
            m_driver = m_kind.driver();
            // RunWait caps the whole of the run's waiting for another program's hold, not each
            // wait.
            m_driver->SetStagingWait(RunWait);
            ConnectRun(*m_driver);
            completed = m_driver->RunFiles(selection);
        });
        // RunUnderWay has already restored the controls, so the list is open to input again.
        m_run.ClearTicks();
        if (completed)
            service.msgBox(m_driver->EveryFileSucceeded() ? m_kind.allDone : m_kind.someLinesFailed,
                           ui::MsgBox::Information | ui::MsgBox::OKOnly, caption);
        else
            service.msgBox(m_kind.failed + kCrLf + m_driver->ErrorMessage(),
                           ui::MsgBox::Information | ui::MsgBox::OKOnly, caption);
    });
    // True only when the reported block ran through and the driver completed.
    return ran && completed;
}

void CRunDialog::ConnectRun(RunDriver& run)
{
    QObject::connect(&run, &RunDriver::CurrentAction, [this](const QString& text) { moRun_CurrentAction(text); });
    QObject::connect(&run, &RunDriver::CurrentProcessAction,
                     [this](const QString& text) { moRun_CurrentProcessAction(text); });
    QObject::connect(&run, &RunDriver::SetProgressBarMax, [this](int maximum) { moRun_SetProgressBarMax(maximum); });
    QObject::connect(&run, &RunDriver::SetProgressBarCurrent,
                     [this](int value) { moRun_SetProgressBarCurrent(value); });
    // A large file holds the command far longer than any step: the window is kept alive through
    // its lines and rows as well.
    QObject::connect(&run, &RunDriver::ItemsProcessed, [this](int) {
        // A wait for another program's hold ticks here too: it tells how long it may still last.
        if (m_driver)
            m_run.ShowWaiting(m_driver->WaitingLeft());
        m_run.KeepResponsive();
    });
}

void CRunDialog::StopWaiting()
{
    // Without a run under way and its driver there is no wait to stop.
    if (!m_run.IsRunning() || !m_driver)
        return;
    m_driver->StopWaiting();
    m_run.WaitingStopped();
}

void CRunDialog::moRun_CurrentAction(const QString& text)
{
    m_run.ShowAction(text);
}

void CRunDialog::moRun_CurrentProcessAction(const QString& text)
{
    m_run.ShowProcessAction(text);
    // ShowWaiting builds its text from the step text just stored, so a wait under way keeps its
    // time-left line under the new step.
    if (m_driver)
        m_run.ShowWaiting(m_driver->WaitingLeft());
}

void CRunDialog::moRun_SetProgressBarMax(int maximum)
{
    m_run.StartProgress(maximum);
}

void CRunDialog::moRun_SetProgressBarCurrent(int value)
{
    m_run.StepProgress(value);
}

void CRunDialog::UnloadForm()
{
    if (m_form)
        framework::FormHost::UnloadForm(m_form);
}

bool CRunDialog::CanLeave()
{
    // Sets the global browse-mode flag, then always answers that the dialog may be left.
    gblnBrowseMode = true;
    return true;
}

}  // namespace engine
