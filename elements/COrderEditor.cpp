/*
 * Runs an order editor on the tree-beside-list controller, with the profile and parent definitions
 * taken from the kind. ReadRows reads the kind's rows once into m_rows, ShowParentRows filters
 * them to one parent, and CReorderHelper draws and moves them. Edit selects the parent's rows
 * again into grsEditRecord and hands them to the helper with moving allowed. Save writes that set
 * and Cancel drops it. m_reordering is set only through SetMenuState and tells CanLeaveParent
 * whether moves may be pending. FormLoad binds the helper to the form's list and buttons; without
 * that the helper draws nothing.
 */
#include "elements/COrderEditor.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/editors/EditorForm.h"
#include "framework/editors/basMenu.h"
#include "framework/values/Globals.h"
#include "framework/values/basApplication.h"
#include "framework/editors/clsAllForms.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"

#include "ui_frmOrderEditor.h"

#include <QSignalBlocker>

namespace elements {

namespace {

// Every read and write of this editor goes to the link database.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
const QString kListCaption = QStringLiteral("Element List");

// The profile gives the base controller the class name for error reports, the table and key column
// of the rows, and their location.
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
    : TreeListController(OrderProfile(kind), kind.parents,
                         {ui.tvwList, ui.chkDetails, ui.cmdExpColl, ui.fraFrame_1, {ui.fraFrame_0, ui.fraFrame_1}}),
      m_ui(ui), m_kind(std::move(kind))
{
    // The helper is told the kind's own column names, so one helper class serves every kind of
    // order editor.
    m_helper.SetOrderFieldName(m_kind.orderColumn);
    m_helper.SetPKFieldName(m_kind.keyColumn);
    m_helper.SetDescFieldName(m_kind.descColumn);
}

COrderEditor::~COrderEditor() = default;

void COrderEditor::FormLoad()
{
    // With no form the helper keeps no list, and ShowListItems then returns without drawing.
    if (Form())
        m_helper.SetFormObject(*Form());
    EditorController::FormLoad();
}

void COrderEditor::ReadRows()
{
    // Holds every row of the table ordered by the order column; ShowParentRows narrows it to one
    // parent by filter.
    m_rows = gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), m_kind.rowTable,
                                             m_kind.rowFields, true, true, m_kind.orderColumn);
}

void COrderEditor::ShowRows(const adodb::RecordsetPtr& rows)
{
    // Passing false keeps the helper in browsing, where the list stays enabled and both move
    // buttons are disabled.
    RunStep(QStringLiteral("ShowListViewData"), [&] { m_helper.ReorderRecords(rows, false); });
    SetMenuState(basMenu::MenuMode::BrowseMode);
}

void COrderEditor::SetListCaption(const QString& caption)
{
    // Stored as well, so the caption stays when the form changes state.
    framework::clsAllForms::SetFrameCaption({}, caption, {});
    m_ui.fraFrame_1->setTitle(caption);
}

void COrderEditor::ShowParentRows(const QTreeWidgetItem& parentNode)
{
    // Kept so that the captions set after an edit, save or cancel can name the parent again.
    m_currentParentText = parentNode.text(0).trimmed();
    SetListCaption(kListCaption + QStringLiteral(" for ") + m_currentParentText);
    // When m_rows is null, ShowRows still runs, and the helper lists nothing.
    if (m_rows) {
        m_rows->SetFilter(QString());
        m_rows->SetFilter(adodb::FilterCriteria::Equals(m_kind.parents.rowParentField, CurrentParent()));
    }
    ShowRows(m_rows);
}

