#pragma once

#include "framework/combos/CComboArrayHandler.h"
#include "framework/trees/TreeListController.h"
#include "platform/adodb/recordset/Recordset.h"
#include "staging/UniqueValue.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frmSLinkField;
}  // namespace Ui

namespace staging {

// The controller of the staging field editor: the fields (impfield) of every staging table,
// listed under a tree of the staging tables (imptable). The tree chooses the table whose fields
// the list shows; with Details ticked it shows each table's fields under it too. A field's
// Solvan Name becomes a column of its staging table, so it must be an identifier and unique
// within the table. The tree (ShowTreeViewData, SetListViewFilter, ExpandCollapse,
// TreeFocusChanged) is the tree-beside-list controller's over the tables.
class CSLinkField : public framework::TreeListController {
public:
    explicit CSLinkField(Ui::frmSLinkField& ui);

    static framework::EditorProfile SLinkFieldProfile();
    static framework::TreeParents StagingTables();

    // Leaving the Import Name box with a name in it, while the Solvan Name is empty, fills the
    // Solvan Name and the Description from it.
    void ImportNameLeft();

    // The id of the table the list shows ("" until one is chosen).
    const QString& SelectedTable() const { return CurrentParent(); }

protected:
    void GetLookUpData() override;
    void SetComboHandlers() override;
    QStringList ListRowTexts(adodb::Recordset& rs) const override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;

private:
    // The table of the open record: the one it was saved under, or the chosen one when adding.
    QString RecordTable() const;
    // The order number of a new field: after the highest of its table's fields.
    long long NextOrderNumber() const;

    Ui::frmSLinkField& m_ui;
    // A Solvan Name is a column of its table: unique among the table's fields.
    const UniqueValue m_solvanName;
    framework::CComboArrayHandler m_dataType;
    adodb::RecordsetPtr m_codeList;
};

}  // namespace staging
