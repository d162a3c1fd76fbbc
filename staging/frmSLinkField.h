#pragma once

#include "framework/trees/TreeListForm.h"

#include "ui_frmSLinkField.h"

namespace staging {

class CSLinkField;

// The staging field editor's form ("Solvan Data File - Element Definition"): the tree of
// staging tables on the left, the list of the chosen table's fields, and the field's names,
// length, data type, description and notes.
class frmSLinkField : public framework::TreeListForm {
    Q_OBJECT

public:
    frmSLinkField();

    Ui::frmSLinkField ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controller, or nullptr once the form unloaded.
    CSLinkField* Field() const;
};

}  // namespace staging
