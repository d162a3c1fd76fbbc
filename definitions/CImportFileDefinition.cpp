/*
 * Edits the import rules of one import file: its record actions row (dltable), its import setup
 * row with the order-by text (dlimport) and its record-selection criteria (imprecsel), with the
 * file's element rows (dlelement) feeding the order-by and selection field combos. EditRecord
 * loads the file's rows, or adds the missing dltable and dlimport rows in memory with new keys,
 * and the dlimport rows are found by the dltable row's dt_recid. The elements must be read before
 * the form is filled, because each criterion's field name and description are looked up in them.
 * Adding, editing and deleting criteria change only the criteria recordset in memory. SaveRecord
 * checks the two action combos, copies the form into the dltable and dlimport rows, then
 * batch-writes all three recordsets in one transaction.
 */
#include "definitions/CImportFileDefinition.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/ScopedConnection.h"
#include "definitions/FileDefinitionSteps.h"
#include "framework/editors/EditorForm.h"
#include "framework/editors/basMenu.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/values/RecordReading.h"
#include "framework/values/ScopedFilter.h"
#include "framework/editors/basApplicationWidgets.h"
#include "framework/editors/clsAllForms.h"
#include "framework/combos/clsUITools.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/ui/UiService.h"

#include "ui_frmImportFileDefinition.h"

#include <array>

namespace definitions {

using namespace filedef;

namespace {

const QString kClassName = QStringLiteral("CImportFileDefinition");
const QString kDetailCaption = QStringLiteral("Selected Import File Table");
const QString kNotSet = QStringLiteral("Not Set");
const QString kCrLf = QStringLiteral("\r\n");
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
constexpr auto kChar = adodb::DataTypeEnum::Char;
// The order-by text is cut to this many characters when a field is appended to it.
constexpr int kOrderByLimit = 200;
// The background of the box that shows the criterion in the inputs below the list.
const QColor kChosenCriterionBack(221, 237, 189);

using framework::HasOpenRows;

// The updatable rows of a table whose key column holds the value.
std::shared_ptr<adodb::Recordset> SelectForUpdate(const QString& table, const QString& keyField, const QString& key)
{
    return gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), table, QStringLiteral("*"), keyField, key,
                                        QStringLiteral("="), kChar, false);
}

int ComboIndex(const QComboBox& box)
{
    // AllOk treats 0 as "nothing chosen", and PutFormInRs uses this value as the position in the
    // action code lists.
    return gobjUITools->ListIdx(box.currentIndex());
}

// The action code of a stored value among the codes of a combo (trimmed, any case); 0 when
// it is not one of them.
int ActionIndex(const QStringList& codes, const QString& stored)
{
    // Example: a stored " s " becomes "S", which is at position 2 of the add codes {"", "A", "S"},
    // so the add combo shows its third line.
    const int index = gobjUITools->FindInArray(codes, stored.trimmed().toUpper());
    return index < 0 ? 0 : index;
}

}  // namespace

// The base controller is built from the rules profile before the form reference is kept.
CImportFileDefinition::CImportFileDefinition(Ui::frmImportFileDefinition& ui)
    : EditorController(RulesProfile()), m_ui(ui)
{
}

CImportFileDefinition::~CImportFileDefinition() = default;

framework::EditorProfile CImportFileDefinition::RulesProfile()
{
    framework::EditorProfile profile;
    profile.className = kClassName;
    profile.table = QStringLiteral("dltable");
    profile.keyField = QStringLiteral("dl_fileid");
    profile.location = kLink;
    profile.detailCaption = kDetailCaption;
    profile.listFields = {QStringLiteral("dl_desc"), QStringLiteral("dl_order")};
    profile.listOrderBy = QStringLiteral("dl_order");
    // The selection field combo is named as the first input of the editor.
    profile.firstInput = QStringLiteral("cboSelectImport");
    return profile;
}

// --- loading and the file list ---

void CImportFileDefinition::GetLookUpData()
{
    // Read once per view load; if it is missing, SetComboHandlers leaves the operator combo
    // unfilled.
    m_codesRs = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), framework::CComboArrayHandler::CodeListSql(), true);
}

