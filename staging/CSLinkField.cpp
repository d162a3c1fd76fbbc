/*
 * Edits the impfield rows of the link database, the elements that pair a field name (fname) with
 * its Solvan name (ename), listed in a tree under their staging table definitions from imptable.
 * The constructor hands the profile and the tree parents to TreeListController and configures
 * m_solvanName for the name clash check. GetLookUpData fetches the code list that SetComboHandlers
 * loads into the data type combo under FLDTYPE. The Put methods copy fields between the recordset
 * and the inputs, and only a new row gets its key, parent table and order number. Before a save,
 * AllOk checks for blanks, the name's form, the REFID clash and duplicates in the same table.
 */
#include "staging/CSLinkField.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/state/ControlStateEngine.h"
#include "framework/editors/EditorForm.h"
#include "framework/values/Globals.h"
#include "framework/values/basApplication.h"
#include "framework/editors/clsAllForms.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/system/NumericText.h"
#include "staging/StagingName.h"

#include "ui_frmSLinkField.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace staging {

namespace {

const QString kClassName = QStringLiteral("CSLinkField");
const QString kTable = QStringLiteral("impfield");
const QString kKey = QStringLiteral("ifieldid");
const QString kTableKey = QStringLiteral("itableid");
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;

const QString kListCaption = QStringLiteral("Element List");
const QString kNothingFound = QStringLiteral("<No Solvan Data Files Found>");
// Every staging table has this key column; a field of that name would collide with it.
const QString kStagingKeyColumn = QStringLiteral("REFID");

using framework::TrimmedFieldText;

}  // namespace

CSLinkField::CSLinkField(Ui::frmSLinkField& ui)
    : TreeListController(
        SLinkFieldProfile(), StagingTables(),
        {ui.tvwList, ui.chkDetails, ui.cmdExpColl, ui.fraFrame_0, {ui.fraFrame_0, ui.fraFrame_1, ui.fraFrame_2}}),
      m_ui(ui), m_solvanName{kLink, kTable, kKey, QStringLiteral("ename"), kTableKey}
{
}

framework::TreeParents CSLinkField::StagingTables()
{
    framework::TreeParents tables;
    tables.location = kLink;
    tables.table = QStringLiteral("imptable");
    tables.fields = QStringLiteral("itableid,tdesc,iorder");
    tables.keyField = kTableKey;
    tables.textField = QStringLiteral("tdesc");
    tables.orderBy = QStringLiteral("iorder");
    tables.orderInText = true;
    tables.nothingFound = kNothingFound;
    tables.rowParentField = kTableKey;
    tables.rowTextField = QStringLiteral("fname");
    tables.listCaption = kListCaption;
    // A field whose table is gone is still listed, to be corrected.
    tables.listAllWithoutParents = true;
    return tables;
}

framework::EditorProfile CSLinkField::SLinkFieldProfile()
{
    framework::EditorProfile profile;
    profile.className = kClassName;
    profile.table = kTable;
    profile.keyField = kKey;
    profile.location = kLink;
    profile.detailCaption = QStringLiteral("Selected Element");
    profile.addingCaption = QStringLiteral("Adding NEW Element");
    profile.deleteTitle = QStringLiteral("Delete Element");
    profile.deleteColumns = 2;
    profile.listSetFields = QStringLiteral("itableid,ifieldid,iorder,fname,ename,edesc");
    profile.listOrderBy = QStringLiteral("iorder");
    profile.firstInput = QStringLiteral("txtInput_0");
    return profile;
}

void CSLinkField::GetLookUpData()
{
    // Fetched with the link database's location and connection details; SetComboHandlers fills the
    // combo only when this holds a recordset.
    m_codeList = gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink),
                                             framework::CComboArrayHandler::CodeListSql());
}

void CSLinkField::SetComboHandlers()
{
    m_dataType.SetMyComboBox(m_ui.cboDataType);
    m_dataType.SetMyCodeTypeName(QStringLiteral("FLDTYPE"));
    // Without a code list, the data type combo is left unfilled.
    if (m_codeList)
        m_dataType.PutMyCodesIn(*m_codeList, false, QString());
}

QStringList CSLinkField::ListRowTexts(adodb::Recordset& rs) const
{
    // The first column comes from NextListNumber(2), not from the stored iorder.
    return {NextListNumber(2), TrimmedFieldText(rs, QStringLiteral("fname")),
            TrimmedFieldText(rs, QStringLiteral("ename"))};
}

void CSLinkField::PutRsInForm(adodb::Recordset& rs)
{
    const auto text = [&](const char* name) { return framework::EditorFieldText(rs, QLatin1String(name)); };
    m_ui.txtInput_0->setText(text("fname"));
    m_ui.txtInput_1->setText(text("ename"));
    m_ui.txtLength->setText(text("if_length"));
    m_ui.txtInput_2->setPlainText(text("edesc"));
    m_ui.rtbInput->SetTextRTF(text("notes"));
    // The data type is chosen by the code id held in the if_dtype field itself.
    m_dataType.SetSelectedCodeId(rs.Fields().Item(QStringLiteral("if_dtype")));
}

