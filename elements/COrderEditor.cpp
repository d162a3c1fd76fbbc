#include "elements/COrderEditor.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "framework/EditorForm.h"
#include "framework/Globals.h"
#include "framework/ItemKey.h"
#include "framework/ParentTree.h"
#include "framework/RecordReading.h"
#include "framework/ScopedFilter.h"
#include "framework/basApplication.h"
#include "framework/basApplicationWidgets.h"
#include "framework/clsAllForms.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include "ui_frmOrderEditor.h"

#include <QSignalBlocker>

namespace elements {

namespace {

constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
const QString kListCaption = QStringLiteral("Element List");
const QString kCrLf = QStringLiteral("\r\n");

using framework::FieldText;

framework::EditorProfile OrderProfile(const OrderEditorKind& kind)
{
    framework::EditorProfile profile;
    profile.className = kind.className;
    profile.table = kind.rowTable;
    profile.keyField = kind.keyColumn;
    profile.location = kLink;
    // The list frame's caption until a parent is shown.
    profile.detailCaption = QStringLiteral("Ordered Element List ");
    return profile;
}

}  // namespace

COrderEditor::COrderEditor(Ui::frmOrderEditor& ui, OrderEditorKind kind)
    : EditorController(OrderProfile(kind)), m_ui(ui), m_kind(std::move(kind)), m_tree(*ui.tvwList, *ui.cmdExpColl)
{
    m_helper.SetOrderFieldName(m_kind.orderColumn);
    m_helper.SetPKFieldName(m_kind.keyColumn);
    m_helper.SetDescFieldName(m_kind.descColumn);
}

COrderEditor::~COrderEditor() = default;

void COrderEditor::FormLoad()
{
    if (Form())
        m_helper.SetFormObject(*Form());
    EditorController::FormLoad();
}

void COrderEditor::GetViewData()
{
    // The parents are read once per opening of the form; the rows again after every save.
    if (!m_parents)
        RunStep(QStringLiteral("GetTreeViewData"), [&] { GetTreeViewData(); });
    ReadRows();
}

void COrderEditor::ReadRows()
{
    m_rows = gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), m_kind.rowTable,
                                             m_kind.rowFields, true, true, m_kind.orderColumn);
}

void COrderEditor::GetTreeViewData()
{
    const QString dl = mdlMainFunc::GetDL(kLink);
    const QString ic = mdlMainFunc::GetIC(kLink);
    if (m_kind.direction.isEmpty()) {
        m_parents = gobjDataAccess->AllTableRecords(dl, ic, m_kind.parentTable, m_kind.parentFields, true, true,
                                                    m_kind.parentOrderBy);
    } else {
        const QString where =
            gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("dl_direct"), m_kind.direction,
                                                adodb::DataTypeEnum::Char, QStringLiteral("="), QStringLiteral("AND"));
        m_parents = gobjDataAccess->SelectRecordWhere(dl, ic, m_kind.parentTable, m_kind.parentFields, where, true,
                                                      true, m_kind.parentOrderBy);
    }
    m_hasParents = m_parents && !framework::HasNoRows(*m_parents);
}

void COrderEditor::ShowViewData()
{
    ShowTreeViewData();
    EnableDisableForm();
}

void COrderEditor::EnableDisableForm()
{
    if (m_hasParents)
        return;
    RunStep(QStringLiteral("EnableDisableForm"), [&] {
        m_ui.fraFrame_0->setEnabled(false);
        m_ui.fraFrame_1->setEnabled(false);
    });
}

void COrderEditor::ShowRows(const adodb::RecordsetPtr& rows)
{
    RunStep(QStringLiteral("ShowListViewData"), [&] { m_helper.ReorderRecords(rows, false); });
    SetMenuState(basMenu::MenuMode::BrowseMode);
}

void COrderEditor::ShowTreeViewData()
{
    RunStep(QStringLiteral("ShowTreeViewData"), [&] {
        m_tree.Rebuild(
            m_hasParents, m_kind.nothingFound, [&] { AddParentNodes(); },
            [&](QTreeWidgetItem* chosen) {
                // Always refill the list, even for the parent it showed before.
                m_currentParentId.clear();
                SetListViewFilter(chosen);
            });
    });
}

