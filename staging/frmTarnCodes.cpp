#include "staging/frmTarnCodes.h"

#include "platform/ui/Twips.h"
#include "staging/CTarnCodes.h"

namespace staging {

frmTarnCodes::frmTarnCodes() : TypeTreeForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {1764, 5821, 1764, 1147})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    ConnectCodeTypeTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl);
    Load(std::make_unique<CTarnCodes>(ui));
}

}  // namespace staging
