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
    // Closes the dialog without a question. While a run is under way it stays open: a run waiting
    // for another program's hold on the staging database stops waiting, and a run at work is
    // left to end, which its user is told.
    Q_INVOKABLE bool UnloadForm();
    // True while a run of the dialog holds the program (the program cannot end below it).
    Q_INVOKABLE bool IsBusy() const;
    // The program is ending: the run under way ends as Stop waiting ends it, and waits no more.
    Q_INVOKABLE void EndBusy();

    // Told when Exit is pressed while a run is at work and not waiting.
    static const QString RunGoesOn;

    Ui::frmRunDialog ui;

protected:
    using ControllerMaker = std::function<std::unique_ptr<CRunDialog>(Ui::frmRunDialog&)>;
    frmRunDialog(const ControllerMaker& makeController, QWidget* parent);

    CRunDialog* RunController() const { return m_controller.get(); }

private:
    std::unique_ptr<CRunDialog> m_controller;
};

}  // namespace engine
