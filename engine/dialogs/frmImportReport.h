#pragma once

#include "ui_frmImportReport.h"

#include <QWidget>
#include <memory>

namespace engine {

class CImportReport;

// The import report form ("Morvik Solvan Import Data Reports"): the run, file and line frames
// over the run log, read-only. The record commands do nothing here; UnloadForm closes it.
class frmImportReport : public QWidget {
    Q_OBJECT

public:
    explicit frmImportReport(QWidget* parent = nullptr);
    ~frmImportReport() override;

    // The record commands as the main window calls them by name; each answers false.
    Q_INVOKABLE bool AddNewRecord();
    Q_INVOKABLE bool EditRecord();
    Q_INVOKABLE bool CancelChanges();
    Q_INVOKABLE bool DeleteRecord();
    Q_INVOKABLE bool SaveRecord();
    // Closes the report without a question, whatever the browse-mode flag says.
    Q_INVOKABLE bool UnloadForm();

    // The controller from the form's load to UnloadForm; nullptr after.
    CImportReport* Controller() const { return m_controller.get(); }

    Ui::frmImportReport ui;

private:
    void SetFrameFonts();
    void AlignFrames();

    std::unique_ptr<CImportReport> m_controller;
};

}  // namespace engine
