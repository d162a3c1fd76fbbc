#pragma once

#include "framework/editors/EditorProfile.h"
#include "framework/editors/basMenu.h"
#include "framework/editors/clsAllForms.h"
#include "framework/state/clsControlsColection.h"
#include "platform/ui/UiService.h"

#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>

class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace adodb {
class Recordset;
}  // namespace adodb

namespace framework {

class EditorForm;

// The controller behind an editor form: the standard sequences of loading, adding, editing,
// saving, refreshing, deleting, cancelling, leaving and unloading, over the editor's profile
// (its table, key, texts and list). An editor's own controller derives from it and supplies
// the steps that are its own: showing a row in the form and back, the checks before a save, and
// any lookups, defaults, locks or follow-ups it has.
class EditorController {
public:
    explicit EditorController(EditorProfile profile);
    virtual ~EditorController();
    EditorController(const EditorController&) = delete;
    EditorController& operator=(const EditorController&) = delete;

    // --- the controller interface, in slot order ---
    void SetFormObject(EditorForm* form);
    virtual void FormLoad();
    virtual void AddNewRecord();
    virtual void EditRecord();
    // blnLeavingForm: CanLeave saves; the list is then not reread.
    virtual void SaveRecord(bool blnLeavingForm = false);
    virtual void RefreshData() {}
    virtual void UnloadForm();
    virtual void DeleteRecord();
    virtual void CancelChanges();
    // True when the editor may close: nothing was changed, the user declined to save, or the save
    // went through. A save that is refused or fails keeps the editor open with the entries.
    virtual bool CanLeave();

    const EditorProfile& Profile() const { return m_profile; }
    bool IsAdding() const { return m_adding; }
    // 1-based position of the row being edited; 0 with an empty list.
    std::int16_t EditedListIndex() const { return m_editedListIndex; }
    // False while the controller itself fills the form; change handlers then do nothing.
    bool FormReady() const { return m_formReady; }
    adodb::Recordset* ListSet() const { return m_listSet.get(); }

protected:
    // --- the steps each editor supplies ---
    // Shows the row of a set in the detail controls, and writes them back into it (adding: give
    // the key column a new key first).
    virtual void PutRsInForm(adodb::Recordset& rs) = 0;
    virtual void PutFormInRs(adodb::Recordset& rs) = 0;
    // Checks the detail controls; at the first failure tells the user (ShowInvalid) and is false.
    virtual bool AllOk() = 0;
    // Lookup sets and combo handlers, read and bound at load; none by default.
    virtual void GetLookUpData() {}
    virtual void SetComboHandlers() {}
    // The list set: by default the profile's table, read-only, in the profile's order.
    virtual void GetViewData();
    // Fills the list from the list set; a tree editor shows its tree (and enables its detail
    // area) instead.
    virtual void ShowViewData() { ShowListViewData(); }
    // The texts of one list row: by default the profile's list fields, trimmed.
    virtual QStringList ListRowTexts(adodb::Recordset& rs) const;
    // The defaults of a new record, after the form was emptied for it.
    virtual void SetDefaults() {}
    // What the editor locks once a row is shown for editing.
    virtual void LockForEdit() {}
    // Follow-up of a save (saved: the write went through), before the list is reread.
    virtual void AfterSave(bool /*saved*/) {}
    // Deletes the row with the key once the user confirmed; false (the user told) when it failed.
    // By default the one row of the profile's table; an editor whose rows own others deletes
    // them all here, in one transaction.
    virtual bool DeleteRow(const QString& key);
    // Further deletions once the row is deleted, before the list is reread.
    virtual void AfterDelete() {}
    // The command flags of browse and editing: by default the standard modes over the list.
    virtual void SetMenuState(basMenu::MenuMode mode);
    // Whether leaving would lose entries: by default an edit whose tracked controls changed.
    virtual bool HasUnsavedEntries();

    // --- the standard steps ---
    void ShowListViewData();
    // For ListRowTexts: the running number of the row being added, to width digits with
    // leading zeros (more digits once it needs them).
    QString NextListNumber(int width) const;
    // A tree editor's list of one parent's rows: the list frame reads "<caption> for <node
    // text>" (stored too, so it stays when the form changes state), the list set keeps the rows
    // whose parentField holds the node's record key, and the list is filled from them.
    void ShowRowsOf(QGroupBox& listFrame, const QString& caption, const QTreeWidgetItem& parentNode,
                    const QString& parentField);
    // Registers the tracked controls of the form anew, so only later input counts as a change.
    void SetControlValues();
    void RefreshAfterChange();

    // For AllOk: restores the pointer, shows the message with its title ("Missing Data" or
    // "Invalid data") and moves the focus to the control to correct.
    void ShowInvalid(const QString& message, const QString& title, QWidget* control) const;
    // The key a new row gets in its key column: a unique key, or a sequential id.
    static QString NewUniqueKey();
    static QString NewSequentialID();

    // A GetViewData of the editor's own keeps the set it read here.
    void SetListSet(std::shared_ptr<adodb::Recordset> rs) { m_listSet = std::move(rs); }
    EditorForm* Form() const { return m_form; }
    QTreeWidget* List() const;
    clsAllForms& AllForms() { return m_allForms; }
    void SetFormReady(bool ready) { m_formReady = ready; }
    // An EditRecord of the editor's own tells which list row it opened (1-based; 0: none).
    void SetEditedListIndex(std::int16_t index) { m_editedListIndex = index; }
    // Runs a step of a procedure under the error trap; false when it failed.
    template <class Step>
    bool RunStep(const QString& procedure, Step&& step) const;
    // Asks "Do you want to save data?" with the buttons given (Yes and No, with or without
    // Cancel); the answer.
    static ui::MsgBoxResult AskToSave(int buttons);
    // Writes the set's pending changes in one batch; false (the user told) when the write failed.
    bool WriteRecord(const std::shared_ptr<adodb::Recordset>& rs) const;

private:
    void FocusFirstInput() const;
    void FocusList() const;

    const EditorProfile m_profile;
    QPointer<EditorForm> m_form;
    std::shared_ptr<adodb::Recordset> m_listSet;
    clsAllForms m_allForms;
    std::unique_ptr<clsControlsColection> m_tracker;
    bool m_adding = false;
    std::int16_t m_editedListIndex = 0;
    bool m_formReady = false;
};

template <class Step>
bool EditorController::RunStep(const QString& procedure, Step&& step) const
{
    return runTrapped(procedure, m_profile.className, false, [&] {
        step();
        return true;
    });
}

}  // namespace framework
