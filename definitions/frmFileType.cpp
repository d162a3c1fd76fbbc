/*
 * Sets up the import file definition form, wires the shared behaviour, then loads a CFileType
 * controller.
 */
#include "definitions/frmFileType.h"

#include "definitions/CFileType.h"
#include "definitions/FileDefinitionForm.h"

namespace definitions {

frmFileType::frmFileType() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    WireFileDefinitionForm<CFileType>(*this, ui);
    Load(std::make_unique<CFileType>(ui));
}

}  // namespace definitions
