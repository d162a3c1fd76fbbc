#pragma once

#include "elements/ElementEditorKind.h"
#include "elements/ElementRecord.h"
#include "framework/EditorController.h"
#include "framework/ParentTree.h"
#include "platform/adodb/Recordset.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace elements {

// The controls of an element editor form beside its list: the frames (list, detail, files),
// the tree of files with its Details box and expand button, and the element detail.
struct ElementEditorControls {
    QGroupBox* listFrame = nullptr;
    QGroupBox* detailFrame = nullptr;
    QGroupBox* treeFrame = nullptr;
    QTreeWidget* tree = nullptr;
    QCheckBox* details = nullptr;
    QAbstractButton* expColl = nullptr;
    ElementControls detail;
};

// The controller of an element editor: the file definitions of one direction in a tree, the
// elements (dlelement) of the chosen file in a list, numbered by position, and one element's
// detail. A new element goes after the file's last; a delete closes the gap it leaves.
class CFileElement : public framework::EditorController {
public:
    CFileElement(const ElementEditorKind& kind, const ElementEditorControls& controls);

    static framework::EditorProfile ElementProfile(const ElementEditorKind& kind);

    // Rebuilds the tree (with the elements under their files while Details is ticked), keeps
    // the chosen file chosen, or else chooses the first, and fills the list with its elements.
    void ShowTreeViewData();
    // Chooses the file of a node (an element node chooses its file); the file already chosen
    // keeps its list.
    void SetListViewFilter(QTreeWidgetItem* xNode);
    void ExpandCollapse();
    // The user chose a staging field: its length, type, description, usage and notes.
    void SetSelectedField();
    // The tree's chosen file in white while the tree has the focus, in the selection colours
    // once it leaves; an element node then hands the selection to its file.
    void TreeFocusChanged(bool hasFocus);
    void ParentKeyClicked();
    void LookupClicked();
    void ParentTableClicked();

    const ElementFile& SelectedFile() const { return m_file; }

protected:
    void GetLookUpData() override;
    void SetComboHandlers() override;
    void GetViewData() override;
    void ShowViewData() override;
    QStringList ListRowTexts(adodb::Recordset& rs) const override;
    void SetDefaults() override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;
    bool DeleteRow(const QString& key) override;
    void AfterDelete() override;
    void SetMenuState(basMenu::MenuMode mode) override;

private:
    void GetTreeViewData();
    void AddFileNodes();
    void EnableDisableForm();
    // The order of a new element: after the highest of its file's elements.
    long long NextOrderNumber() const;
    // Numbers the file's elements left after a delete 1..n in their order.
    void SaveElementOrder();

    const ElementEditorKind m_kind;
    ElementEditorControls m_ui;
    ElementRecord m_record;
    adodb::RecordsetPtr m_fileList;
    bool m_hasFiles = false;
    ElementFile m_file;
    QString m_deletedKey;
    framework::ParentTree m_tree;
};

}  // namespace elements
