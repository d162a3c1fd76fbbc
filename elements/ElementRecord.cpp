/*
 * Fills and reads an element's detail controls. Lookup reads (codes, staging types, import tables
 * and their fields) feed the combo handlers, and the record steps move values between an element
 * row and the controls. GetLookUpData must run first, then SetComboHandlers binds the handlers to
 * the sets it read. GetDataDictionary, run for each chosen file, loads that table's dictionary and
 * field list for PutRsInForm, PutFormInRs and SetSelectedField. Controls of the validation tab are
 * touched only when HasValidation holds. Each step runs under runReported with the class name, so
 * a failure is reported and ends that step.
 */
#include "elements/ElementRecord.h"

#include "dataaccess/IcDataAccess.h"
#include "definitions/CDataDictionary.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/richtext/RichTextBox.h"
#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "framework/editors/clsAllForms.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace elements {

namespace {

// The link database holds the elements and code lists; the staging database holds the types and
// the dictionary.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;
// The lookups file's parent is always the staging code types.
const QString kLookupsTable = QStringLiteral("LOOKUPS");
const QString kLengthMissing = QStringLiteral("Please Enter Field Length.");

using framework::EditorFieldText;

// Reads a flag column through ReturnFieldValue and converts it to bool.
bool Flag(adodb::Recordset& rs, const char* column)
{
    return framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(QLatin1String(column))).toBool();
}

// A null or empty box is left as it is.
void FirstLine(QComboBox* box)
{
    if (box && box->count() > 0)
        box->setCurrentIndex(0);
}

void BindCodes(framework::CComboArrayHandler& handler, QComboBox* box, const char* codeType,
               const adodb::RecordsetPtr& codes)
{
    // A null box leaves the handler unbound. A null code list binds the box and the code type but
    // adds no codes.
    if (!box)
        return;
    handler.SetMyComboBox(box);
    handler.SetMyCodeTypeName(QLatin1String(codeType));
    if (codes)
        handler.PutMyCodesIn(*codes, false, QString());
}

void BindList(framework::CCustomComboArrayHandler& handler, QComboBox* box, const char* id, const char* shown)
{
    // The id column serves as both id and name, and the shown column supplies the description.
    handler.SetMyComboBox(box);
    handler.SetMyComboIdField(QLatin1String(id));
    handler.SetMyComboNameField(QLatin1String(id));
    handler.SetMyComboDescriptionField(QLatin1String(shown));
}

// A source without rows (no staging code type yet, a failed read) leaves the list with the one
// line "No Records" for the empty id, so the list can still be shown and read.
void Fill(framework::CCustomComboArrayHandler& handler, QComboBox& box, const adodb::RecordsetPtr& source,
          const QString& firstLine)
{
    if (source && !framework::HasNoRows(*source)) {
        handler.PutMyCodesIn(*source, false, firstLine);
        return;
    }
    // Cleared first, so the one line is all the list holds.
    handler.ClearComboBox();
    box.addItem(QStringLiteral("No Records"));
}

}  // namespace

ElementRecord::ElementRecord(const ElementControls& controls, QString className)
    : m_ui(controls), m_className(std::move(className))
{
}

ElementRecord::~ElementRecord() = default;

template <class Step>
void ElementRecord::Run(const char* procedure, Step&& step) const
{
    framework::runReported(QLatin1String(procedure), m_className, std::forward<Step>(step));
}

void ElementRecord::GetLookUpData()
{
    const auto link = [] { return std::pair{mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink)}; };
    // Each read runs in its own reported step, so one failing read does not stop the others, and
    // the member it would fill keeps its previous value.
    Run("GetLookUpData", [&] {
        const auto [dl, ic] = link();
        m_codes = gobjDataAccess->CustomSqlRs(dl, ic, framework::CComboArrayHandler::CodeListSql());
    });
    Run("GetLookUpData", [&] {
        m_stagingTypes = gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging),
                                                         QStringLiteral("types"), QStringLiteral("*"), true, true,
                                                         QStringLiteral("cdesc"));
    });
    // The import table list feeds only the parent table combo of the validation tab.
    if (m_ui.HasValidation()) {
        Run("GetLookUpData", [&] {
            const auto [dl, ic] = link();
            m_tableList = gobjDataAccess->AllTableRecords(dl, ic, QStringLiteral("imptable"), QStringLiteral("*"), true,
                                                          true, QStringLiteral("tdesc"));
        });
    }
    Run("GetLookUpData", [&] {
        const auto [dl, ic] = link();
        // Every field of every import table, ordered by table and then field order. It is filtered
        // by table for the field name and parent field lists, and by table and field for notes.
        m_tableFields = gobjDataAccess->CustomSqlRs(
            dl, ic,
            QStringLiteral("SELECT Imptable.tname, Impfield.edesc, Impfield.ename, Impfield.fname, Impfield.iorder "
                           "FROM imptable INNER JOIN impfield ON Imptable.itableid = Impfield.itableid "
                           "ORDER BY Imptable.tname, Impfield.iorder"));
    });
}