// Outside reordering, leaving is always allowed. With pending moves, Cancel keeps the user here,
// Yes saves and No drops the batch. A save that fails leaves gblnBrowseMode false, so the user
// stays on this parent.
bool COrderEditor::CanLeaveParent()
{
    if (!m_reordering)
        return true;
    if (grsEditRecord && grsEditRecord->PendingCount() > 0) {
        const ui::MsgBoxResult answer = AskToSave(ui::MsgBox::YesNoCancel);
        if (answer == ui::MsgBoxResult::Cancel)
            return false;
        if (answer == ui::MsgBoxResult::Yes) {
            SaveRecord(true);
            if (!gblnBrowseMode)
                return false;
            // The rows as stored now, for the list and the tree's rows.
            RunStep(QStringLiteral("GetViewData"), [&] { ReadRows(); });
            // The parent being left still carries row nodes from the old order; they are rebuilt
            // from the reread rows only while Details shows row nodes.
            if (QTreeWidgetItem* const left = Tree().ParentNode(CurrentParent());
                left && m_ui.chkDetails->isChecked()) {
                qDeleteAll(left->takeChildren());
                AddRowNodes(*left, CurrentParent());
            }
        } else {
            // Reordering with no pending moves skips the question and only returns to browsing.
            grsEditRecord->CancelBatch();
        }
    }
    SetListCaption(kListCaption + QStringLiteral(" for ") + m_currentParentText);
    SetMenuState(basMenu::MenuMode::BrowseMode);
    return true;
}

void COrderEditor::DetailsClicked()
{
    if (!CanLeaveParent()) {
        // The tick is put back with signals blocked, so the revert does not run DetailsClicked a
        // second time.
        const QSignalBlocker quiet(m_ui.chkDetails);
        m_ui.chkDetails->setChecked(!m_ui.chkDetails->isChecked());
        return;
    }
    ShowTreeViewData();
}

void COrderEditor::EditRecord()
{
    RunStep(QStringLiteral("EditRecord"), [&] {
        SetListCaption(QStringLiteral("Reordering ") + kListCaption + QStringLiteral(" for ") + m_currentParentText);
        // A fresh set of this parent's rows, matched with "=" on the parent column and ordered by
        // the order column. The helper swaps order values in this set, and Save writes it.
        grsEditRecord = gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink),
                                                     m_kind.rowTable, m_kind.rowFields, m_kind.parents.rowParentField,
                                                     CurrentParent(), QStringLiteral("="), adodb::DataTypeEnum::Char,
                                                     false, true, m_kind.orderColumn);
        // The helper gets true, so moves are enabled once the parent has at least two rows.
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
        // After SaveRecord, CanLeaveParent reads gblnBrowseMode to tell whether the write
        // succeeded.
        gblnBrowseMode = saved;
        // When the form is being left, the list and tree are not redrawn.
        if (saved && !blnLeavingForm)
            RefreshAfterChange(true);
    });
}

void COrderEditor::CancelChanges()
{
    RunStep(QStringLiteral("CancelChanges"), [&] {
        const QTreeWidget* const list = List();
        // The moves went only to grsEditRecord, so m_rows still holds the stored order and is
        // shown again without a reread.
        if (AllForms().CancelChanges(grsEditRecord.get(), list && list->topLevelItemCount() > 0))
            RefreshAfterChange(false);
    });
}

void COrderEditor::RefreshAfterChange(bool blnReload)
{
    // Browsing again, whether the batch was written or dropped.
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

void COrderEditor::UnloadForm()
{
    // The rows are released before the base unload, together with the tree's parent list.
    m_rows.reset();
    ForgetParents();
    EditorController::UnloadForm();
}

void COrderEditor::SetMenuState(basMenu::MenuMode mode)
{
    // Edit is enabled only while browsing and only when the list has at least one row.
    const bool reordering = mode == basMenu::MenuMode::EditingMode;
    m_reordering = reordering;
    const QTreeWidget* const list = List();
    // Elements are never added or deleted here: Edit starts reordering them.
    basMenu::SetRecordCommands({.edit = !reordering && list && list->topLevelItemCount() > 0,
                                .save = reordering,
                                .cancel = reordering,
                                .browsing = !reordering,
                                .editing = reordering});
}

}  // namespace elements
