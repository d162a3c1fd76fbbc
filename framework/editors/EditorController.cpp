/*
 * Runs the standard editing cycle of a form. Load reads lookups and the list set and fills the
 * list. Add and edit open a record through clsAllForms and switch the menus to editing. Save
 * checks, writes and rereads; delete asks, deletes and rereads; cancel returns to the list row
 * that was being edited. Each public step runs under runReported and each sub-step under RunStep,
 * so a failed sub-step does not stop the steps after it. The global browse flag and m_formReady
 * record the mode, and the tracker's snapshot from SetControlValues sets what later counts as
 * unsaved input.
 */
#include "framework/editors/EditorController.h"

#include "framework/editors/EditorForm.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/state/FormControls.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/values/RecordReading.h"
#include "framework/editors/basApplicationWidgets.h"

#include "dataaccess/IcDataAccess.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/ui/UiService.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace framework {

namespace {

// Line breaks for message texts; two of them leave a blank line before the delete warning.
const QString kCrLf = QStringLiteral("\r\n");

// Brings forward every tab page that holds the control, so that it can take the focus.
void RevealInTabs(QWidget& control)
{
    // A tab page's parent is the tab widget's internal stack, and the stack's parent is the tab
    // widget. So each ancestor that is a page gets brought forward, inner tabs and outer tabs
    // alike.
    for (QWidget* page = &control; page; page = page->parentWidget()) {
        QWidget* const stack = page->parentWidget();
        auto* const tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

}  // namespace

EditorController::EditorController(EditorProfile profile) : m_profile(std::move(profile)) {}

EditorController::~EditorController() = default;

void EditorController::SetFormObject(EditorForm* form)
{
    // Held in a QPointer: once the form is destroyed, every use here sees null and skips its form
    // work.
    m_form = form;
}

QTreeWidget* EditorController::List() const
{
    return m_form ? m_form->ListView() : nullptr;
}

void EditorController::FormLoad()
{
    runReported(QStringLiteral("FormLoad"), m_profile.className, [&] {
        const ui::WaitCursor hourglass;
        // Change handlers ignore the filling that follows until this is set back at the end.
        m_formReady = false;
        gblnBrowseMode = true;
        // A fresh empty set and tracker, so the later steps never meet null when a read fails.
        m_listSet = std::make_shared<adodb::Recordset>();
        m_tracker = std::make_unique<clsControlsColection>();
        clsAllForms::SetFrameCaption({}, m_profile.detailCaption, {});
        // A read that fails is reported, and the editor opens with that list or combo empty.
        RunStep(QStringLiteral("GetLookUpData"), [&] { GetLookUpData(); });
        RunStep(QStringLiteral("SetComboHandlers"), [&] { SetComboHandlers(); });
        RunStep(QStringLiteral("GetViewData"), [&] { GetViewData(); });
        // The form is not the main window's active one yet: its own controls take the view state.
        if (m_form)
            clsAllForms::SetFormControls(*m_form, false, true, glngViewBackColor, glngEditBackColor, false);
        // Not wrapped in RunStep: the list filling has its own trap.
        ShowViewData();
        m_formReady = true;
    });
}

void EditorController::AddNewRecord()
{
    runReported(QStringLiteral("AddNewRecord"), m_profile.className, [&] {
        gblnBrowseMode = false;
        clsAllForms::SetFrameCaption({}, m_profile.addingCaption, {});
        m_adding = true;
        m_allForms.AddNewRecord(m_profile.table, m_profile.keyField, adodb::DataTypeEnum::Char, m_profile.location);
        SetDefaults();
        // Taken after the defaults, so the defaults alone do not count as unsaved entries.
        SetControlValues();
        SetMenuState(basMenu::MenuMode::EditingMode);
        FocusFirstInput();
    });
}

void EditorController::EditRecord()
{
    runReported(QStringLiteral("EditRecord"), m_profile.className, [&] {
        QTreeWidget* const list = List();
        QTreeWidgetItem* const item = list ? list->currentItem() : nullptr;
        // With no current row nothing happens and the mode stays as it was.
        if (!item)
            return;
        // For example, detail caption "Customer" and a first column of " 0042 " give "Customer -
        // 0042".
        clsAllForms::SetFrameCaption({}, m_profile.detailCaption + QStringLiteral(" - ") + item->text(0).trimmed(), {});
        // The key passed is the record key stored on the row when the list was filled.
        const bool found = m_allForms.EditRecord(m_profile.table, m_profile.keyField, ItemRecordKey(*item),
                                                 adodb::DataTypeEnum::Char, m_profile.location);
        if (found) {
            gblnBrowseMode = false;
            m_adding = false;
            PutRsInForm(*grsEditRecord);
            SetMenuState(basMenu::MenuMode::EditingMode);
            // The 1-based position returned here is what CancelChanges later selects again.
            m_editedListIndex = clsAllForms::SetListSelection(true, *item);
            LockForEdit();
            FocusFirstInput();
            // Only after the row is shown, so that only the user's input counts as a change.
            SetControlValues();
        } else {
            // Not found: back to browse with the plain caption.
            clsAllForms::SetFrameCaption({}, m_profile.detailCaption, {});
            SetMenuState(basMenu::MenuMode::BrowseMode);
        }
    });
}

void EditorController::SaveRecord(bool blnLeavingForm)
{
    runReported(QStringLiteral("SaveRecord"), m_profile.className, [&] {
        // A refused save keeps the editor open with the entries, also when it was asked for on
        // leaving: the user has the message and the form to correct.
        if (!AllOk()) {
            gblnBrowseMode = false;
            return;
        }
        // Until the row is written the editor may not be left: a write that fails, or a value
        // the row refuses, keeps the entries in the form, still editing, to save again or cancel.
        gblnBrowseMode = false;
        // The set that clsAllForms opened for the add or the edit.
        const std::shared_ptr<adodb::Recordset> rs = m_adding ? grsAddRecord : grsEditRecord;
        // With no set, WriteRecord throws ObjectNotSet under the trap and so returns false.
        if (rs)
            PutFormInRs(*rs);
        const bool saved = WriteRecord(rs);
        // CanLeave reads this flag: true only when the write went through.
        gblnBrowseMode = saved;
        AfterSave(saved);
        // When leaving, the list is not reread, because the form is about to close.
        if (saved && !blnLeavingForm)
            RefreshAfterChange();
    });
}

bool EditorController::WriteRecord(const std::shared_ptr<adodb::Recordset>& rs) const
{
    // Told here when the write answers no or keeps failing with the unspecified failure; any
    // other failure the trap has reported already.
    bool reported = false;
    const auto handle = [&](const com::ComError& error, const QString& procedure, const QString& className,
                            int attempt) {
        const bool again = ErrorTrapHook::trap(error, procedure, className, attempt);
        // Stays false while the trap asks to retry, and also for an unspecified failure, so that
        // the message below covers it.
        reported = !again && error.number() != com::errors::Unspecified;
        return again;
    };
    const bool saved = runTrappedWith(handle, QStringLiteral("SaveRecord"), m_profile.className, false, true, [&] {
        if (!rs)
            throw com::ComError(com::errors::ObjectNotSet, m_profile.className);
        // The value of UpdateRecordSet is the result of the save: false when the write answers no.
        return gobjDataAccess->UpdateRecordSet(mdlMainFunc::GetDL(m_profile.location),
                                               mdlMainFunc::GetIC(m_profile.location), rs);
    });
    if (!saved && !reported) {
        const ui::DefaultCursor pointer;
        // For example, a failed add reads "Error adding new record.", and a failed edit reads
        // "Error saving record.".
        ui::UiService::current().msgBox(
            QStringLiteral("Error ") + (m_adding ? QStringLiteral("adding new ") : QStringLiteral("saving "))
                + QStringLiteral("record."),
            ui::MsgBox::OKOnly | ui::MsgBox::Exclamation, QStringLiteral("Data Connection"));
    }
    return saved;
}

void EditorController::UnloadForm()
{
    m_listSet.reset();
    // Destroy is called before the tracker is freed, as in SetControlValues.
    if (m_tracker)
        m_tracker->Destroy();
    m_tracker.reset();
    if (m_form)
        m_form->Unload();
}

void EditorController::DeleteRecord()
{
    runReported(QStringLiteral("DeleteRecord"), m_profile.className, [&] {
        QTreeWidget* const list = List();
        QTreeWidgetItem* const item = list ? list->currentItem() : nullptr;
        // With no row selected there is nothing to ask about and nothing to delete.
        if (!item)
            return;
        QString text = basApplication::GetDeleteMessage(*list, m_profile.deleteColumns);
        if (!m_profile.deleteWarning.isEmpty())
            text += kCrLf + kCrLf + m_profile.deleteWarning;
        const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
            text, ui::MsgBox::YesNo | ui::MsgBox::Question | ui::MsgBox::DefaultButton2, m_profile.deleteTitle);
        if (answer != ui::MsgBoxResult::Yes) {
            FocusList();
            return;
        }
        // A failed delete leaves the list as it is; per its contract, DeleteRow has told the user.
        if (DeleteRow(ItemRecordKey(*item))) {
            AfterDelete();
            RefreshAfterChange();
        }
    });
}

bool EditorController::DeleteRow(const QString& key)
{
    return m_allForms.DeleteRecord(m_profile.table, m_profile.keyField, key, adodb::DataTypeEnum::Char,
                                   m_profile.location);
}

void EditorController::CancelChanges()
{
    runReported(QStringLiteral("CancelChanges"), m_profile.className, [&] {
        clsAllForms::SetFrameCaption({}, m_profile.detailCaption, {});
        QTreeWidget* const list = List();
        const int count = list ? list->topLevelItemCount() : 0;
        adodb::Recordset* const rs = m_adding ? grsAddRecord.get() : grsEditRecord.get();
        // When clsAllForms declines the cancel, the editor stays in editing mode.
        if (!m_allForms.CancelChanges(rs, count > 0))
            return;
        if (count == 0) {
            m_editedListIndex = 0;
        } else {
            // Brings a position beyond the list back to the first row. For example, index 5 in a
            // list of 3 selects row 1, while index 2 selects the second row. Index 0 selects
            // nothing.
            if (m_editedListIndex > count)
                m_editedListIndex = 1;
            if (m_editedListIndex > 0)
                clsAllForms::SetListSelection(false, *list->topLevelItem(m_editedListIndex - 1));
        }
        gblnBrowseMode = true;
        SetMenuState(basMenu::MenuMode::BrowseMode);
        FocusList();
    });
}

bool EditorController::CanLeave()
{
    // Set first, so that nothing to save, or a No answer, lets the form close. SaveRecord(true)
    // sets it to the save's result.
    gblnBrowseMode = true;
    if (HasUnsavedEntries() && AskToSave(ui::MsgBox::YesNo) == ui::MsgBoxResult::Yes)
        SaveRecord(true);
    return gblnBrowseMode;
}

bool EditorController::HasUnsavedEntries()
{
    // Unsaved only in edit mode with a tracker whose check of all controls comes back false.
    return gblnEditMode && m_tracker && !m_tracker->CheckAllControls();
}

ui::MsgBoxResult EditorController::AskToSave(int buttons)
{
    // DefaultButton1: Yes is the default.
    return ui::UiService::current().msgBox(
        QStringLiteral("You did not save all data on the form.") + kCrLf + QStringLiteral("Do you want to save data?"),
        buttons | ui::MsgBox::Exclamation | ui::MsgBox::DefaultButton1, QStringLiteral("Save Data"));
}

void EditorController::GetViewData()
{
    m_listSet = gobjDataAccess->AllTableRecords(
        mdlMainFunc::GetDL(m_profile.location), mdlMainFunc::GetIC(m_profile.location), m_profile.table,
        m_profile.listSetFields, true, !m_profile.listOrderBy.isEmpty(), m_profile.listOrderBy);
}

QStringList EditorController::ListRowTexts(adodb::Recordset& rs) const
{
    QStringList texts;
    for (const QString& field : m_profile.listFields)
        texts << EditorFieldText(rs, field);
    return texts;
}

void EditorController::ShowListViewData()
{
    RunStep(QStringLiteral("ShowListViewData"), [&] {
        QTreeWidget* const list = List();
        if (!list)
            return;
        list->clear();
        adodb::Recordset* const rs = m_listSet.get();
        // Guards a null or closed set, as left by a read that failed.
        if (HasOpenRows(rs)) {
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                auto* item = new QTreeWidgetItem(list, ListRowTexts(*rs));
                // Each row carries the record key from the key field, which EditRecord,
                // DeleteRecord and ShowRowsOf read back.
                SetItemKey(*item, QStringLiteral("Z"), rs->Fields().Item(m_profile.keyField).Value().toString());
            }
        }
        // The first row is selected and recorded as index 1; an empty list records 0.
        if (list->topLevelItemCount() > 0) {
            list->setCurrentItem(list->topLevelItem(0));
            m_editedListIndex = 1;
        } else {
            m_editedListIndex = 0;
        }
    });
    // Outside the trap, so the menus follow the row count even when filling failed.
    SetMenuState(basMenu::MenuMode::BrowseMode);
}

