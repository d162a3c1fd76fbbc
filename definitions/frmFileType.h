#pragma once

#include "framework/editors/EditorForm.h"

#include "ui_frmFileType.h"

namespace definitions {

// The import file definition editor's form ("Import File Definition"): the list of import files
// and the file's staging table, description, location, file type, delimiter, start line and
// notes.
class frmFileType : public framework::EditorForm {
    Q_OBJECT

public:
    frmFileType();

    Ui::frmFileType ui;
};

}  // namespace definitions
