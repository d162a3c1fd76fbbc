#pragma once

#include "elements/ElementForm.h"

#include "ui_frmFileElement.h"

namespace elements {

// The import element editor's form ("Import File - Element Definition"): the tree of import
// files on the left, the list of the chosen file's elements, and the element's detail on four
// tabs.
class frmFileElement : public ElementForm {
    Q_OBJECT

public:
    frmFileElement();

    // The form's controls as the element controller takes them.
    static ElementEditorControls Controls(Ui::frmFileElement& ui);

    Ui::frmFileElement ui;
};

}  // namespace elements
