#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/RunDialogControls.h"

#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QWidget;

namespace Ui {
class frmCreateExportFile;
}  // namespace Ui

namespace engine {

class CExportData;

// The controller of the "Export Data" dialog: lists the configured export files, runs the
// export driver for the ticked ones, shows its steps and progress while it runs, and tells the
// result. The list is read when the dialog opens and not again.
class CCreateExportFile {
public:
    static const QString NoFilesItem;       // "<No configured export files found>"
    static const QString NothingTicked;     // "Please select Files to Export"
    static const QString AllFilesExported;  // "All files exported successfully."
    static const QString ExportFailed;      // "Date export failed."

    explicit CCreateExportFile(Ui::frmCreateExportFile& ui);
    ~CCreateExportFile();
    CCreateExportFile(const CCreateExportFile&) = delete;
    CCreateExportFile& operator=(const CCreateExportFile&) = delete;

    void SetFormObject(QWidget* form);
    // Reads the export files and shows the list.
    void FormLoad();
    void ShowViewData();
    // Exports the ticked files; the result of the run (false when nothing was ticked).
    bool CreateExportFile();
    void UnloadForm();
    // The dialog never holds unsaved data.
    bool CanLeave();
    // True while CreateExportFile runs the export.
    bool IsRunning() const { return m_run.IsRunning(); }
    // How long a run may hold the window without letting it repaint; a tenth of a second unless
    // set.
    void SetRepaintInterval(std::chrono::milliseconds interval) { m_run.SetRepaintInterval(interval); }

private:
    void GetViewData();
    void ShowEmptyState();
    void ConnectRun(CExportData& run);

    void moExport_CurrentAction(const QString& text);
    void moExport_CurrentProcessAction(const QString& text);
    void moExport_SetProgressBarCurrent(int value);
    void moExport_SetProgressBarMax(int maximum);

    Ui::frmCreateExportFile& m_ui;
    QPointer<QWidget> m_form;
    RunDialogControls m_run;
    std::unique_ptr<CExportData> m_export;
    dwexado::RecordsetPtr m_exportFiles;
};

}  // namespace engine
