/*
 * Edits the codes in the lookups table of the staging database, grouped under the code types shown
 * in a tree beside the list. TreeListController does the tree and list work, given the profile and
 * a CodeTypeParents that groups rows by e_type and labels them from e_label. The chosen type,
 * CurrentParent, is the type a new code is stored under and the type within which duplicates are
 * sought. LockForEdit records the row's type and code when an edit begins, so that IsDuplicate,
 * called from AllOk, can tell the row's own code from another row's.
 */
#include "staging/CTarnCodes.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "framework/editors/EditorForm.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/system/NumericText.h"
#include "staging/CodeTypeParents.h"

#include "ui_frmTarnCodes.h"

namespace staging {

namespace {

const QString kClassName = QStringLiteral("CTarnCodes");
const QString kTable = QStringLiteral("lookups");
const QString kKey = QStringLiteral("refid");
const QString kType = QStringLiteral("e_type");
const QString kCode = QStringLiteral("e_code");
const QString kLabel = QStringLiteral("e_label");
const QString kStateCode = QStringLiteral("e_statecode");
const QString kSequence = QStringLiteral("e_sequence");
constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;

}  // namespace

CTarnCodes::CTarnCodes(Ui::frmTarnCodes& ui)
    : TreeListController(TarnCodesProfile(), CodeTypeParents(kType, kLabel, QStringLiteral("Codes List")),
                         {ui.tvwList, ui.chkDetails, ui.cmdExpColl, ui.fraFrame_0, {}}),
      m_ui(ui)
{
}

framework::EditorProfile CTarnCodes::TarnCodesProfile()
{
    framework::EditorProfile profile;
    profile.className = kClassName;
    profile.table = kTable;
    profile.keyField = kKey;
    profile.location = kStaging;
    profile.detailCaption = QStringLiteral("Selected Code");
    profile.addingCaption = QStringLiteral("Adding NEW Code");
    profile.deleteTitle = QStringLiteral("Delete Code");
    profile.deleteColumns = 2;
    // Columns in order: code, label, state code, sequence; the list is ordered by code.
    profile.listFields = {kCode, kLabel, kStateCode, kSequence};
    profile.listOrderBy = kCode;
    profile.firstInput = QStringLiteral("txtInput_0");
    return profile;
}

void CTarnCodes::ShowParentRows(const QTreeWidgetItem& typeNode)
{
    TreeListController::ShowParentRows(typeNode);
    // Runs after the base has filled the rows; column 3 is the fourth listed field, e_sequence.
    for (int i = 0; i < m_ui.lvwView->topLevelItemCount(); ++i)
        m_ui.lvwView->topLevelItem(i)->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

void CTarnCodes::SetDefaults()
{
    // A new code starts with sequence 0, which AllOk accepts.
    m_ui.txtInput_3->setText(QStringLiteral("0"));
}

void CTarnCodes::LockForEdit()
{
    // Type and code are joined with no separator, the same joining IsDuplicate uses; with no edit
    // record the key is empty.
    m_rememberedKey = grsEditRecord ? framework::EditorFieldText(*grsEditRecord, kType)
                                          + framework::EditorFieldText(*grsEditRecord, kCode)
                                    : QString();
}

void CTarnCodes::PutRsInForm(adodb::Recordset& rs)
{
    m_ui.txtInput_0->setText(framework::EditorFieldText(rs, kCode));
    m_ui.txtInput_1->setText(framework::EditorFieldText(rs, kLabel));
    m_ui.txtInput_2->setText(framework::EditorFieldText(rs, kStateCode));
    // Passed through NumberOrZero, the same conversion PutFormInRs applies before storing.
    m_ui.txtInput_3->setText(framework::basApplication::NumberOrZero(framework::EditorFieldText(rs, kSequence)));
}

void CTarnCodes::PutFormInRs(adodb::Recordset& rs)
{
    adodb::Fields& fields = rs.Fields();
    if (IsAdding()) {
        fields.Item(kKey).SetValue(NewSequentialID());
        // Only a new code takes its type from the tree's choice; an edited code keeps its stored
        // type.
        fields.Item(kType).SetValue(CurrentParent());
    }
    fields.Item(kCode).SetValue(m_ui.txtInput_0->text().trimmed());
    fields.Item(kLabel).SetValue(m_ui.txtInput_1->text().trimmed());
    fields.Item(kStateCode).SetValue(m_ui.txtInput_2->text().trimmed());
    fields.Item(kSequence).SetValue(
        sys::NumericText::value(framework::basApplication::NumberOrZero(m_ui.txtInput_3->text())));
}

bool CTarnCodes::IsDuplicate(const QString& code) const
{
    // Both values go in as the builder's quoted literals, so any text (quotes too) is compared
    // as it is.
    QString condition = gobjStrBuild->BuildSqlFieldAndValue(QString(), kCode, code);
    // The second call extends the first condition, so the search is for this code within the
    // current type only.
    condition = gobjStrBuild->BuildSqlFieldAndValue(condition, kType, CurrentParent());
    const bool exists = gobjDataAccess->RecordExistsWhere(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging),
                                                          kTable, kCode, condition);
    // Editing code X of type T remembers TX: keeping X finds a row but TX equals the remembered
    // key, so it is not a duplicate; changing it to an existing Y gives TY, which differs, so it
    // is.
    return exists && (IsAdding() || CurrentParent() + code != m_rememberedKey);
}

bool CTarnCodes::AllOk()
{
    const QString missing = QStringLiteral("Missing Data");
    // The trimmed code is both checked and stored.
    const QString code = m_ui.txtInput_0->text().trimmed();
    if (code.isEmpty()) {
        ShowInvalid(QStringLiteral("Please Enter Code Id."), missing, m_ui.txtInput_0);
        return false;
    }
    if (m_ui.txtInput_1->text().trimmed().isEmpty()) {
        ShowInvalid(QStringLiteral("Please Enter Description."), missing, m_ui.txtInput_1);
        return false;
    }
    if (IsDuplicate(code)) {
        ShowInvalid(QStringLiteral("Code ") + code + QStringLiteral(" already exists!"), QStringLiteral("Invalid data"),
                    m_ui.txtInput_0);
        // After the refusal the box is cleared when adding, or reset to the stored code when
        // editing, so a rejected value is not left in place.
        m_ui.txtInput_0->setText(IsAdding() || !grsEditRecord ? QString()
                                                              : framework::EditorFieldText(*grsEditRecord, kCode));
        return false;
    }
    return true;
}

}  // namespace staging
