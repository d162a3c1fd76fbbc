#pragma once

#include "ui_frmCreateExportFile.h"

#include <QWidget>
#include <memory>

namespace engine {

class CCreateExportFile;

// The "Export Data" dialog: the configured export files with check boxes, and the button that
// exports the ticked ones while the run's steps and progress show below it. It holds no record,
// so its record commands do nothing.
class frmCreateExportFile : public QWidget {
    Q_OBJECT

public:
    explicit frmCreateExportFile(QWidget* parent = nullptr);
    ~frmCreateExportFile() override;

    Q_INVOKABLE bool AddNewRecord() { return false; }
    Q_INVOKABLE bool EditRecord() { return false; }
    Q_INVOKABLE bool CancelChanges() { return false; }
    Q_INVOKABLE bool DeleteRecord() { return false; }
    Q_INVOKABLE bool SaveRecord() { return false; }
    // Closes the dialog without a question; while a run is under way it stays open.
    Q_INVOKABLE bool UnloadForm();

    CCreateExportFile* Controller() const { return m_controller.get(); }

    Ui::frmCreateExportFile ui;

private:
    std::unique_ptr<CCreateExportFile> m_controller;
};

}  // namespace engine
