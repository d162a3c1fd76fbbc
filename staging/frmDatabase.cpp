/*
 * Builds the staging database form with fixed column widths and three picture buttons, each
 * passing its action number to the controller.
 */
#include "staging/frmDatabase.h"

#include "platform/ui/Twips.h"
#include "staging/CDatabase.h"

#include <QStyle>

namespace staging {

frmDatabase::frmDatabase() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {3528, 8114, 2646, 2646})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    // Picture buttons: the tool tip names each one's action.
    const std::pair<QPushButton*, QStyle::StandardPixmap> pictures[] = {
        {ui.cmdAction_1, QStyle::SP_FileDialogNewFolder},
        {ui.cmdAction_2, QStyle::SP_BrowserReload},
        {ui.cmdAction_3, QStyle::SP_TrashIcon},
    };
    for (const auto& [button, picture] : pictures)
        button->setIcon(style()->standardIcon(picture));
    Load(std::make_unique<CDatabase>(ui));
    // Buttons are connected after Load. Action n comes from the nth button, so the reload picture
    // sends 2, and nothing happens once the controller is gone.
    for (const std::int16_t action : {1, 2, 3})
        connect(pictures[action - 1].first, &QPushButton::clicked, this, [this, action] {
            if (Controller())
                static_cast<CDatabase*>(Controller())->DoDatabaseAction(action);
        });
}

}  // namespace staging
