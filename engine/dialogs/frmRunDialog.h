#pragma once

#include "ui_frmRunDialog.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace engine {

class CRunDialog;

// A run dialog: the configured files with check boxes, and the button that runs the ticked ones
// while the run's steps and progress show below it. It holds no record, so its record commands
// do nothing. Its controller says which run it is.
class frmRunDialog : public QWidget {
    Q_OBJECT

public:
    ~frmRunDialog() override;

    Q_INVOKABLE bool AddNewRecord() { return false; }
    Q_INVOKABLE bool EditRecord() { return false; }
    Q_INVOKABLE bool CancelChanges() { return false; }
    Q_INVOKABLE bool DeleteRecord() { return false; }
    Q_INVOKABLE bool SaveRecord() { return false; }
    // Closes the dialog without a question; while a run is under way it stays open, and a run
    // waiting for another program's hold on the staging database stops waiting.
    Q_INVOKABLE bool UnloadForm();

    Ui::frmRunDialog ui;

protected:
    using ControllerMaker = std::function<std::unique_ptr<CRunDialog>(Ui::frmRunDialog&)>;
    frmRunDialog(const ControllerMaker& makeController, QWidget* parent);

    CRunDialog* RunController() const { return m_controller.get(); }

private:
    std::unique_ptr<CRunDialog> m_controller;
};

}  // namespace engine