void ElementRecord::SetComboHandlers()
{
    Run("SetComboHandlers", [&] {
        // All five code combos draw on the one code list, each narrowed by its own code type.
        BindCodes(m_dataType, m_ui.dataType, "FLDTYPE", m_codes);
        BindCodes(m_usage, m_ui.usage, "USAGE", m_codes);
        BindCodes(m_valueType, m_ui.valueType, "ELVALTYPE", m_codes);
        BindCodes(m_valueFormat, m_ui.valueFormat, "DATAFORM", m_codes);
        BindCodes(m_solvanFormat, m_ui.solvanFormat, "SDATAFORM", m_codes);
        BindList(m_fieldName, m_ui.fieldName, "ename", "fname");
        // The field name list is narrowed by tname; GetDataDictionary later sets the value to the
        // file's table.
        m_fieldName.SetMyComboFilterField(QStringLiteral("tname"));
        BindList(m_codeType, m_ui.codes, "typeid", "cdesc");
        Fill(m_codeType, *m_ui.codes, m_stagingTypes, QString());
        // Returning here ends only this step; forms without a validation tab skip its combos.
        if (!m_ui.HasValidation())
            return;
        BindList(m_lookupType, m_ui.lookupType, "typeid", "cdesc");
        Fill(m_lookupType, *m_ui.lookupType, m_stagingTypes, QStringLiteral("<Select Lookup Type>"));
        BindList(m_parentTable, m_ui.parentTable, "tname", "tdesc");
        Fill(m_parentTable, *m_ui.parentTable, m_tableList, QStringLiteral("<Select Parent Table>"));
        BindList(m_parentField, m_ui.parentField, "ename", "fname");
        m_parentField.SetMyComboFilterField(QStringLiteral("tname"));
        // Nothing is checked yet: the combos beside the boxes wait hidden.
        ParentKeyClicked({});
        LookupClicked();
    });
}

void ElementRecord::GetDataDictionary(const ElementFile& file)
{
    Run("GetDataDictionary", [&] {
        // The dictionary is read again only when the file's table differs, ignoring case, from the
        // loaded one.
        if (!m_dictionary || m_dictionary->TableName().compare(file.table, Qt::CaseInsensitive) != 0) {
            const ui::WaitCursor hourglass;
            auto dictionary = std::make_unique<definitions::CDataDictionary>();
            dictionary->SetObjectType(file.object);
            // A failed read is told by the reader; the proposals then find no column.
            dictionary->GetDatabaseDictionary(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging), true,
                                              file.table);
            // Replaced only after the read returns; a read that throws leaves the previous
            // dictionary in place.
            m_dictionary = std::move(dictionary);
        }
        // The field list is filtered and refilled even when the dictionary is kept.
        m_fieldName.SetMyComboFilterValue(file.table);
        Fill(m_fieldName, *m_ui.fieldName, m_tableFields, QString());
    });
}

void ElementRecord::SetNewElementDefaults()
{
    for (QComboBox* box : {m_ui.fieldName, m_ui.dataType, m_ui.usage, m_ui.valueType, m_ui.codes})
        FirstLine(box);
    // Without a value format control its handler is not used.
    if (m_ui.valueFormat)
        m_valueFormat.FindSelectedCodeNameIndex(QStringLiteral("NCASE"));
    m_solvanFormat.FindSelectedCodeNameIndex(QStringLiteral("THESAME"));
    if (!m_ui.HasValidation())
        return;
    // An empty file never matches the lookups table, so a checked parent key shows both parent
    // combos.
    ParentKeyClicked({});
    LookupClicked();
}