void CImportFileDefinition::SetComboHandlers()
{
    // Both field combos read the same dlelement columns, so the id they return for a chosen field
    // is the element's de_recid.
    for (auto* handler : {&m_orderByCombo, &m_selectionCombo}) {
        handler->SetMyComboIdField(QStringLiteral("de_recid"));
        handler->SetMyComboNameField(QStringLiteral("de_field"));
        handler->SetMyComboDescriptionField(QStringLiteral("de_desc"));
    }
    m_orderByCombo.SetMyComboBox(m_ui.cboOrderByImport);
    m_selectionCombo.SetMyComboBox(m_ui.cboSelectImport);
    m_operatorCombo.SetMyComboBox(m_ui.cboOperatorImport);
    // The operator combo holds only the VALOPERATOR codes of the code list.
    m_operatorCombo.SetMyCodeTypeName(QStringLiteral("VALOPERATOR"));
    if (m_codesRs)
        m_operatorCombo.PutMyCodesIn(*m_codesRs);
    SetFindAddUpdateCombos();
    m_ui.txtSelectedImport->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; }").arg(kChosenCriterionBack.name()));
}

void CImportFileDefinition::SetFindAddUpdateCombos()
{
    m_ui.cboAddRecords->clear();
    m_ui.cboAddRecords->addItems({QString(), QStringLiteral("Add NEW Records"), QStringLiteral("Skip NEW Records")});
    m_ui.cboUpdateRecords->clear();
    m_ui.cboUpdateRecords->addItems(
        {QString(), QStringLiteral("Update MATCHING Records"), QStringLiteral("Skip MATCHING Records")});
}

void CImportFileDefinition::GetViewData()
{
    // Only the key columns of every dltable row are read, so IsTableSet can answer each list row
    // from memory without another query.
    SetListSet(FilesOfDirection(kImportDirectionCodeId));
    m_rulesKeysRs = gobjDataAccess->AllTableRecords(LinkDL(), LinkIC(), QStringLiteral("dltable"),
                                                    QStringLiteral("dt_recid,dt_fileid"), true);
}

QStringList CImportFileDefinition::ListRowTexts(adodb::Recordset& rs) const
{
    const QString order = EditorFieldText(rs, QStringLiteral("dl_order"));
    const QString fileId = EditorFieldText(rs, QStringLiteral("dl_fileid"));
    // An order of 0 is shown blank. The third column tells whether the file already has a rules
    // row.
    return {EditorFieldText(rs, QStringLiteral("dl_desc")), order == QLatin1String("0") ? QString() : order,
            IsTableSet(fileId) ? QStringLiteral("Yes") : QStringLiteral("No")};
}

bool CImportFileDefinition::IsTableSet(const QString& fileId) const
{
    // There is no rules row when the key set is missing or empty. The filter is taken off again
    // when the ScopedFilter goes out of scope.
    if (!HasOpenRows(m_rulesKeysRs.get()))
        return false;
    const framework::ScopedFilter filter(*m_rulesKeysRs, adodb::FilterCriteria::Equals(QStringLiteral("dt_fileid"), fileId));
    return !framework::HasNoRows(*m_rulesKeysRs);
}

void CImportFileDefinition::SetMenuState(basMenu::MenuMode mode)
{
    // Files are never added or deleted here; editing opens the rules of a listed file.
    const QTreeWidget* const list = List();
    const bool editing = mode == basMenu::MenuMode::EditingMode;
    // Edit and browse need a non-empty list and are off while editing; save and cancel are on only
    // while editing.
    const bool editable = !editing && list && list->topLevelItemCount() > 0;
    basMenu::SetRecordCommands({.edit = editable,
                                .save = editing,
                                .cancel = editing,
                                .browsing = editable,
                                .editing = editing,
                                .recordSelected = std::nullopt});
}

// --- opening the rules of a file ---

