#pragma once

#include "framework/editors/EditorForm.h"

class QAbstractButton;
class QCheckBox;
class QTreeWidget;

namespace framework {

class TreeListController;

// The form of a tree-beside-list editor: its tree, Details box and expand button act on the
// controller's tree for as long as the controller lives, and the tree's focus changes reach it.
class TreeListForm : public EditorForm {
    Q_OBJECT

protected:
    using EditorForm::EditorForm;

    // How a node is chosen: by any change of the tree's current node (mouse or keys), or by a
    // click on it.
    enum class NodeChoice { CurrentNode, Click };

    // Once the controls are built, before Load.
    void ConnectParentTree(QTreeWidget& tree, QCheckBox& details, QAbstractButton& expand,
                           NodeChoice choice = NodeChoice::CurrentNode);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The controller, or nullptr once the form unloaded.
    TreeListController* TreeController() const;

private:
    QTreeWidget* m_tree = nullptr;
};

}  // namespace framework
