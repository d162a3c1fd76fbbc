/*
 * Builds the translation item form: its list column widths, its parent tree and its upper-casing
 * of letters typed into the Solvan Id box.
 */
#include "staging/frmCodeTranslation.h"

#include "staging/CCodeTranslation.h"
#include "staging/ListColumns.h"

#include <QKeyEvent>

namespace staging {

frmCodeTranslation::frmCodeTranslation() : TreeListForm(framework::kElementEditorCommands)
{
    ui.setupUi(this);
    SetListColumnWidths(*ui.lvwView, {2500, 1800, 1800});
    ConnectParentTree(*ui.tvwList, *ui.chkDetails, *ui.cmdExpColl, NodeChoice::Click);
    ui.txtInput_1->installEventFilter(this);
    Load(std::make_unique<CCodeTranslation>(ui));
}

bool frmCodeTranslation::eventFilter(QObject* watched, QEvent* event)
{
    // Only typed letters change case; pasted text keeps its own.
    if (watched == ui.txtInput_1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A key typed as "a" inserts "A" and is consumed; digits and Ctrl shortcuts pass on
        // unchanged.
        if (!typed.isEmpty() && typed.toUpper() != typed && !(key->modifiers() & Qt::ControlModifier)) {
            ui.txtInput_1->insert(typed.toUpper());
            return true;
        }
    }
    return TreeListForm::eventFilter(watched, event);
}

}  // namespace staging