void CImportFileDefinition::EditRecord()
{
    framework::runReported(QStringLiteral("EditRecord"), kClassName, [&] {
        QTreeWidget* const list = List();
        QTreeWidgetItem* const item = list ? list->currentItem() : nullptr;
        // With no current list item or no form, opening does nothing.
        if (!item || !Form())
            return;
        m_newRules = false;
        framework::clsAllForms::SetFrameCaption({}, kDetailCaption + QStringLiteral(" - ") + item->text(0).trimmed(), {});
        m_selectedFileId = framework::ItemRecordKey(*item);

        // The file's existing rules row, if there is one, is read ready for update.
        grsEditRecord = SelectForUpdate(QStringLiteral("dltable"), QStringLiteral("dt_fileid"), m_selectedFileId);
        if (!HasOpenRows(grsEditRecord.get())) {
            // Made in memory; only Save writes it.
            m_newRules = true;
            // With no rules row, a new one gets a fresh dt_recid. m_newRules marks it, so defaults
            // are applied and a failed save reports "adding".
            grsEditRecord->AddNew();
            SetField(*grsEditRecord, "dt_recid", NewUniqueKey());
            SetField(*grsEditRecord, "dt_fileid", m_selectedFileId);
        }
        // dt_recid is the key the import setup row is found by (its dltableid), so it must be
        // known before GetTableSetup.
        m_rulesKey = EditorFieldText(*grsEditRecord, QStringLiteral("dt_recid"));
        gblnBrowseMode = false;
        // The form stays not ready while the combos are refilled. It is made ready again before
        // PutRsInForm, since showing a criterion returns early on a form that is not ready.
        SetFormReady(false);
        GetTableElements(m_selectedFileId);
        GetTableSetup();
        framework::clsAllForms::SetFormControls(*Form(), true, false, glngEditBackColor, glngViewBackColor, true);
        for (QWidget* const button : std::initializer_list<QWidget*>{m_ui.cmdAddSelectImport, m_ui.cmdAddOrderByImport,
                                                                     m_ui.lvwSelectImport})
            button->setEnabled(true);
        SetFormReady(true);
        PutRsInForm(*grsEditRecord);
        // Defaults come after PutRsInForm so that they win for new rules: both field combos go to
        // their first line, and the action combos go to "Add NEW Records" and "Update MATCHING
        // Records".
        if (m_newRules)
            SetDefaultValues();
        SetMenuState(basMenu::MenuMode::EditingMode);
        SetEditedListIndex(framework::clsAllForms::SetListSelection(true, *item));
        if (m_ui.cboSelectImport->isEnabled()) {
            m_ui.SSTab1->setCurrentIndex(0);
            m_ui.cboSelectImport->setFocus();
            SetControlValues();
        }
    });
}

void CImportFileDefinition::GetTableElements(const QString& fileId)
{
    // Only the elements of this file are read, in de_order, so the combos list the fields in that
    // order.
    m_elementsRs = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dlelement"),
                                                QStringLiteral("de_order,de_recid,de_desc,de_field"),
                                                QStringLiteral("de_fileid"), fileId, QStringLiteral("="), kChar, true,
                                                true, QStringLiteral("de_order"));
    FillFieldCombo(m_orderByCombo, *m_ui.cboOrderByImport, QStringLiteral("<Select Order By Field>"));
    FillFieldCombo(m_selectionCombo, *m_ui.cboSelectImport, QStringLiteral("<Select Selection Field>"));
}

void CImportFileDefinition::FillFieldCombo(framework::CCustomComboArrayHandler& handler, QComboBox& box,
                                           const QString& firstLine)
{
    handler.ClearComboBox();
    if (HasOpenRows(m_elementsRs.get())) {
        handler.PutMyCodesIn(*m_elementsRs, false, firstLine);
        return;
    }
    // A file without elements offers no field: the one line stands for none, as the first does.
    box.addItem(QStringLiteral("No Records"));
    box.setCurrentIndex(0);
}