void ElementRecord::PutRsInForm(adodb::Recordset& rs, const ElementFile& file)
{
    Run("PutRsInForm", [&] {
        adodb::Fields& fields = rs.Fields();
        // The field list must already be filtered to the file's table by GetDataDictionary, or the
        // stored field may not be found.
        m_fieldName.SetSelectedCodeId(fields.Item(QStringLiteral("de_field")));
        m_ui.description->setText(EditorFieldText(rs, QStringLiteral("de_desc")));
        m_ui.length->setText(EditorFieldText(rs, QStringLiteral("de_length")));
        m_dataType.SetSelectedCodeId(fields.Item(QStringLiteral("de_dtype")));
        m_usage.SetSelectedCodeId(fields.Item(QStringLiteral("de_usage")));
        m_ui.value->setText(EditorFieldText(rs, QStringLiteral("de_value")));
        m_valueType.SetSelectedCodeId(fields.Item(QStringLiteral("de_vtype")));
        m_codeType.SetSelectedCodeId(fields.Item(QStringLiteral("de_code")));
        if (m_ui.valueFormat)
            m_valueFormat.SetSelectedCodeId(fields.Item(QStringLiteral("de_format")));
        m_solvanFormat.SetSelectedCodeId(fields.Item(QStringLiteral("de_soform")));
        m_ui.notes->SetTextRTF(EditorFieldText(rs, QStringLiteral("de_notes")));
        if (!m_ui.HasValidation())
            return;
        m_ui.uniqueId->setChecked(Flag(rs, "isuniqueid"));
        m_ui.parentKey->setChecked(Flag(rs, "isparentid"));
        m_parentTable.SetSelectedCodeId(fields.Item(QStringLiteral("tparent")));
        // The parent field list is the chosen table's: filled before its line is chosen.
        ParentTableClicked();
        m_parentField.SetSelectedCodeId(fields.Item(QStringLiteral("tpfield")));
        m_ui.lookup->setChecked(Flag(rs, "islookup"));
        m_lookupType.SetSelectedCodeId(fields.Item(QStringLiteral("typeid")));
    });
    // Runs outside the step above and with the real file, so a lookups file keeps the parent
    // combos hidden.
    if (m_ui.HasValidation()) {
        // The combos of the validation tab shown or hidden for the flags just set.
        ParentKeyClicked(file);
        LookupClicked();
    }
}

void ElementRecord::PutFormInRs(adodb::Recordset& rs, const ElementFile& file)
{
    Run("PutFormInRs", [&] {
        adodb::Fields& fields = rs.Fields();
        const auto set = [&](const char* column, const sys::Variant& value) {
            fields.Item(QLatin1String(column)).SetValue(value);
        };
        set("de_soform", m_solvanFormat.GetSelectedCodeId());
        set("de_table", file.table);
        set("de_field", m_fieldName.GetSelectedCodeId());
        set("de_length", LengthValue(m_ui.length->text()));
        set("de_desc", m_ui.description->text().trimmed());
        set("de_dtype", m_dataType.GetSelectedCodeId());
        set("de_usage", m_usage.GetSelectedCodeId());
        set("de_value", m_ui.value->text().trimmed());
        set("de_vtype", m_valueType.GetSelectedCodeId());
        set("de_code", m_codeType.GetSelectedCodeId());
        set("de_notes", m_ui.notes->TextRTF());
        if (m_ui.valueFormat) {
            set("de_format", m_valueFormat.GetSelectedCodeId());
        } else if (framework::clsAllForms::ReturnFieldValue(fields.Item(QStringLiteral("de_format")))
                       .toString()
                       .trimmed()
                       .isEmpty()) {
            // Without an import format control an element keeps its format, or takes "As Is".
            set("de_format", QStringLiteral("4049161008182533"));
        }
        const bool validation = m_ui.HasValidation();
        // Without a validation tab every flag is written false and the parent and lookup columns
        // are emptied.
        const bool parent = validation && m_ui.parentKey->isChecked();
        const bool lookups = file.table == kLookupsTable;
        set("isuniqueid", validation && m_ui.uniqueId->isChecked());
        set("isparentid", parent);
        set("tparent", !parent ? QString() : lookups ? QStringLiteral("TYPES") : m_parentTable.GetSelectedCodeId());
        set("tpfield", !parent ? QString() : lookups ? QStringLiteral("TYPEID") : m_parentField.GetSelectedCodeId());
        set("islookup", validation && m_ui.lookup->isChecked());
        set("typeid", validation && m_ui.lookup->isChecked() ? m_lookupType.GetSelectedCodeId() : QString());
    });
}

double ElementRecord::LengthValue(const QString& text)
{
    return sys::NumericText::value(framework::basApplication::NumberOrZero(text));
}

