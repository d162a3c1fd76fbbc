#pragma once

#include "framework/editors/EditorForm.h"

#include "ui_frmSLinkTable.h"

namespace staging {

// The staging table editor's form ("Solvan Data File Setup"): the list of staging tables and
// the table's name, description, import order, text file name and notes.
class frmSLinkTable : public framework::EditorForm {
    Q_OBJECT

public:
    frmSLinkTable();

    Ui::frmSLinkTable ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace staging
