#pragma once

#include "framework/CComboArrayHandler.h"
#include "framework/EditorController.h"
#include "framework/ParentTree.h"
#include "platform/adodb/Recordset.h"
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
// within the table.
class CSLinkField : public framework::EditorController {
public:
    explicit CSLinkField(Ui::frmSLinkField& ui);

    static framework::EditorProfile SLinkFieldProfile();

    // Rebuilds the tree (with the fields under their tables while Details is ticked), keeps the
    // chosen table chosen, or else chooses the first, and fills the list with its fields.
    void ShowTreeViewData();
    // Chooses the table of a node (a field node chooses its table) and lists its fields; the
    // table already chosen keeps its list.
    void SetListViewFilter(QTreeWidgetItem* xNode);
    // Expands every node, or collapses them, turn about; the button tells what it offers next.
    void ExpandCollapse();

    // Leaving the Import Name box with a name in it, while the Solvan Name is empty, fills the
    // Solvan Name and the Description from it.
    void ImportNameLeft();
    // The tree's selected node in white while the tree has the focus, and in the selection
    // colours when it leaves; a field node then hands the selection to its table.
    void TreeFocusChanged(bool hasFocus);

    // The id of the table the list shows ("" until one is chosen).
    const QString& SelectedTable() const { return m_selectedTable; }

protected:
    void GetLookUpData() override;
    void SetComboHandlers() override;
    void GetViewData() override;
    void ShowViewData() override;
    QStringList ListRowTexts(adodb::Recordset& rs) const override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;
    void SetMenuState(basMenu::MenuMode mode) override;

private:
    void GetTreeViewData();
    void EnableDisableForm();
    void AddTableNodes();
    // The table of the open record: the one it was saved under, or the chosen one when adding.
    QString RecordTable() const;
    // The order number of a new field: after the highest of its table's fields.
    long long NextOrderNumber() const;

    Ui::frmSLinkField& m_ui;
    // A Solvan Name is a column of its table: unique among the table's fields.
    const UniqueValue m_solvanName;
    framework::CComboArrayHandler m_dataType;
    adodb::RecordsetPtr m_codeList;
    adodb::RecordsetPtr m_tableList;
    bool m_hasTables = false;
    QString m_selectedTable;
    framework::ParentTree m_tree;
};

}  // namespace staging
