#include "staging/frmSLinkTable.h"

#include "platform/ui/Twips.h"
#include "staging/CSLinkTable.h"

#include <QEvent>

namespace staging {

frmSLinkTable::frmSLinkTable() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {3528, 7056, 3528, 2646})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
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