std::optional<InvalidEntry> ElementRecord::Check() const
{
    const QString missing = QStringLiteral("Missing Data");
    // The first failing check wins: length first, then description, each naming the control to
    // focus.
    if (LengthValue(m_ui.length->text()) == 0.0)
        return InvalidEntry{kLengthMissing, missing, m_ui.length};
    if (m_ui.description->text().trimmed().isEmpty())
        return InvalidEntry{QStringLiteral("Please Field Description."), missing, m_ui.description};
    return std::nullopt;
}

void ElementRecord::SetSelectedField(const ElementFile& file)
{
    Run("SetSelectedField", [&] {
        // Read before the defaults below: length 0, the first data type and usage "Not Used" stay
        // when the dictionary lacks the column.
        const QString fieldName = m_fieldName.GetSelectedCodeId();
        m_ui.length->setText(QStringLiteral("0"));
        FirstLine(m_ui.dataType);
        m_usage.FindSelectedCodeDescIndex(QStringLiteral("Not Used"));
        if (m_dictionary && m_dictionary->FieldDictionaryRs() && !fieldName.isEmpty()) {
            adodb::Recordset& columns = *m_dictionary->FieldDictionaryRs();
            // The dictionary holds column names in upper case.
            const framework::ScopedFilter ofField(
                columns, adodb::FilterCriteria::Equals(QStringLiteral("fieldname"), fieldName.toUpper()));
            // On a match, the length, the type (matched by code name in upper case), the shown
            // field text as description, and usage "Required" replace the defaults.
            if (!columns.IsEOF()) {
                m_ui.length->setText(EditorFieldText(columns, QStringLiteral("fieldlength")));
                m_dataType.FindSelectedCodeNameIndex(EditorFieldText(columns, QStringLiteral("fieldtype")).toUpper());
                m_ui.description->setText(m_ui.fieldName->currentText().trimmed());
                m_usage.FindSelectedCodeDescIndex(QStringLiteral("Required"));
            }
        }
        // Notes are tried whether or not the dictionary knew the field.
        SetNotes(file, fieldName);
    });
}

void ElementRecord::SetNotes(const ElementFile& file, const QString& fieldName)
{
    // Notes are filled only while empty, so text the user typed is never replaced; without the
    // field list nothing is filled.
    if (!m_ui.notes->Text().isEmpty() || !m_tableFields)
        return;
    const framework::ScopedFilter ofField(
        *m_tableFields, adodb::FilterCriteria::And(adodb::FilterCriteria::Equals(QStringLiteral("tname"), file.table),
                                                   adodb::FilterCriteria::Equals(QStringLiteral("ename"), fieldName)));
    if (!m_tableFields->IsEOF())
        m_ui.notes->SetText(EditorFieldText(*m_tableFields, QStringLiteral("edesc")));
}

void ElementRecord::ParentKeyClicked(const ElementFile& file)
{
    Run("chkParentKey_Click", [&] {
        if (m_ui.parentKey->isChecked()) {
            // A lookups file's parent is fixed; nothing to choose.
            const bool choose = file.table != kLookupsTable;
            m_ui.parentTable->setVisible(choose);
            m_ui.parentField->setVisible(choose);
            return;
        }
        // Unchecked, both combos are hidden and the table goes back to its first line. The field
        // list is refilled for that table, so a later check starts from there.
        m_ui.parentTable->setVisible(false);
        m_ui.parentField->setVisible(false);
        FirstLine(m_ui.parentTable);
        ParentTableClicked();
    });
}

void ElementRecord::LookupClicked()
{
    Run("chkLookupType_Click", [&] {
        m_ui.lookupType->setVisible(m_ui.lookup->isChecked());
        // Hiding the lookup type also resets it to the first line, so a later check starts fresh.
        if (!m_ui.lookup->isChecked())
            FirstLine(m_ui.lookupType);
    });
}

void ElementRecord::ParentTableClicked()
{
    Run("cboParentTable_Click", [&] {
        // The parent field list is narrowed to the chosen table's fields and refilled.
        m_parentField.SetMyComboFilterValue(m_parentTable.GetSelectedCodeId());
        Fill(m_parentField, *m_ui.parentField, m_tableFields, QString());
    });
}

QString ElementRecord::UsageDescription(const adodb::Field& usage) const
{
    // The usage handler gives the description of the code held in that field.
    return m_usage.GetSelectedCodeDescription(usage);
}

}  // namespace elements
