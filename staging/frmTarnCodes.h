#pragma once

#include "framework/trees/TreeListForm.h"

#include "ui_frmTarnCodes.h"

namespace staging {

// The code editor's form: the tree of code types, the codes of the chosen type, and the code's
// id, description, state id and sequence.
class frmTarnCodes : public framework::TreeListForm {
    Q_OBJECT

public:
    frmTarnCodes();

    Ui::frmTarnCodes ui;
};

}  // namespace staging