void CImportFileDefinition::GetTableSetup()
{
    // When no setup row exists, one is added in memory with a new dlimportid. The criteria are
    // then read by that key, so new setups start without criteria.
    m_importSetupRs = SelectForUpdate(QStringLiteral("dlimport"), QStringLiteral("dltableid"), m_rulesKey);
    if (!HasOpenRows(m_importSetupRs.get())) {
        m_importSetupRs->AddNew();
        SetField(*m_importSetupRs, "dlimportid", NewUniqueKey());
        SetField(*m_importSetupRs, "dltableid", m_rulesKey);
    }
    m_importSetupKey = EditorFieldText(*m_importSetupRs, QStringLiteral("dlimportid"));
    m_criteriaRs = SelectForUpdate(QStringLiteral("imprecsel"), QStringLiteral("dlimportid"), m_importSetupKey);
}

void CImportFileDefinition::SetDefaultValues()
{
    // Index 0 of each field combo is its first line, which stands for no field.
    m_ui.cboOrderByImport->setCurrentIndex(0);
    m_ui.cboSelectImport->setCurrentIndex(0);
    m_ui.cboAddRecords->setCurrentIndex(1);
    m_ui.cboUpdateRecords->setCurrentIndex(1);
}

// --- the form and the rows ---

void CImportFileDefinition::PutRsInForm(adodb::Recordset& rs)
{
    // The setup row goes first (order-by text and criteria list), then the three action settings
    // of the rules row.
    if (m_importSetupRs)
        PutRsDLImportInForm(*m_importSetupRs);
    // Only a stored "D" ticks the box; any other value leaves it clear.
    m_ui.chkDeleteAll->setChecked(EditorFieldText(rs, QStringLiteral("delaction")) == QLatin1String("D"));
    m_ui.cboAddRecords->setCurrentIndex(ActionIndex(m_addActionCodes, EditorFieldText(rs, QStringLiteral("addaction"))));
    m_ui.cboUpdateRecords->setCurrentIndex(
        ActionIndex(m_updateActionCodes, EditorFieldText(rs, QStringLiteral("updaction"))));
}

void CImportFileDefinition::PutRsDLImportInForm(adodb::Recordset& rs)
{
    m_ui.txtOrderByImport->setText(EditorFieldText(rs, QStringLiteral("orderby")));
    // Both field combos go back to their first line, or to none when they are empty.
    m_ui.cboOrderByImport->setCurrentIndex(m_ui.cboOrderByImport->count() > 0 ? 0 : -1);
    m_ui.cboSelectImport->setCurrentIndex(m_ui.cboSelectImport->count() > 0 ? 0 : -1);
    ShowRecordSelectionDataImport();
}

void CImportFileDefinition::PutFormInRs(adodb::Recordset& rs)
{
    // The delete action is stored as "D" or "S", and the find action is always "C".
    SetField(rs, "delaction", m_ui.chkDeleteAll->isChecked() ? QStringLiteral("D") : QStringLiteral("S"));
    SetField(rs, "findaction", QStringLiteral("C"));
    // QStringList::value gives an empty string for a position outside the list.
    SetField(rs, "addaction", m_addActionCodes.value(ComboIndex(*m_ui.cboAddRecords)));
    SetField(rs, "updaction", m_updateActionCodes.value(ComboIndex(*m_ui.cboUpdateRecords)));
    if (m_importSetupRs)
        PutFormInRsDLImport(*m_importSetupRs);
}

void CImportFileDefinition::PutFormInRsDLImport(adodb::Recordset& rs)
{
    // The unique-id field of the setup row is emptied on every save.
    SetField(rs, "uidfield", QString());
    SetField(rs, "orderby", m_ui.txtOrderByImport->text());
}

bool CImportFileDefinition::AllOk()
{
    return framework::runTrapped(QStringLiteral("AllOk"), kClassName, false, [&] {
        // The add choice is checked before the update choice. The first one missing is reported
        // and gets the focus, and the second one is then not checked.
        if (ComboIndex(*m_ui.cboAddRecords) == 0) {
            ShowInvalid(QStringLiteral("Please select criteria for adding new records in Morvik Vosk."),
                        QStringLiteral("Missing Data"), m_ui.cboAddRecords);
            return false;
        }
        if (ComboIndex(*m_ui.cboUpdateRecords) == 0) {
            ShowInvalid(QStringLiteral("Please select criteria for updating existing records in Morvik Vosk."),
                        QStringLiteral("Missing Data"), m_ui.cboUpdateRecords);
            return false;
        }
        return true;
    });
}

