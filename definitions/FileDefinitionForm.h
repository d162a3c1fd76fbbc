#pragma once

#include "framework/editors/EditorForm.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QPushButton>

namespace definitions {

// What the import and the export file definition forms do alike: the list's column widths,
// the delimiter emptied by another file type, and the location button handed to the
// controller, whose SelectLocation shows the dialog.
template <class Controller, class FormUi>
void WireFileDefinitionForm(framework::EditorForm& form, FormUi& ui)
{
    int column = 0;
    for (const int twips : {3900, 5400})
        ui.lvwView->setColumnWidth(column++, ui::twipsToPixels(twips));
    // Another file type empties the delimiter choice, also while a record is shown; the
    // controller sets the delimiter after the type.
    QObject::connect(ui.cboFileType, &QComboBox::currentIndexChanged, &form, [&ui] {
        ui.cboDelimeter->setCurrentIndex(ui.cboDelimeter->count() > 0 ? 0 : -1);
    });
    QObject::connect(ui.cmdLocation, &QPushButton::clicked, &form, [&form] {
        if (auto* const controller = static_cast<Controller*>(form.Controller()))
            controller->SelectLocation();
    });
}

}  // namespace definitions
