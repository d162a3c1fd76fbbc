#pragma once

#include "framework/EditorController.h"
#include "framework/EditorForm.h"
#include "staging/CodeTypeTree.h"

class QAbstractButton;
class QCheckBox;
class QTreeWidget;

namespace staging {

// A controller whose list holds the rows of the code type chosen in a tree beside it (the codes
// and the translation items): the types are read once at load, the tree stands in for the list
// view, and a new row always belongs to the chosen type, so without one nothing can be added.
class TypeTreeController : public framework::EditorController {
public:
    TypeTreeController(framework::EditorProfile profile, CodeTypeTree::Widgets widgets, const QString& listCaption,
                       const QString& typeField, const QString& textField);

    CodeTypeTree& Tree() { return m_tree; }
    const CodeTypeTree& Tree() const { return m_tree; }
    void AddNewRecord() override;

protected:
    void GetLookUpData() override;
    void ShowViewData() override;
    void SetMenuState(basMenu::MenuMode mode) override;
    // Fills the list from the rows of the chosen type; by default the standard list.
    virtual void ShowRows() { ShowListViewData(); }

private:
    CodeTypeTree m_tree;
};

// The form of such a controller: its tree, Details box and expand button act on the controller's
// tree for as long as the controller lives.
class TypeTreeForm : public framework::EditorForm {
    Q_OBJECT

protected:
    using EditorForm::EditorForm;

    // Once the controls are built, before Load.
    void ConnectCodeTypeTree(QTreeWidget& tree, QCheckBox& details, QAbstractButton& expand);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CodeTypeTree* ControllerTree() const;

    QTreeWidget* m_tree = nullptr;
};

}  // namespace staging
