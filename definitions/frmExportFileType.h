#pragma once

#include "framework/editors/EditorForm.h"

#include "ui_frmExportFileType.h"

namespace definitions {

// The export file definition editor's form ("Export File Definition"): the list of export files
// and the file's staging table, description, location, file type, delimiter, header line flag
// and notes.
class frmExportFileType : public framework::EditorForm {
    Q_OBJECT

public:
    frmExportFileType();

    Ui::frmExportFileType ui;
};

}  // namespace definitions
