/*
 * Sets up the export definition form's widgets, wires the shared file definition behaviour, then
 * loads its CExportFileType controller.
 */
#include "definitions/frmExportFileType.h"

#include "definitions/CExportFileType.h"
#include "definitions/FileDefinitionForm.h"

namespace definitions {

frmExportFileType::frmExportFileType() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    WireFileDefinitionForm<CExportFileType>(*this, ui);
    Load(std::make_unique<CExportFileType>(ui));
}

}  // namespace definitions