void CSLinkField::PutFormInRs(adodb::Recordset& rs)
{
    adodb::Fields& fields = rs.Fields();
    if (IsAdding()) {
        fields.Item(kKey).SetValue(NewSequentialID());
        fields.Item(kTableKey).SetValue(CurrentParent());
        // Only a new row gets a key, a parent table and an order number; an edit keeps its place
        // and its table.
        fields.Item(QStringLiteral("iorder")).SetValue(static_cast<std::int64_t>(NextOrderNumber()));
    }
    // Both names are stored trimmed and in upper case, the same form AllOk checks; for example, "
    // cust_no " is saved as "CUST_NO".
    fields.Item(QStringLiteral("fname")).SetValue(m_ui.txtInput_0->text().trimmed().toUpper());
    fields.Item(QStringLiteral("ename")).SetValue(m_ui.txtInput_1->text().trimmed().toUpper());
    fields.Item(QStringLiteral("if_length"))
        .SetValue(sys::NumericText::value(framework::basApplication::NumberOrZero(m_ui.txtLength->text())));
    fields.Item(QStringLiteral("if_dtype")).SetValue(m_dataType.GetSelectedCodeId());
    fields.Item(QStringLiteral("edesc")).SetValue(m_ui.txtInput_2->toPlainText().trimmed());
    fields.Item(QStringLiteral("notes")).SetValue(m_ui.rtbInput->TextRTF());
}

long long CSLinkField::NextOrderNumber() const
{
    // After the highest number listed, so a field added after a delete never takes the place of
    // one that is still there.
    long long highest = 0;
    // With no list set, or one with no rows, the next number is 1. For example, iorder values 1, 2
    // and 5 left after a delete give 6; a count of rows would give 4. The scan moves the list
    // set's current row.
    if (adodb::Recordset* const fields = ListSet(); fields && !framework::HasNoRows(*fields)) {
        for (fields->MoveFirst(); !fields->IsEOF(); fields->MoveNext())
            highest = std::max(
                highest, std::llround(sys::NumericText::value(TrimmedFieldText(*fields, QStringLiteral("iorder")))));
    }
    return highest + 1;
}

bool CSLinkField::AllOk()
{
    const std::array<std::pair<QLineEdit*, QLabel*>, 2> names{
        {{m_ui.txtInput_0, m_ui.lblDesc_0}, {m_ui.txtInput_1, m_ui.lblDesc_1}}};
    // The label's own text names the field in the message, so the message follows whatever the
    // form's labels say.
    for (const auto& [box, label] : names) {
        if (box->text().trimmed().isEmpty()) {
            ShowInvalid(label->text() + QStringLiteral(" cannot be blank."), QStringLiteral("Missing Data"), box);
            return false;
        }
    }
    const QString invalid = QStringLiteral("Invalid data");
    // Upper-cased like the saved value, so the checks below test exactly what would be stored.
    const QString column = m_ui.txtInput_1->text().trimmed().toUpper();
    if (!IsStagingName(column)) {
        ShowInvalid(
            QStringLiteral("Please enter a Solvan Name of letters, digits and underscores, starting with a letter."),
            invalid, m_ui.txtInput_1);
        return false;
    }
    // The comparison is on the upper-cased name, so "refid" and "RefId" are turned down too.
    if (column == kStagingKeyColumn) {
        ShowInvalid(
            QStringLiteral("REFID is the key column of every Solvan Data File. Please enter another Solvan Name."),
            invalid, m_ui.txtInput_1);
        return false;
    }
    // The edited row's key, chosen by whether the row is being added, and the row's staging table
    // both go to the check, so an element's name is compared only with the other elements of that
    // table, as the message says.
    if (m_solvanName.TakenByOtherRow(column, m_solvanName.EditedRowKey(IsAdding()), RecordTable())) {
        ShowInvalid(QStringLiteral("Solvan Name %1 is already used by another element of this Solvan Data File. "
                                   "Please enter another Solvan Name.")
                        .arg(column),
                    invalid, m_ui.txtInput_1);
        return false;
    }
    return true;
}

QString CSLinkField::RecordTable() const
{
    // While adding, or with no edit record, the table is the tree parent chosen now. Otherwise it
    // is the itableid stored on the edited record, which choosing another tree parent does not
    // change.
    if (IsAdding() || !grsEditRecord)
        return CurrentParent();
    return grsEditRecord->Fields().Item(kTableKey).Value().toString().trimmed();
}

// Fills defaults only in edit mode on a ready form, and only when a field name was typed and the
// Solvan name box is still empty, so a typed Solvan name is never overwritten. For example, CUSTNO
// gives the Solvan name e_CUSTNO and the description "CUSTNO Field".
void CSLinkField::ImportNameLeft()
{
    if (gblnBrowseMode || !FormReady())
        return;
    const QString name = m_ui.txtInput_0->text();
    if (name.isEmpty() || !m_ui.txtInput_1->text().isEmpty())
        return;
    m_ui.txtInput_1->setText(QStringLiteral("e_") + name);
    m_ui.txtInput_2->setPlainText(name + QStringLiteral(" Field"));
}

}  // namespace staging
