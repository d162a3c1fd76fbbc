/*
 * Builds the import element form. After setting up the widgets and the shared wiring, it forwards
 * the validation tab's three handlers to the controller. It then loads an import controller over
 * the full set of controls.
 */
#include "elements/frmFileElement.h"

namespace elements {

frmFileElement::frmFileElement()
{
    ui.setupUi(this);
    WireElementControls(ui);
    Forward(ui.chkParentKey, &QCheckBox::clicked, &CFileElement::ParentKeyClicked);
    Forward(ui.chkLookupType, &QCheckBox::clicked, &CFileElement::LookupClicked);
    Forward(ui.cboParentTable, &QComboBox::activated, &CFileElement::ParentTableClicked);
    Load(std::make_unique<CFileElement>(kImportElements, Controls(ui)));
}

// Adds the import-only controls to the shared set. Setting parentKey is what makes HasValidation
// true for this controller.
ElementEditorControls frmFileElement::Controls(Ui::frmFileElement& ui)
{
    ElementEditorControls controls = CommonControls(ui);
    ElementControls& detail = controls.detail;
    detail.valueFormat = ui.cboValueFormat;
    detail.uniqueId = ui.chkPK;
    detail.parentKey = ui.chkParentKey;
    detail.parentTable = ui.cboParentTable;
    detail.parentField = ui.cboParentField;
    detail.lookup = ui.chkLookupType;
    detail.lookupType = ui.cboLookupType;
    return controls;
}

}  // namespace elements
