#pragma once

#include "engine/dialogs/RunDialogControls.h"
#include "engine/dialogs/RunDialogKind.h"
#include "engine/drivers/RunDriver.h"

#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QWidget;

namespace Ui {
class frmRunDialog;
}  // namespace Ui

namespace engine {

// The controller of a run dialog: lists the files its kind offers, runs its kind's driver for
// the ticked ones, shows the run's steps and progress while it runs, and tells the result. The
// list is read when the dialog opens and not again.
class CRunDialog {
public:
    CRunDialog(Ui::frmRunDialog& ui, RunDialogKind kind);
    virtual ~CRunDialog();
    CRunDialog(const CRunDialog&) = delete;
    CRunDialog& operator=(const CRunDialog&) = delete;

    const RunDialogKind& Kind() const { return m_kind; }

    // The form, which takes the kind's name, caption and font.
    void SetFormObject(QWidget* form);
    // Reads the files and shows the list.
    void FormLoad();
    void ShowViewData();
    // Runs the ticked files and tells how the run ended: plain success only when no line of any
    // file failed. The result of the run (false when nothing was ticked).
    bool RunTickedFiles();
    void UnloadForm();
    // The dialog never holds unsaved data.
    bool CanLeave();
    // Stops the waiting of the run under way, its every later wait too: the run ends as it does
    // when its wait runs out.
    void StopWaiting();
    // True while the run under way waits for another program's hold on the staging database.
    bool IsWaiting() const { return m_run.IsRunning() && m_driver && m_driver->WaitingLeft().has_value(); }
    // True while a run of the dialog holds the program, from its start to the end of the message
    // that tells how it ended.
    bool IsBusy() const { return m_busy; }
    // How long a run of the dialog waits at most, in all, for another program's hold on the
    // staging database: long enough for another import of a usual file, or a read of a report,
    // to end, short enough that a user does not take the dialog for hung; the waiting text says
    // how much is left, and Stop waiting ends it sooner.
    static constexpr std::chrono::seconds RunWait{120};
    // True while a run is under way.
    bool IsRunning() const { return m_run.IsRunning(); }
    // How long a run may hold the window without letting it repaint; a tenth of a second unless
    // set.
    void SetRepaintInterval(std::chrono::milliseconds interval) { m_run.SetRepaintInterval(interval); }

private:
    void GetViewData();
    void ShowEmptyState();
    void ConnectRun(RunDriver& run);

    void moRun_CurrentAction(const QString& text);
    void moRun_CurrentProcessAction(const QString& text);
    void moRun_SetProgressBarCurrent(int value);
    void moRun_SetProgressBarMax(int maximum);

    Ui::frmRunDialog& m_ui;
    const RunDialogKind m_kind;
    QPointer<QWidget> m_form;
    RunDialogControls m_run;
    std::unique_ptr<RunFileList> m_files;
    std::unique_ptr<RunDriver> m_driver;
    bool m_busy = false;
};

}  // namespace engine
