#pragma once

#include "framework/editors/EditorForm.h"

#include "ui_frmImportFileDefinition.h"

namespace definitions {

class CImportFileDefinition;

// The data import rules editor's form ("Data Import Rules"): the list of import files and, for
// the file opened, its selection criteria and its record processing rules.
class frmImportFileDefinition : public framework::EditorForm {
    Q_OBJECT

public:
    frmImportFileDefinition();

    Ui::frmImportFileDefinition ui;

protected:
    // Enter in the order-by or the selection field combo adds the chosen field.
    void FormKeyPress(int characterCode) override;

private:
    CImportFileDefinition* Rules() const;
};

}  // namespace definitions
