/*
 * Builds and drives the code type tree beside an editor's list. GetTreeViewData reads the types
 * once. ShowTreeViewData rebuilds the tree, filtering the editor's row set to each type in turn,
 * then hands the chosen node to SetListViewFilter, which filters the rows and has the editor fill
 * its list. Both steps share the chosen type in m_currentType.
 */
#include "staging/CodeTypeTree.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/ErrorTrapHook.h"
#include "framework/Globals.h"
#include "framework/ItemKey.h"
#include "framework/RecordReading.h"
#include "framework/basApplicationWidgets.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/adodb/Recordset.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>

namespace staging {

namespace {

constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;
// Node keys carry a prefix: "T" plus the type id for a type, "C" plus the row key for a row, "N"
// for the placeholder.
const QString kTypePrefix = QStringLiteral("T");
const QString kRowPrefix = QStringLiteral("C");
const QString kNothingPrefix = QStringLiteral("N");

bool IsKeyOf(const QTreeWidgetItem& node, const QString& prefix)
{
    return framework::ItemKey(node).startsWith(prefix);
}

}  // namespace

const QString CodeTypeTree::ExpandTag = QStringLiteral("Expand List");
const QString CodeTypeTree::CollapseTag = QStringLiteral("Collapse List");

CodeTypeTree::CodeTypeTree(Widgets widgets, QString listCaption, Rows rows, QString className)
    : m_widgets(widgets), m_listCaption(std::move(listCaption)), m_rows(std::move(rows)),
      m_className(std::move(className))
{
}

void CodeTypeTree::GetTreeViewData()
{
    m_types = gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging),
                                              QStringLiteral("types"), QStringLiteral("typeid,cdesc"), true, true,
                                              QStringLiteral("cdesc"));
}

bool CodeTypeTree::HasTypes() const
{
    return framework::HasRows(m_types.get());
}

void CodeTypeTree::Filter(const QString& typeId) const
{
    adodb::Recordset* const rows = m_rows.set();
    if (!rows)
        return;
    rows->SetFilter(QString());
    rows->SetFilter(adodb::FilterCriteria::Equals(m_rows.typeField, typeId));
}

void CodeTypeTree::ShowTreeViewData()
{
    QTreeWidget& tree = m_widgets.tree;
    // Drawn once, at the end; shown again when a step fails too.
    tree.setVisible(false);
    framework::runTrapped(QStringLiteral("ShowTreeViewData"), m_className, false, [&] {
        tree.clear();
        // Without types a single "N" placeholder stands in, and SetListViewFilter finds no type
        // node for it.
        if (!HasTypes()) {
            auto* nothing = new QTreeWidgetItem(&tree, {QStringLiteral("<No Code Types Found>")});
            framework::SetItemKey(*nothing, kNothingPrefix, QString());
            SetListViewFilter(nothing);
            return true;
        }
        const bool details = m_widgets.details.isChecked();
        QTreeWidgetItem* chosen = nullptr;
        for (m_types->MoveFirst(); !m_types->IsEOF(); m_types->MoveNext()) {
            const QString typeId = framework::EditorFieldText(*m_types, QStringLiteral("typeid"));
            // The row set is filtered before each type's node is made, so only that type's rows
            // hang under it; afterwards it stays on the last type until refiltered.
            Filter(typeId);
            auto* node = new QTreeWidgetItem(&tree, {framework::EditorFieldText(*m_types, QStringLiteral("cdesc"))});
            framework::SetItemKey(*node, kTypePrefix, typeId);
            // The type chosen before the rebuild is chosen again, by its first node.
            if (typeId == m_currentType && !chosen) {
                chosen = node;
                tree.setCurrentItem(node);
                framework::basApplication::SetTreeViewNode(node);
            }
            adodb::Recordset* const rows = m_rows.set();
            if (details && framework::HasRows(rows))
                for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                    auto* child = new QTreeWidgetItem(node, {framework::EditorFieldText(*rows, m_rows.textField)});
                    framework::SetItemKey(*child, kRowPrefix, framework::EditorFieldText(*rows, m_rows.keyField));
                }
        }
        // When the earlier type is gone or none was chosen, the first type is taken; types exist
        // here, so there is one.
        if (!chosen) {
            chosen = tree.topLevelItem(0);
            tree.setCurrentItem(chosen);
        }
        // Cleared so SetListViewFilter sees a change and refills the list even when the same type
        // was kept.
        m_currentType.clear();
        SetListViewFilter(chosen);
        // The tag reads Collapse List while the tree is expanded, so a rebuild keeps the user's
        // last choice.
        framework::basApplication::ExpandCollapseTree(tree, m_widgets.expand.property("tag").toString() == CollapseTag);
        tree.scrollToItem(chosen);
        return true;
    });
    tree.setVisible(true);
}

QTreeWidgetItem* CodeTypeTree::TypeNode(QTreeWidgetItem* node) const
{
    // A type node answers for itself and a row node for its type parent; the placeholder yields
    // nullptr.
    if (!node)
        return nullptr;
    if (IsKeyOf(*node, kTypePrefix))
        return node;
    QTreeWidgetItem* const parent = node->parent();
    return parent && IsKeyOf(*parent, kTypePrefix) ? parent : nullptr;
}

void CodeTypeTree::SetListViewFilter(QTreeWidgetItem* node)
{
    framework::runTrapped(QStringLiteral("SetListViewFilter"), m_className, false, [&] {
        QTreeWidgetItem* const typeNode = TypeNode(node);
        // Choosing the placeholder, or the already chosen type or its rows, changes nothing.
        if (!typeNode)
            return false;
        const QString typeId = framework::ItemRecordKey(*typeNode);
        if (typeId == m_currentType)
            return false;
        m_currentType = typeId;
        m_widgets.listFrame.setTitle(m_listCaption + QStringLiteral(" for ") + typeNode->text(0).trimmed());
        Filter(typeId);
        m_rows.showList();
        return true;
    });
}

void CodeTypeTree::ExpandCollapse()
{
    framework::runTrapped(QStringLiteral("ExpandCollapse"), m_className, false, [&] {
        QAbstractButton& button = m_widgets.expand;
        // The tag names the next action: at Expand List the tree expands, the tag becomes Collapse
        // List and the text "-"; the next click reverses both.
        const bool expand = button.property("tag").toString() == ExpandTag;
        const QString tag = expand ? CollapseTag : ExpandTag;
        button.setText(expand ? QStringLiteral("-") : QStringLiteral("+"));
        button.setToolTip(tag);
        button.setProperty("tag", tag);
        framework::basApplication::ExpandCollapseTree(m_widgets.tree, expand);
        return true;
    });
}

void CodeTypeTree::FocusIn() const
{
    // At least the first column is painted plainly, black on white.
    if (QTreeWidgetItem* const node = m_widgets.tree.currentItem()) {
        for (int column = 0; column < std::max(1, node->columnCount()); ++column) {
            node->setBackground(column, Qt::white);
            node->setForeground(column, Qt::black);
        }
    }
}

void CodeTypeTree::FocusOut() const
{
    // A row node's selection passes to its type node; without a type node nothing happens.
    QTreeWidgetItem* const node = TypeNode(m_widgets.tree.currentItem());
    if (!node)
        return;
    if (node != m_widgets.tree.currentItem())
        m_widgets.tree.setCurrentItem(node);
    framework::basApplication::SetTreeViewNode(node);
}

}  // namespace staging