// --- saving ---

void CImportFileDefinition::SaveRecord(bool blnLeavingForm)
{
    framework::runReported(QStringLiteral("SaveRecord"), kClassName, [&] {
        // A failed check leaves browse mode off, so the editor stays in editing mode with the
        // user's input.
        gblnBrowseMode = AllOk();
        if (!gblnBrowseMode)
            return;
        // The criteria need no copying here: their operators and values were already put into
        // m_criteriaRs as they were edited.
        if (grsEditRecord)
            PutFormInRs(*grsEditRecord);
        WriteRules();
        // Written or not, the stored rules are what the next opening reads.
        if (!blnLeavingForm)
            RefreshAfterChange();
    });
}

bool CImportFileDefinition::WriteRules()
{
    // The record actions, the import setup and the criteria land together or not at all: the
    // three batch writes join one transaction on one connection.
    const std::array<std::pair<std::shared_ptr<adodb::Recordset>, QString>, 3> writes{{
        {grsEditRecord, m_newRules ? QStringLiteral("Error adding new record.") : QStringLiteral("Error saving record.")},
        {m_importSetupRs, QStringLiteral("Error saving import table setup.")},
        {m_criteriaRs, QStringLiteral("Error saving fields for import records selection.")},
    }};
    // The index of the write being tried, so that the message matches it. Example: a missing setup
    // recordset stops at 1 and gives "Error saving import table setup."
    std::size_t failing = 0;
    bool reported = false;
    const auto handle = [&](const com::ComError& error, const QString& procedure, const QString& className,
                            int attempt) {
        // An error the trap hook handled itself counts as reported, so only other failures get the
        // per-write message below. The handler gives false in every case.
        const bool again = framework::ErrorTrapHook::trap(error, procedure, className, attempt);
        reported = !again && error.number() != com::errors::Unspecified;
        return false;
    };
    const bool written = framework::runTrappedWith(handle, QStringLiteral("SaveRecord"), kClassName, false, false, [&] {
        // All three recordsets are given this one connection, so their batch writes share the
        // transaction's session.
        dwexado::ScopedConnection cn(*gobjDataAccess, LinkDL(), LinkIC());
        {
            adodb::Transaction transaction(cn->Session());
            for (failing = 0; failing < writes.size(); ++failing) {
                const auto& set = writes[failing].first;
                // A missing recordset throws, leaving failing at its position.
                if (!set)
                    throw com::ComError(com::errors::ObjectNotSet, kClassName);
                set->SetActiveConnection(cn.get());
                set->UpdateBatch();
            }
            failing = 0;  // a failed commit loses the rules as a whole
            transaction.Commit();
        }
        // The connection is closed only after the transaction scope has ended.
        cn.Close();
        return true;
    });
    // The message is shown only for failures the trap hook did not report itself.
    if (!written && !reported)
        TellDataConnection(writes[failing].second);
    return written;
}

// --- order-by fields ---

void CImportFileDefinition::AddOrderBy()
{
    RunStep(QStringLiteral("AddOrderBy"), [&] {
        // Nothing happens while no order-by field is chosen.
        const QString field = m_orderByCombo.GetSelectedCodeCode();
        if (field.isEmpty())
            return;
        const QString current = m_ui.txtOrderByImport->text().trimmed();
        // Example: "a,b" plus field "c" gives "a,b,c". Once the text reaches 200 characters, the
        // appended field is cut off.
        const QString joined = current.isEmpty() ? field : current + QLatin1Char(',') + field;
        m_ui.txtOrderByImport->setText(joined.left(kOrderByLimit));
        m_ui.txtOrderByImport->setFocus();
    });
}

// --- selection criteria ---

