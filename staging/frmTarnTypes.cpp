#include "staging/frmTarnTypes.h"

#include "platform/ui/Twips.h"
#include "staging/CTarnTypes.h"

namespace staging {

frmTarnTypes::frmTarnTypes() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    ui.lvwView->setColumnWidth(0, ui::twipsToPixels(2000));
    ui.lvwView->setColumnWidth(1, ui::twipsToPixels(7500));
    Load(std::make_unique<CTarnTypes>(ui));
}

}  // namespace staging
