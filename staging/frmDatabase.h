#pragma once

#include "framework/editors/EditorForm.h"

#include "ui_frmDatabase.h"

namespace staging {

// The staging database maintenance form ("Tarn Database Maintenance"): the staging table
// definitions with their tables' state, and the action that creates, rebuilds or drops the
// selected one's table.
class frmDatabase : public framework::EditorForm {
    Q_OBJECT

public:
    frmDatabase();

    Ui::frmDatabase ui;
};

}  // namespace staging
