#include "engine/dialogs/frmRunDialog.h"

#include "engine/dialogs/CRunDialog.h"
#include "platform/ui/UiService.h"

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

const QString frmRunDialog::RunGoesOn =
    QStringLiteral("The run goes on until it ends, and the window stays open to tell how it ended. While the run "
                   "waits for another program, Exit or Stop waiting ends it.");

bool frmRunDialog::UnloadForm()
{
    if (!m_controller)
        return false;
    // While a run is under way the dialog stays open to tell how it ended. A run that waits for
    // another program stops waiting, and so ends; a run at work goes on, its later waits kept.
    if (m_controller->IsBusy()) {
        if (m_controller->IsWaiting())
            m_controller->StopWaiting();
        else
            ui::UiService::current().msgBox(RunGoesOn, ui::MsgBox::Information | ui::MsgBox::OKOnly, windowTitle());
        return false;
    }
    m_controller->UnloadForm();
    m_controller.reset();
    return false;
}

bool frmRunDialog::IsBusy() const
{
    return m_controller && m_controller->IsBusy();
}

void frmRunDialog::EndBusy()
{
    if (m_controller)
        m_controller->StopWaiting();
}

}  // namespace engine
