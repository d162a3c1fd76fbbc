#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/RunDialogControls.h"

#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QWidget;

namespace Ui {
class frmCreateImportFile;
}  // namespace Ui

namespace engine {

class CImportData;

// The controller of the "Import Data" dialog: lists the import files that have import actions,
// with how their last run ended, runs the import driver for the ticked ones, shows its steps
// and progress while it runs, and tells the result. The list is read when the dialog opens and
// not again.
class CCreateImportFile {
public:
    static const QString NoFilesItem;           // "<No configured import files found>"
    static const QString NothingTicked;         // "Please select Files to import"
    static const QString AllFilesImported;      // "All files imported successfully."
    static const QString SomeLinesNotImported;  // "Some lines were not imported. See the import ..."
    static const QString ImportFailed;          // "Imported failed."

    explicit CCreateImportFile(Ui::frmCreateImportFile& ui);
    ~CCreateImportFile();
    CCreateImportFile(const CCreateImportFile&) = delete;
    CCreateImportFile& operator=(const CCreateImportFile&) = delete;

    void SetFormObject(QWidget* form);
    // Reads the import files, their actions and statuses, and shows the list.
    void FormLoad();
    void ShowViewData();
    // Imports the ticked files and tells how the run ended: plain success only when no line of
    // any file failed. The result of the run (false when nothing was ticked).
    bool CreateImportFile();
    void UnloadForm();
    // The dialog never holds unsaved data.
    bool CanLeave();
    // True while CreateImportFile runs the import.
    bool IsRunning() const { return m_run.IsRunning(); }
    // How long a run may hold the window without letting it repaint; a tenth of a second unless
    // set.
    void SetRepaintInterval(std::chrono::milliseconds interval) { m_run.SetRepaintInterval(interval); }

private:
    void GetViewData();
    bool IsTableSet(const QString& fileId);
    QString GetTableStatus(const QString& fileId);
    void ShowEmptyState();
    void ConnectRun(CImportData& run);

    void moImport_CurrentAction(const QString& text);
    void moImport_CurrentProcessAction(const QString& text);
    void moImport_SetProgressBarCurrent(int value);
    void moImport_SetProgressBarMax(int maximum);

    Ui::frmCreateImportFile& m_ui;
    QPointer<QWidget> m_form;
    RunDialogControls m_run;
    std::unique_ptr<CImportData> m_import;
    dwexado::RecordsetPtr m_importFiles;
    dwexado::RecordsetPtr m_fileTables;
    dwexado::RecordsetPtr m_statuses;
    bool m_hasStatuses = false;
};

}  // namespace engine
