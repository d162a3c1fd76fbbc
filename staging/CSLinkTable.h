#pragma once

#include "framework/editors/EditorController.h"
#include "staging/UniqueValue.h"

namespace Ui {
class frmSLinkTable;
}  // namespace Ui

namespace staging {

// The controller of the staging table editor: the catalogue of staging data tables (imptable)
// in the link database. A table's name is at once an SQL table name and a file name, so it must
// be an identifier and unique; deleting a table deletes its field rows with it.
class CSLinkTable : public framework::EditorController {
public:
    explicit CSLinkTable(Ui::frmSLinkTable& ui);

    static framework::EditorProfile SLinkTableProfile();
    // Letters, digits and underscores, beginning with a letter.
    static bool IsTableName(const QString& name);

    // Leaving the table name box with text in it fills an empty Description and Text File Name
    // from the name as typed.
    void TableNameLeft();

protected:
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;
    bool DeleteRow(const QString& key) override;

private:
    Ui::frmSLinkTable& m_ui;
    const UniqueValue m_tableName;
};

}  // namespace staging
