#pragma once

#include "framework/combos/CComboArrayHandler.h"
#include "framework/combos/CCustomComboArrayHandler.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace definitions {
class CDataDictionary;
}  // namespace definitions

namespace framework {
class RichTextBox;
}  // namespace framework

namespace elements {

// The detail controls of an element. The export form has no import format and no validation
// tab: those pointers stay null, and the record then keeps or clears what they would fill.
struct ElementControls {
    QComboBox* fieldName = nullptr;
    QLineEdit* length = nullptr;
    QLineEdit* description = nullptr;
    QComboBox* dataType = nullptr;
    QComboBox* usage = nullptr;
    QComboBox* valueFormat = nullptr;
    QComboBox* valueType = nullptr;
    QLineEdit* value = nullptr;
    QComboBox* codes = nullptr;
    QComboBox* solvanFormat = nullptr;
    framework::RichTextBox* notes = nullptr;
    QCheckBox* uniqueId = nullptr;
    QCheckBox* parentKey = nullptr;
    QComboBox* parentTable = nullptr;
    QComboBox* parentField = nullptr;
    QCheckBox* lookup = nullptr;
    QComboBox* lookupType = nullptr;

    bool HasValidation() const { return parentKey != nullptr; }
};

// What the detail refuses, with the control to correct.
struct InvalidEntry {
    QString message;
    QString title;
    QWidget* control = nullptr;
};

// The file an element belongs to, as the editor's tree chose it.
struct ElementFile {
    QString id;
    QString table;
    QString object = QStringLiteral("TABLE");
};

// The detail of one element (a dlelement row): fills the combo lists, shows a row, proposes
// length, data type, description, usage and notes for a chosen staging field from the staging
// table's data dictionary, checks the entries and writes them back.
class ElementRecord {
public:
    // className: the controller's, for the error trap.
    ElementRecord(const ElementControls& controls, QString className);
    ~ElementRecord();
    ElementRecord(const ElementRecord&) = delete;
    ElementRecord& operator=(const ElementRecord&) = delete;

    // The code list, staging code types, staging tables (only with a validation tab) and
    // staging fields; read once per opening of the editor.
    void GetLookUpData();
    // Binds every combo and fills every list but the two field lists.
    void SetComboHandlers();
    // Holds the data dictionary of the file's staging table (read again only for another
    // table) and lists the table's fields.
    void GetDataDictionary(const ElementFile& file);
    // After the form was emptied for a new element: every list on its first line, the import
    // format "NCASE", the Solvan format "THESAME", the validation combos hidden.
    void SetNewElementDefaults();

    void PutRsInForm(adodb::Recordset& rs, const ElementFile& file);
    // adding: the columns a new row gets once (key, file, order) are the caller's.
    void PutFormInRs(adodb::Recordset& rs, const ElementFile& file);
    // The first fault of the entries, or nothing.
    std::optional<InvalidEntry> Check() const;
    // Proposes length, data type, description, usage and notes for the chosen field.
    void SetSelectedField(const ElementFile& file);

    // The validation tab's handlers.
    void ParentKeyClicked(const ElementFile& file);
    void LookupClicked();
    void ParentTableClicked();

    // The description of a usage code id ("" when unknown), for the element list.
    QString UsageDescription(const adodb::Field& usage) const;

    // The length as stored: the number the trimmed text is, or 0 when it is none.
    static double LengthValue(const QString& text);

private:
    void SetNotes(const ElementFile& file, const QString& fieldName);
    template <class Step>
    void Run(const char* procedure, Step&& step) const;

    ElementControls m_ui;
    const QString m_className;
    adodb::RecordsetPtr m_codes;
    adodb::RecordsetPtr m_stagingTypes;
    adodb::RecordsetPtr m_tableList;
    adodb::RecordsetPtr m_tableFields;
    framework::CCustomComboArrayHandler m_fieldName;
    framework::CComboArrayHandler m_dataType;
    // Also asked for the list's usage texts, which changes nothing of it.
    mutable framework::CComboArrayHandler m_usage;
    framework::CComboArrayHandler m_valueType;
    framework::CComboArrayHandler m_valueFormat;
    framework::CComboArrayHandler m_solvanFormat;
    framework::CCustomComboArrayHandler m_codeType;
    framework::CCustomComboArrayHandler m_lookupType;
    framework::CCustomComboArrayHandler m_parentTable;
    framework::CCustomComboArrayHandler m_parentField;
    std::unique_ptr<definitions::CDataDictionary> m_dictionary;
};

}  // namespace elements
