#pragma once

#include "elements/ElementEditorKind.h"
#include "elements/ElementRecord.h"
#include "framework/trees/TreeListController.h"

namespace elements {

// The controls of an element editor form: the tree of files beside the list, with the frames
// (list, detail, files) a form without files disables, and the element detail.
struct ElementEditorControls {
    framework::TreeListControls tree;
    ElementControls detail;
};

// The controller of an element editor: the file definitions of one direction in a tree, the
// elements (dlelement) of the chosen file in a list, numbered by position, and one element's
// detail. A new element goes after the file's last; a delete closes the gap it leaves. The tree
// (ShowTreeViewData, SetListViewFilter, ExpandCollapse, TreeFocusChanged) is the tree-beside-list
// controller's over the files.
class CFileElement : public framework::TreeListController {
public:
    CFileElement(const ElementEditorKind& kind, const ElementEditorControls& controls);

    static framework::EditorProfile ElementProfile(const ElementEditorKind& kind);
    static framework::TreeParents ElementFiles(const ElementEditorKind& kind);

    // The user chose a staging field: its length, type, description, usage and notes.
    void SetSelectedField();
    void ParentKeyClicked();
    void LookupClicked();
    void ParentTableClicked();

    const ElementFile& SelectedFile() const { return m_file; }

protected:
    void GetLookUpData() override;
    void SetComboHandlers() override;
    QStringList ListRowTexts(adodb::Recordset& rs) const override;
    void SetDefaults() override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;
    bool DeleteRow(const QString& key) override;
    void AfterDelete() override;
    // The chosen file's table and object, then its elements.
    void ShowParentRows(const QTreeWidgetItem& fileNode) override;

private:
    // The order of a new element: after the highest of its file's elements.
    long long NextOrderNumber() const;
    // Numbers the file's elements left after a delete 1..n in their order.
    void SaveElementOrder();

    const ElementEditorKind m_kind;
    ElementRecord m_record;
    ElementFile m_file;
    QString m_deletedKey;
};

}  // namespace elements
