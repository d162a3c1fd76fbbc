/*
 * Implements the editor record steps. Each step opens a keyed read through gobjDataAccess, keeps
 * the open set in the shared grsAddRecord or grsEditRecord, and then moves the active form into
 * the matching state through ControlStateEngine. The add, delete and edit steps run inside
 * runTrapped with kClassName, so an error raised there goes to the error trap. The control-state
 * members only forward to ControlStateEngine. The three Apply states differ only in the enable,
 * clear, colour and edit-mode arguments they pass.
 */
#include "framework/editors/clsAllForms.h"

#include "framework/state/ActiveFormHook.h"
#include "framework/state/ControlStateEngine.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"

#include "dataaccess/IcDataAccess.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include <QLineEdit>

namespace framework {

namespace {

const QString kClassName = QStringLiteral("clsAllForms");

// The arguments every keyed read of the shared sets passes: all columns, updatable, unordered.
dwexado::RecordsetPtr selectKeyed(const QString& table, const QString& keyField, const QString& keyValue,
                                  adodb::DataTypeEnum keyType, mdlMainFunc::DataLocation location)
{
    // GetDL and GetIC turn the location into its connection texts. The comparison is always "=" on
    // the one key field, and the remaining flags are the same for every caller.
    return gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(location), mdlMainFunc::GetIC(location), table,
                                        QStringLiteral("*"), keyField, keyValue, QStringLiteral("="), keyType,
                                        false, false, QString(), QStringLiteral("ASC"), false);
}

void applyToActiveForm(bool enable, bool clear, ui::OleColor controlColor, ui::OleColor listColor, bool editMode)
{
    // With no active form the state change is skipped. The hook alone decides which window counts
    // as active.
    if (const QWidget* form = ActiveFormHook::activeForm())
        ControlStateEngine::SetFormControls(*form, enable, clear, controlColor, listColor, editMode);
}

}  // namespace

sys::Variant clsAllForms::ReturnFieldValue(const adodb::Field& fldField)
{
    return EditorFieldValue(fldField);
}

void clsAllForms::AddNewRecord(const QString& strFileInUse, const QString& strKeyFieldName,
                               adodb::DataTypeEnum intDataType, DataLocation meDataLocation)
{
    // The wait cursor stays up for the whole add, the select included.
    const ui::WaitCursor hourglass;
    runTrapped(QStringLiteral("AddNewRecord"), kClassName, false, [&] {
        // The previous add set is released before the new select starts, so a failure before the
        // assignment leaves no earlier add set in place.
        grsAddRecord.reset();
        grsAddRecord = selectKeyed(strFileInUse, strKeyFieldName, QString(), intDataType, meDataLocation);
        grsAddRecord->AddNew();
        // The inputs are enabled and emptied only after AddNew has started the new row.
        ApplyAddState();
        return true;
    });
}

bool clsAllForms::CancelChanges(adodb::Recordset* rs, bool /*blnEnableEdit*/)
{
    const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
        QStringLiteral("Are you sure you want to cancel?"),
        ui::MsgBox::YesNo | ui::MsgBox::Question | ui::MsgBox::DefaultButton2, QStringLiteral("Cancel changes"));
    // DefaultButton2 makes No the default button. Any answer other than Yes leaves both the set
    // and the form untouched.
    if (answer != ui::MsgBoxResult::Yes)
        return false;
    // Nothing pending is ever written from here; the set itself goes with the next add or edit.
    if (rs)
        rs->CancelBatch();
    // The form returns to browse state after a confirmed cancel, even when rs is null.
    ApplyViewState();
    return true;
}

void clsAllForms::AfterSaveDelete()
{
    ApplyViewState();
}