CImportFileDefinition::ChosenElement CImportFileDefinition::GetTableElementInfoImport(const QString& elementId) const
{
    // An element that is not found keeps the given id and shows "Not Set" for its field and
    // description.
    ChosenElement element{elementId, kNotSet, kNotSet};
    if (!HasOpenRows(m_elementsRs.get()))
        return element;
    const framework::ScopedFilter filter(*m_elementsRs, adodb::FilterCriteria::Equals(QStringLiteral("de_recid"), elementId));
    if (!framework::HasNoRows(*m_elementsRs)) {
        element.field = EditorFieldText(*m_elementsRs, QStringLiteral("de_field"));
        element.description = EditorFieldText(*m_elementsRs, QStringLiteral("de_desc"));
    }
    return element;
}

bool CImportFileDefinition::AddTableElementToTheListImport()
{
    RunStep(QStringLiteral("AddTableElementToTheListImport"), [&] {
        // An empty id means the combo's first line is chosen, so no criterion is added.
        const QString elementId = m_selectionCombo.GetSelectedCodeId().trimmed();
        if (elementId.isEmpty() || !m_criteriaRs)
            return;
        // The new criterion exists only in memory, with no value and no operator, until Save
        // writes it.
        m_criteriaRs->AddNew();
        SetField(*m_criteriaRs, "dlimportid", m_importSetupKey);
        SetField(*m_criteriaRs, "imprecsid", NewUniqueKey());
        SetField(*m_criteriaRs, "fieldid", GetTableElementInfoImport(elementId).id);
        SetField(*m_criteriaRs, "fldvalue", QString());
        SetField(*m_criteriaRs, "fldoperat", QString());
        ShowRecordSelectionDataImport();
    });
    // The result does not depend on whether a criterion was added.
    return true;
}

void CImportFileDefinition::ShowRecordSelectionDataImport()
{
    RunStep(QStringLiteral("ShowRecordSelectionDataImport"), [&] {
        QTreeWidget& list = *m_ui.lvwSelectImport;
        list.clear();
        // The position is reset before redrawing, so it never points past the new list.
        m_criterionPosition = 0;
        if (!HasOpenRows(m_criteriaRs.get())) {
            ClearRecordSelectionItemsImport();
            return;
        }
        for (m_criteriaRs->MoveFirst(); !m_criteriaRs->IsEOF(); m_criteriaRs->MoveNext()) {
            const ChosenElement element = GetTableElementInfoImport(EditorFieldText(*m_criteriaRs, QStringLiteral("fieldid")));
            auto* const item = new QTreeWidgetItem(
                &list, {element.description, element.field,
                        m_operatorCombo.GetSelectedCodeDescription(m_criteriaRs->Fields().Item(QStringLiteral("fldoperat"))),
                        EditorFieldText(*m_criteriaRs, QStringLiteral("fldvalue"))});
            // The item carries the criterion's imprecsid, which the edit and delete steps read
            // back to find its row.
            framework::SetItemKey(*item, QStringLiteral("Z"), EditorFieldText(*m_criteriaRs, QStringLiteral("imprecsid")));
        }
        // The last criterion is selected and shown, and the position counts from 1, so three
        // criteria give position 3.
        QTreeWidgetItem* const last = list.topLevelItem(list.topLevelItemCount() - 1);
        list.setCurrentItem(last);
        m_criterionPosition = static_cast<std::int16_t>(list.topLevelItemCount());
        PutRecordSelectionItemInFormImport(last);
    });
}

QTreeWidgetItem* CImportFileDefinition::CriterionItem(int position) const
{
    // Positions count from 1 and 0 means none. Example: position 3 gives the item at index 2.
    return position >= 1 ? m_ui.lvwSelectImport->topLevelItem(position - 1) : nullptr;
}

