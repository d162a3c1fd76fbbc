/*
 * Sets up the dialog's widgets, shows only the first list column, then hands the built widgets to
 * a controller that loads the form and runs each export. Unloading is refused while a run is under
 * way.
 */
#include "engine/frmCreateExportFile.h"

#include "engine/CCreateExportFile.h"

namespace engine {

frmCreateExportFile::frmCreateExportFile(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    // List mode: the items show their text only.
    for (int column = 1; column < ui.lvwView->columnCount(); ++column)
        ui.lvwView->setColumnHidden(column, true);
    // The controller takes the widgets, so setupUi must come first.
    m_controller = std::make_unique<CCreateExportFile>(ui);
    m_controller->SetFormObject(this);
    m_controller->FormLoad();
    connect(ui.cmdCreate, &QPushButton::clicked, this, [this] {
        // Null once UnloadForm has reset it; a click then does nothing.
        if (m_controller)
            m_controller->CreateExportFile();
    });
}

frmCreateExportFile::~frmCreateExportFile() = default;

bool frmCreateExportFile::UnloadForm()
{
    if (!m_controller || m_controller->IsRunning())
        return false;
    m_controller->UnloadForm();
    m_controller.reset();
    return false;
}

}  // namespace engine
