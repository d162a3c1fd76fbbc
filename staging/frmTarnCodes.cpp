/*
 * Builds the code editor form: its list columns, its parent tree joined with NodeChoice::Click,
 * and its controller, loaded last.
 */
#include "staging/frmTarnCodes.h"

#include "staging/CTarnCodes.h"
#include "staging/ListColumns.h"

namespace staging {

frmTarnCodes::frmTarnCodes() : TreeListForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    SetListColumnWidths(*ui.lvwView, {1764, 5821, 1764, 1147});
    ConnectParentTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl, NodeChoice::Click);
    Load(std::make_unique<CTarnCodes>(ui));
}

}  // namespace staging