void CImportFileDefinition::PutRecordSelectionItemInFormImport(QTreeWidgetItem* item)
{
    // This returns at once while EditRecord is still loading, because the form is not yet ready.
    if (!FormReady() || !item)
        return;
    RunStep(QStringLiteral("PutRecordSelectionItemInFormImport"), [&] {
        // A position left over from a longer list falls back to the first item.
        if (m_criterionPosition > m_ui.lvwSelectImport->topLevelItemCount())
            m_criterionPosition = 1;
        // The previously chosen item is deselected before the new one is chosen.
        if (QTreeWidgetItem* const previous = CriterionItem(m_criterionPosition))
            framework::clsAllForms::SetListSelection(false, *previous);
        ClearRecordSelectionItemsImport();
        m_ui.txtSelectedImport->setText(item->text(0).trimmed());
        m_ui.txtValueImport->setText(item->text(3).trimmed());
        m_operatorCombo.FindSelectedCodeDescIndex(item->text(2));
        // The position of the newly chosen item becomes the current criterion for delete.
        m_criterionPosition = framework::clsAllForms::SetListSelection(true, *item);
        m_ui.lvwSelectImport->scrollToItem(item);
    });
}

void CImportFileDefinition::ClearRecordSelectionItemsImport()
{
    m_ui.txtSelectedImport->clear();
    m_ui.txtValueImport->clear();
    // The operator combo goes back to its first line, or to none when it is empty.
    m_ui.cboOperatorImport->setCurrentIndex(m_ui.cboOperatorImport->count() > 0 ? 0 : -1);
    // Delete and save of a criterion are offered only while the list has items.
    const bool any = m_ui.lvwSelectImport->topLevelItemCount() > 0;
    m_ui.cmdDeleteSelectImport->setEnabled(any);
    m_ui.cmdSaveSelectImport->setEnabled(any);
}

void CImportFileDefinition::PutFormInRecordSelectionItemImport(QTreeWidgetItem* item)
{
    if (!item || !m_criteriaRs)
        return;
    RunStep(QStringLiteral("PutFormInRecordSelectionItemImport"), [&] {
        // Only the criterion row of this item is changed; if it is not found, neither the item nor
        // the row changes.
        const framework::ScopedFilter filter(
            *m_criteriaRs, adodb::FilterCriteria::Equals(QStringLiteral("imprecsid"), framework::ItemRecordKey(*item)));
        if (framework::HasNoRows(*m_criteriaRs))
            return;
        // The value is kept exactly as typed (trimmed): the import's filter builder quotes it.
        const QString value = m_ui.txtValueImport->text().trimmed();
        const QString operatorId = m_operatorCombo.GetSelectedCodeId();
        // The operator column is left blank when no operator is chosen.
        item->setText(2, operatorId.isEmpty() ? QString() : m_ui.cboOperatorImport->currentText());
        item->setText(3, value);
        SetField(*m_criteriaRs, "fldvalue", value);
        SetField(*m_criteriaRs, "fldoperat", operatorId);
    });
}

bool CImportFileDefinition::DeleteTableElementImport()
{
    RunStep(QStringLiteral("DeleteTableElementImport"), [&] {
        // The item at the current position is the one deleted, not necessarily the one under the
        // mouse.
        QTreeWidgetItem* const item = CriterionItem(m_criterionPosition);
        if (!item || !m_criteriaRs)
            return;
        m_ui.lvwSelectImport->setCurrentItem(item);
        const QString text = framework::basApplication::GetDeleteMessage(*m_ui.lvwSelectImport, 1) + kCrLf +
                             QStringLiteral("Description: ") + item->text(3);
        const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
            text, ui::MsgBox::YesNo | ui::MsgBox::Question | ui::MsgBox::DefaultButton2,
            QStringLiteral("Delete Record Selection Field"));
        if (answer != ui::MsgBoxResult::Yes)
            return;
        {
            const framework::ScopedFilter filter(
                *m_criteriaRs, adodb::FilterCriteria::Equals(QStringLiteral("imprecsid"), framework::ItemRecordKey(*item)));
            if (!framework::HasNoRows(*m_criteriaRs))
                m_criteriaRs->Delete();
        }
        ShowRecordSelectionDataImport();
    });
    // The result does not depend on whether anything was deleted.
    return false;
}

}  // namespace definitions