QString EditorController::NextListNumber(int width) const
{
    const QTreeWidget* const list = List();
    // For example, 7 rows and width 3 give "008"; 999 rows give "1000".
    return QStringLiteral("%1").arg((list ? list->topLevelItemCount() : 0) + 1, width, 10, QLatin1Char('0'));
}

void EditorController::ShowRowsOf(QGroupBox& listFrame, const QString& caption, const QTreeWidgetItem& parentNode,
                                  const QString& parentField)
{
    // For example, caption "Items" under a node " Order 12 " gives "Items for Order 12".
    const QString title = caption + QStringLiteral(" for ") + parentNode.text(0).trimmed();
    clsAllForms::SetFrameCaption(title, {}, {});
    listFrame.setTitle(title);
    // Without a list set the list is only cleared.
    if (m_listSet) {
        m_listSet->SetFilter(QString());
        m_listSet->SetFilter(adodb::FilterCriteria::Equals(parentField, ItemRecordKey(parentNode)));
    }
    ShowListViewData();
}

void EditorController::SetControlValues()
{
    // The old tracker is torn down before a new one registers the current values, so only later
    // input counts. Without a form the new tracker stays empty.
    if (m_tracker)
        m_tracker->Destroy();
    m_tracker = std::make_unique<clsControlsColection>();
    if (m_form)
        RunStep(QStringLiteral("SetControlValues"), [&] { m_tracker->AddTrackedControls(formControls(*m_form)); });
}