bool clsAllForms::DeleteRecord(const QString& strFileInUse, const QString& strKeyFieldName,
                               const QString& strKeyFieldValue, adodb::DataTypeEnum intKeyFieldType,
                               DataLocation meDataLocation)
{
    const ui::WaitCursor hourglass;
    return runTrapped(QStringLiteral("DeleteRecord"), kClassName, false, [&] {
        // The row is chosen by the key field and value alone, and the data layer's success flag
        // becomes the result.
        const bool deleted = gobjDataAccess->DeleteRecord(mdlMainFunc::GetDL(meDataLocation),
                                                          mdlMainFunc::GetIC(meDataLocation), strFileInUse,
                                                          strKeyFieldName, strKeyFieldValue, intKeyFieldType);
        if (!deleted) {
            // Only the message box gets the normal pointer. Once this block ends, the wait cursor
            // is back for the rest of the step.
            const ui::DefaultCursor pointer;
            ui::UiService::current().msgBox(QStringLiteral("Error deleting selected record!"),
                                            ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                            QStringLiteral("Data Connection"));
        }
        return deleted;
    });
}

bool clsAllForms::EditRecord(const QString& strFileInUse, const QString& strKeyFieldName,
                             const QString& strKeyFieldValue, adodb::DataTypeEnum intKeyFieldType,
                             DataLocation meDataLocation)
{
    // Unlike add and delete, editing shows no wait cursor.
    return runTrapped(QStringLiteral("EditRecord"), kClassName, false, [&] {
        // The old edit set is dropped first, so a lookup that finds nothing never leaves the
        // previous record's set behind.
        grsEditRecord.reset();
        grsEditRecord = selectKeyed(strFileInUse, strKeyFieldName, strKeyFieldValue, intKeyFieldType, meDataLocation);
        // An empty result releases the set again. Afterwards grsEditRecord either holds the row or
        // is empty, and the form keeps its current state.
        if (HasNoRows(*grsEditRecord)) {
            grsEditRecord.reset();
            return false;
        }
        // Editing does not clear the inputs, so they keep whatever the form shows now.
        ApplyEditState();
        return true;
    });
}

QString clsAllForms::GetEmptyNumber(const QLineEdit& txtNumber)
{
    // The numeric test runs on the trimmed text. For example, " 12 " gives "12" and "abc" gives
    // "0".
    const QString trimmed = txtNumber.text().trimmed();
    return sys::NumericText::isNumeric(trimmed) ? trimmed : QStringLiteral("0");
}

QString clsAllForms::StringToNumber(const QString& strNumber)
{
    // Blank text is rejected before isNumeric, so "  " gives "0". Text that passes keeps its
    // spaces, so " 7" stays " 7" if isNumeric accepts it.
    return !strNumber.trimmed().isEmpty() && sys::NumericText::isNumeric(strNumber) ? strNumber
                                                                                     : QStringLiteral("0");
}

void clsAllForms::SetFormControls(const QWidget& form, bool blnEnableControl, bool blnClearControl,
                                  ui::OleColor lngControlColor, ui::OleColor lngListViewColor, bool blnEditMode)
{
    ControlStateEngine::SetFormControls(form, blnEnableControl, blnClearControl, lngControlColor, lngListViewColor,
                                        blnEditMode);
}

void clsAllForms::SetFrameCaption(const QString& strFameZero, const QString& strFrameOne, const QString& strFrameTwo)
{
    ControlStateEngine::SetFrameCaption(strFameZero, strFrameOne, strFrameTwo);
}

qint16 clsAllForms::SetListSelection(bool blnRed, QTreeWidgetItem& lvwItem)
{
    return ControlStateEngine::SetListSelection(blnRed, lvwItem);
}

void clsAllForms::SetMenuAndCaption(bool blnFromClass)
{
    ControlStateEngine::SetMenuAndCaption(blnFromClass);
}

void clsAllForms::ApplyViewState()
{
    // The two colours swap between states. Browse gives the controls glngViewBackColor and the
    // list glngEditBackColor, while adding and editing give the reverse.
    applyToActiveForm(false, true, glngViewBackColor, glngEditBackColor, false);
}

void clsAllForms::ApplyAddState()
{
    applyToActiveForm(true, true, glngEditBackColor, glngViewBackColor, false);
}

void clsAllForms::ApplyEditState()
{
    // Editing differs from adding only in passing clear false and editMode true.
    applyToActiveForm(true, false, glngEditBackColor, glngViewBackColor, true);
}

}  // namespace framework
