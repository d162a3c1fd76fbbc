#include "definitions/frmFileType.h"

#include "definitions/CFileType.h"
#include "platform/ui/Twips.h"

namespace definitions {

frmFileType::frmFileType() : EditorForm(framework::kListEditorCommands)
{
    ui.setupUi(this);
    int column = 0;
    for (const int twips : {3900, 5400})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    // Another file type empties the delimiter choice, also while a record is shown; the
    // controller sets the delimiter after the type.
    connect(ui.cboFileType, &QComboBox::currentIndexChanged, this, [this] {
        ui.cboDelimeter->setCurrentIndex(ui.cboDelimeter->count() > 0 ? 0 : -1);
    });
    connect(ui.cmdLocation, &QPushButton::clicked, this, [this] {
        if (auto* const controller = static_cast<CFileType*>(Controller()))
            controller->SelectLocation();
    });
    Load(std::make_unique<CFileType>(ui));
}

}  // namespace definitions
