#pragma once

#include "framework/trees/TreeListForm.h"

#include "ui_frmOrderEditor.h"

namespace elements {

struct OrderEditorKind;

// The form of an order editor: the tree of parents on the left, the list of the chosen
// parent's rows with the up and down buttons on the right. Each order editor is this form with
// its kind's captions and its controller.
class frmOrderEditor : public framework::TreeListForm {
    Q_OBJECT

public:
    Ui::frmOrderEditor ui;

protected:
    explicit frmOrderEditor(const OrderEditorKind& kind);
};

// The order of the elements of import files ("1order").
class frmElementOrder : public frmOrderEditor {
    Q_OBJECT

public:
    frmElementOrder();
};

// The order of the elements of export files ("2order").
class frmExportElementOrder : public frmOrderEditor {
    Q_OBJECT

public:
    frmExportElementOrder();
};

// The order of the fields of Solvan data files ("3order").
class frmSLinkFieldOrder : public frmOrderEditor {
    Q_OBJECT

public:
    frmSLinkFieldOrder();
};

}  // namespace elements
