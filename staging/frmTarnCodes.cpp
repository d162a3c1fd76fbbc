#include "staging/frmTarnCodes.h"

#include "staging/CTarnCodes.h"
#include "staging/ListColumns.h"

namespace staging {

frmTarnCodes::frmTarnCodes() : TypeTreeForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    SetListColumnWidths(*ui.lvwView, {1764, 5821, 1764, 1147});
    ConnectCodeTypeTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl);
    Load(std::make_unique<CTarnCodes>(ui));
}

}  // namespace staging
