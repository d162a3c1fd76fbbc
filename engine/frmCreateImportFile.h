#pragma once

#include "ui_frmCreateImportFile.h"

#include <QWidget>
#include <memory>

namespace engine {

class CCreateImportFile;

// The "Import Data" dialog: the configured import files with check boxes, and the button that
// imports the ticked ones while the run's steps and progress show below it. It holds no record,
// so its record commands do nothing.
class frmCreateImportFile : public QWidget {
    Q_OBJECT

public:
    explicit frmCreateImportFile(QWidget* parent = nullptr);
    ~frmCreateImportFile() override;

    Q_INVOKABLE bool AddNewRecord() { return false; }
    Q_INVOKABLE bool EditRecord() { return false; }
    Q_INVOKABLE bool CancelChanges() { return false; }
    Q_INVOKABLE bool DeleteRecord() { return false; }
    Q_INVOKABLE bool SaveRecord() { return false; }
    // Closes the dialog without a question; while a run is under way it stays open.
    Q_INVOKABLE bool UnloadForm();

    CCreateImportFile* Controller() const { return m_controller.get(); }

    Ui::frmCreateImportFile ui;

private:
    std::unique_ptr<CCreateImportFile> m_controller;
};

}  // namespace engine