void EditorController::SetMenuState(basMenu::MenuMode mode)
{
    const QTreeWidget* const list = List();
    // The row count sets which commands are enabled; it is passed as a 16-bit number.
    basMenu::SetMenuMode(mode, static_cast<std::int16_t>(list ? list->topLevelItemCount() : 0));
}

void EditorController::RefreshAfterChange()
{
    // Repeats the load's reread and display without the lookups, with change handlers held off
    // meanwhile.
    m_formReady = false;
    gblnBrowseMode = true;
    RunStep(QStringLiteral("GetViewData"), [&] { GetViewData(); });
    clsAllForms::SetFrameCaption({}, m_profile.detailCaption, {});
    ShowViewData();
    // Runs only after the list is shown again.
    m_allForms.AfterSaveDelete();
    FocusList();
    m_formReady = true;
}

void EditorController::ShowInvalid(const QString& message, const QString& title, QWidget* control) const
{
    ui::UiService& service = ui::UiService::current();
    // The wait cursor is dropped before the message, so the user sees a pointer.
    service.setWaitCursor(false);
    service.msgBox(message, ui::MsgBox::OKOnly | ui::MsgBox::Exclamation, title);
    if (control) {
        // A control on a hidden tab page cannot take the focus, so its pages are brought forward
        // first.
        RevealInTabs(*control);
        control->setFocus();
    }
}

QString EditorController::NewUniqueKey()
{
    return mdlMainFunc::NewUniqueKey();
}

QString EditorController::NewSequentialID()
{
    return mdlMainFunc::NewSequentialID();
}

void EditorController::FocusFirstInput() const
{
    // Looked up by the profile's object name; a missing or disabled input leaves the focus where
    // it is.
    QWidget* const input =
        m_form && !m_profile.firstInput.isEmpty() ? m_form->findChild<QWidget*>(m_profile.firstInput) : nullptr;
    if (input && input->isEnabled()) {
        RevealInTabs(*input);
        input->setFocus();
    }
}

void EditorController::FocusList() const
{
    if (QTreeWidget* const list = List())
        list->setFocus();
}

}  // namespace framework
