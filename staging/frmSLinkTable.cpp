/*
 * Builds the staging table form and tells the controller when the focus leaves the table name box.
 */
#include "staging/frmSLinkTable.h"

#include "staging/CSLinkTable.h"
#include "staging/ListColumns.h"

#include <QEvent>

namespace staging {

frmSLinkTable::frmSLinkTable() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    // Widths pair with the list's columns in order, each widened to fit its header.
    SetListColumnWidths(*ui.lvwView, {3528, 7056, 3528, 2646});
    ui.txtInput_0->installEventFilter(this);
    Load(std::make_unique<CSLinkTable>(ui));
}

bool frmSLinkTable::eventFilter(QObject* watched, QEvent* event)
{
    // The controller is gone once the form unloaded.
    if (watched == ui.txtInput_0 && event->type() == QEvent::FocusOut && Controller())
        static_cast<CSLinkTable*>(Controller())->TableNameLeft();
    return EditorForm::eventFilter(watched, event);
}

}  // namespace staging
