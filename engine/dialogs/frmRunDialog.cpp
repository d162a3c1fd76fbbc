#include "engine/dialogs/frmRunDialog.h"

#include "engine/dialogs/CRunDialog.h"

namespace engine {

frmRunDialog::frmRunDialog(const ControllerMaker& makeController, QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    m_controller = makeController(ui);
    // List mode: the items show their text only.
    for (int column = 1; column < ui.lvwView->columnCount(); ++column)
        ui.lvwView->setColumnHidden(column, true);
    m_controller->SetFormObject(this);
    m_controller->FormLoad();
    connect(ui.cmdCreate, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->RunTickedFiles();
    });
    connect(ui.cmdStop, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->StopWaiting();
    });
}

frmRunDialog::~frmRunDialog() = default;

bool frmRunDialog::UnloadForm()
{
    if (!m_controller)
        return false;
    // While a run is under way the dialog stays open to tell how it ended; a run that waits for
    // another program stops waiting, and so ends.
    if (m_controller->IsRunning()) {
        m_controller->StopWaiting();
        return false;
    }
    m_controller->UnloadForm();
    m_controller.reset();
    return false;
}

}  // namespace engine
