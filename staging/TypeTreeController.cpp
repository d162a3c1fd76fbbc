/*
 * Joins a code type tree to an editor controller and its form. The controller owns the tree and
 * lends it the row set and the list filling. The form routes the tree's clicks, the Details box,
 * the expand button and focus changes to it while the controller exists.
 */
#include "staging/TypeTreeController.h"

#include "framework/Globals.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QTreeWidget>

namespace staging {

// The tree calls back through these lambdas for the row set and to fill the list, keying row nodes
// by the profile's key field.
TypeTreeController::TypeTreeController(framework::EditorProfile profile, CodeTypeTree::Widgets widgets,
                                       const QString& listCaption, const QString& typeField, const QString& textField)
    : EditorController(profile),
      m_tree(widgets, listCaption,
             {typeField, profile.keyField, textField, [this] { return ListSet(); }, [this] { ShowRows(); }},
             profile.className)
{
}

void TypeTreeController::AddNewRecord()
{
    // A row is stored under the chosen type; there is none to choose without code types.
    if (m_tree.CurrentType().isEmpty())
        return;
    EditorController::AddNewRecord();
}

void TypeTreeController::GetLookUpData()
{
    // The types are read once, when the form loads; a change refreshes the rows only.
    m_tree.GetTreeViewData();
}

void TypeTreeController::ShowViewData()
{
    m_tree.ShowTreeViewData();
    // With no types the list is emptied and the editor falls back to browsing.
    if (!m_tree.HasTypes()) {
        if (QTreeWidget* const list = List())
            list->clear();
        SetMenuState(basMenu::MenuMode::BrowseMode);
    }
}

void TypeTreeController::SetMenuState(basMenu::MenuMode mode)
{
    EditorController::SetMenuState(mode);
    // With no chosen type, New is turned off after the base has set the menu, and the menu is
    // applied again.
    if (m_tree.CurrentType().isEmpty() && gblnMenuNew) {
        gblnMenuNew = false;
        basMenu::ApplyMenuState();
    }
}

CodeTypeTree* TypeTreeForm::ControllerTree() const
{
    // The controller goes when the form unloads; the handlers then do nothing.
    auto* const controller = dynamic_cast<TypeTreeController*>(Controller());
    return controller ? &controller->Tree() : nullptr;
}

void TypeTreeForm::ConnectCodeTypeTree(QTreeWidget& tree, QCheckBox& details, QAbstractButton& expand)
{
    m_tree = &tree;
    // Each handler looks the tree up afresh, so events after unloading reach nothing.
    connect(&tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        if (CodeTypeTree* const t = ControllerTree())
            t->SetListViewFilter(node);
    });
    connect(&details, &QCheckBox::clicked, this, [this] {
        if (CodeTypeTree* const t = ControllerTree())
            t->ShowTreeViewData();
    });
    connect(&expand, &QAbstractButton::clicked, this, [this] {
        if (CodeTypeTree* const t = ControllerTree())
            t->ExpandCollapse();
    });
    tree.installEventFilter(this);
}

bool TypeTreeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (CodeTypeTree* const t = ControllerTree()) {
            if (event->type() == QEvent::FocusIn)
                t->FocusIn();
            else
                t->FocusOut();
        }
    }
    // Focus events are only observed; every event still goes on to the base filter.
    return EditorForm::eventFilter(watched, event);
}

}  // namespace staging
