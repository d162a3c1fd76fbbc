#pragma once

#include "framework/editors/EditorForm.h"

#include "ui_frmTarnTypes.h"

namespace staging {

// The code type editor's form: the list of code types and the type's id, description and notes.
class frmTarnTypes : public framework::EditorForm {
    Q_OBJECT

public:
    frmTarnTypes();

    Ui::frmTarnTypes ui;
};

}  // namespace staging