QString COrderEditor::ParentNodeText(adodb::Recordset& parents) const
{
    const QString text = FieldText(parents, m_kind.parentText);
    return m_kind.orderInParentText ? framework::ParentTree::NodeText(text, FieldText(parents, m_kind.parentOrderBy))
                                    : text;
}

void COrderEditor::AddParentNodes()
{
    adodb::Recordset& parents = *m_parents;
    for (parents.MoveFirst(); !parents.IsEOF(); parents.MoveNext()) {
        const QString id = FieldText(parents, m_kind.parentKey);
        QTreeWidgetItem* const node = m_tree.AddParent(ParentNodeText(parents), id, m_currentParentId);
        if (m_ui.chkDetails->isChecked())
            AddRowNodes(*node, id);
    }
}

void COrderEditor::AddRowNodes(QTreeWidgetItem& parentNode, const QString& parentId)
{
    if (!m_rows)
        return;
    // The rows' filter is the list's: it is set again for the chosen parent once the tree is built.
    const framework::ScopedFilter ofParent(*m_rows, adodb::FilterCriteria::Equals(m_kind.parentColumn, parentId));
    if (framework::HasNoRows(*m_rows))
        return;
    for (m_rows->MoveFirst(); !m_rows->IsEOF(); m_rows->MoveNext())
        framework::ParentTree::AddChild(parentNode, FieldText(*m_rows, m_kind.descColumn),
                                        FieldText(*m_rows, m_kind.keyColumn));
}

void COrderEditor::SetListCaption(const QString& caption)
{
    // Stored as well, so the caption stays when the form changes state.
    framework::clsAllForms::SetFrameCaption({}, caption, {});
    m_ui.fraFrame_1->setTitle(caption);
}

void COrderEditor::SetListViewFilter(QTreeWidgetItem* xNode)
{
    if (!xNode)
        return;
    RunStep(QStringLiteral("SetListViewFilter"), [&] {
        if (!m_hasParents) {
            // No parent of this kind: none of the rows belongs to one, so none is listed.
            ShowRows(nullptr);
            return;
        }
        QTreeWidgetItem* const parentNode = framework::ParentTree::ParentOf(*xNode);
        if (!parentNode)
            return;
        const QString id = framework::ItemRecordKey(*parentNode);
        if (id == m_currentParentId)
            return;
        if (!ConfirmLeavingReorder()) {
            ReselectCurrentParent();
            return;
        }
        m_currentParentId = id;
        m_currentParentText = parentNode->text(0).trimmed();
        SetListCaption(kListCaption + QStringLiteral(" for ") + m_currentParentText);
        if (m_rows) {
            m_rows->SetFilter(QString());
            m_rows->SetFilter(adodb::FilterCriteria::Equals(m_kind.parentColumn, id));
        }
        ShowRows(m_rows);
    });
}

bool COrderEditor::ConfirmLeavingReorder()
{
    if (!m_reordering)
        return true;
    if (grsEditRecord && grsEditRecord->PendingCount() > 0) {
        const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
            QStringLiteral("You did not save all data on the form.") + kCrLf
                + QStringLiteral("Do you want to save data?"),
            ui::MsgBox::YesNoCancel | ui::MsgBox::Exclamation | ui::MsgBox::DefaultButton1,
            QStringLiteral("Save Data"));
        if (answer == ui::MsgBoxResult::Cancel)
            return false;
        if (answer == ui::MsgBoxResult::Yes) {
            SaveRecord(true);
            if (!gblnBrowseMode)
                return false;
            // The rows as stored now, for the list and the tree's rows.
            RunStep(QStringLiteral("GetViewData"), [&] { ReadRows(); });
            if (QTreeWidgetItem* const left = ParentNode(m_currentParentId); left && m_ui.chkDetails->isChecked()) {
                qDeleteAll(left->takeChildren());
                AddRowNodes(*left, m_currentParentId);
            }
        } else {
            grsEditRecord->CancelBatch();
        }
    }
    SetListCaption(kListCaption + QStringLiteral(" for ") + m_currentParentText);
    SetMenuState(basMenu::MenuMode::BrowseMode);
    return true;
}

QTreeWidgetItem* COrderEditor::ParentNode(const QString& id) const
{
    QTreeWidget& tree = *m_ui.tvwList;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (framework::ItemRecordKey(*tree.topLevelItem(i)) == id)
            return tree.topLevelItem(i);
    return nullptr;
}

