#pragma once

#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/types/AdoEnums.h"
#include "platform/system/Variant.h"
#include "platform/ui/widgets/OleColor.h"

#include <QString>
#include <cstdint>

class QLineEdit;
class QTreeWidgetItem;
class QWidget;

namespace adodb {
class Field;
class Recordset;
}  // namespace adodb

namespace framework {

// The record machinery every editor's controller holds one of: it opens the shared add and
// edit sets (grsAddRecord, grsEditRecord) for a table's row, asks before a change is cancelled,
// deletes one row by key, and puts the active form into the state of the step (its
// control-state members forward to the control-state engine).
class clsAllForms {
public:
    using DataLocation = mdlMainFunc::DataLocation;

    // The value with Null replaced by its type's default: 3 and 131 give 0, 11 and 16 False,
    // 129 ""; a date (133) shows as "mm/dd/yy", or "  /  /  " when empty; a missing date and
    // time (135) gives today; any other type (currency included) "".
    static sys::Variant ReturnFieldValue(const adodb::Field& fldField);

    // grsAddRecord becomes an updatable set of the table's rows with an empty key (normally
    // none) with one new row started, and the active form's inputs are enabled and emptied.
    void AddNewRecord(const QString& strFileInUse, const QString& strKeyFieldName,
                      adodb::DataTypeEnum intDataType = adodb::DataTypeEnum::Char,
                      DataLocation meDataLocation = DataLocation::LinkDatabase);
    // Asks "Are you sure you want to cancel?"; on Yes drops the set's pending change (nothing is
    // written) and puts the active form into its browse state. True when the user confirmed.
    bool CancelChanges(adodb::Recordset* rs, bool blnEnableEdit = false);
    // The browse state over the active form, after a save or delete.
    void AfterSaveDelete();
    // Deletes the one row with the key; a failure is told to the user. True when deleted.
    bool DeleteRecord(const QString& strFileInUse, const QString& strKeyFieldName, const QString& strKeyFieldValue,
                      adodb::DataTypeEnum intKeyFieldType = adodb::DataTypeEnum::Char,
                      DataLocation meDataLocation = DataLocation::LinkDatabase);
    // Reads the row with the key into grsEditRecord and enables the active form's inputs with
    // their values kept. False, with grsEditRecord released, when no such row exists.
    bool EditRecord(const QString& strFileInUse, const QString& strKeyFieldName, const QString& strKeyFieldValue,
                    adodb::DataTypeEnum intKeyFieldType = adodb::DataTypeEnum::Char,
                    DataLocation meDataLocation = DataLocation::LinkDatabase);
    // The trimmed text when numeric, else "0".
    static QString GetEmptyNumber(const QLineEdit& txtNumber);
    // The text itself (untrimmed) when numeric, else "0".
    static QString StringToNumber(const QString& strNumber);

    // --- control states ---
    static void SetFormControls(const QWidget& form, bool blnEnableControl, bool blnClearControl,
                                ui::OleColor lngControlColor, ui::OleColor lngListViewColor, bool blnEditMode = false);
    static void SetFrameCaption(const QString& strFameZero = {}, const QString& strFrameOne = {},
                                const QString& strFrameTwo = {});
    static qint16 SetListSelection(bool blnRed, QTreeWidgetItem& lvwItem);
    static void SetMenuAndCaption(bool blnFromClass = false);

    // The three states of the editor sequences over the active form (none without one): browse
    // (inputs disabled, emptied, grey; the list white), adding (inputs enabled, emptied, white;
    // the list grey) and editing (as adding, the values kept).
    static void ApplyViewState();
    static void ApplyAddState();
    static void ApplyEditState();
};

}  // namespace framework
