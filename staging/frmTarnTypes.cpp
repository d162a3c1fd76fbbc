/*
 * Builds the code type editor form, sizing its two list columns before loading its controller.
 */
#include "staging/frmTarnTypes.h"

#include "staging/CTarnTypes.h"
#include "staging/ListColumns.h"

namespace staging {

frmTarnTypes::frmTarnTypes() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    SetListColumnWidths(*ui.lvwView, {2000, 7500});
    Load(std::make_unique<CTarnTypes>(ui));
}

}  // namespace staging