void COrderEditor::ReselectCurrentParent()
{
    QTreeWidget& tree = *m_ui.tvwList;
    QTreeWidgetItem* const node = ParentNode(m_currentParentId);
    if (!node)
        return;
    // The node clicked is shown plainly again, the current parent's node chosen.
    m_tree.FocusChanged(true);
    {
        const QSignalBlocker quiet(tree);
        tree.setCurrentItem(node);
    }
    m_tree.FocusChanged(tree.hasFocus());
}

void COrderEditor::DetailsClicked()
{
    if (!ConfirmLeavingReorder()) {
        const QSignalBlocker quiet(m_ui.chkDetails);
        m_ui.chkDetails->setChecked(!m_ui.chkDetails->isChecked());
        return;
    }
    ShowTreeViewData();
}

void COrderEditor::ExpandCollapse()
{
    RunStep(QStringLiteral("ExpandCollapse"), [&] { m_tree.ExpandCollapse(); });
}

void COrderEditor::TreeFocusChanged(bool hasFocus)
{
    m_tree.FocusChanged(hasFocus);
}

void COrderEditor::EditRecord()
{
    RunStep(QStringLiteral("EditRecord"), [&] {
        SetListCaption(QStringLiteral("Reordering ") + kListCaption + QStringLiteral(" for ") + m_currentParentText);
        grsEditRecord =
            gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), m_kind.rowTable,
                                         m_kind.rowFields, m_kind.parentColumn, m_currentParentId, QStringLiteral("="),
                                         adodb::DataTypeEnum::Char, false, true, m_kind.orderColumn);
        gblnBrowseMode = false;
        m_helper.ReorderRecords(grsEditRecord, true);
        SetMenuState(basMenu::MenuMode::EditingMode);
    });
}

void COrderEditor::SaveRecord(bool blnLeavingForm)
{
    RunStep(QStringLiteral("SaveRecord"), [&] {
        // Until the order is written the editor may not be left: a write that fails keeps the
        // moves, still reordering, to save again or cancel.
        gblnBrowseMode = false;
        const bool saved = WriteRecord(grsEditRecord);
        gblnBrowseMode = saved;
        if (saved && !blnLeavingForm)
            RefreshAfterChange(true);
    });
}

void COrderEditor::CancelChanges()
{
    RunStep(QStringLiteral("CancelChanges"), [&] {
        const QTreeWidget* const list = List();
        if (AllForms().CancelChanges(grsEditRecord.get(), list && list->topLevelItemCount() > 0))
            RefreshAfterChange(false);
    });
}

void COrderEditor::RefreshAfterChange(bool blnReload)
{
    gblnBrowseMode = true;
    SetListCaption(kListCaption + QStringLiteral(" for ") + m_currentParentText);
    SetMenuState(basMenu::MenuMode::BrowseMode);
    if (blnReload)
        RunStep(QStringLiteral("GetViewData"), [&] { ReadRows(); });
    else
        ShowRows(m_rows);
    ShowTreeViewData();
    if (QTreeWidget* const list = List())
        list->setFocus();
}

bool COrderEditor::CanLeave()
{
    gblnBrowseMode = true;
    if (m_reordering) {
        const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
            QStringLiteral("You did not save all data on the form.") + kCrLf
                + QStringLiteral("Do you want to save data?"),
            ui::MsgBox::YesNo | ui::MsgBox::Exclamation | ui::MsgBox::DefaultButton1, QStringLiteral("Save Data"));
        if (answer == ui::MsgBoxResult::Yes)
            SaveRecord(true);
    }
    return gblnBrowseMode;
}

void COrderEditor::UnloadForm()
{
    m_rows.reset();
    m_parents.reset();
    EditorController::UnloadForm();
}

void COrderEditor::SetMenuState(basMenu::MenuMode mode)
{
    const bool reordering = mode == basMenu::MenuMode::EditingMode;
    m_reordering = reordering;
    const QTreeWidget* const list = List();
    gblnMenuNew = false;
    gblnMenuEdit = !reordering && list && list->topLevelItemCount() > 0;
    gblnMenuSave = reordering;
    gblnMenuCancel = reordering;
    gblnMenuDelete = false;
    gblnRecordSelected = false;
    gblnEditMode = reordering;
    gblnBrowseMode = !reordering;
    basMenu::ApplyMenuState();
}

}  // namespace elements
