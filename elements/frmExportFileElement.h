#pragma once

#include "elements/ElementForm.h"

#include "ui_frmExportFileElement.h"

namespace elements {

// The export element editor's form ("Export File - Element Definition"): the tree of export
// files on the left, the list of the chosen file's elements, and the element's detail on three
// tabs (no import format and no validation).
class frmExportFileElement : public ElementForm {
    Q_OBJECT

public:
    frmExportFileElement();

    Ui::frmExportFileElement ui;
};

}  // namespace elements
