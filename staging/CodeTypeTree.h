#pragma once

#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace adodb {
class Recordset;
}  // namespace adodb

namespace staging {

// The tree of the staging code types beside the list of one type's rows (codes or translation
// items): it reads the types, builds the tree (with each type's rows under it while Details is
// ticked), expands and collapses it, and keeps the chosen type, filtering the editor's row set
// to it and having the editor fill its list. The rows are read once and filtered in memory.
class CodeTypeTree {
public:
    struct Widgets {
        QTreeWidget& tree;
        QCheckBox& details;
        QAbstractButton& expand;
        QGroupBox& listFrame;
    };
    struct Rows {
        QString typeField;  // the column naming a row's type
        QString keyField;
        QString textField;  // the text of a row's node
        // The set of rows (all types) and the step that fills the list from it once filtered.
        std::function<adodb::Recordset*()> set;
        std::function<void()> showList;
    };

    CodeTypeTree(Widgets widgets, QString listCaption, Rows rows, QString className);

    // Reads the code types (typeid, cdesc by cdesc) from the staging database.
    void GetTreeViewData();
    bool HasTypes() const;
    const QString& CurrentType() const { return m_currentType; }

    // Rebuilds the tree, keeps the chosen type (the first one when none is chosen) and refills
    // the list with its rows.
    void ShowTreeViewData();
    // Chooses the type of a node (a type node, or a row node under it); the list is refilled
    // only when the type changes.
    void SetListViewFilter(QTreeWidgetItem* node);
    void ExpandCollapse();

    // The selected node shows plainly while the tree has the focus and highlighted otherwise;
    // a row node leaving the focus hands the selection to its type node.
    void FocusIn() const;
    void FocusOut() const;

    static const QString ExpandTag;
    static const QString CollapseTag;

private:
    void Filter(const QString& typeId) const;
    QTreeWidgetItem* TypeNode(QTreeWidgetItem* node) const;

    Widgets m_widgets;
    const QString m_listCaption;
    const Rows m_rows;
    const QString m_className;
    std::shared_ptr<adodb::Recordset> m_types;
    QString m_currentType;
};

}  // namespace staging
