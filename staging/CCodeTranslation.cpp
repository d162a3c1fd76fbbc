/*
 * Binds the data translation item editor's three text boxes to the codetrans rows of the staging
 * database, which the tree lists grouped under their code type. The profile gives the
 * TreeListController base its table, key, list columns and captions. PutRsInForm and PutFormInRs
 * copy the three values between the recordset and the boxes, and AllOk turns down any box left
 * blank.
 */
#include "staging/CCodeTranslation.h"

#include "framework/values/RecordReading.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "staging/CodeTypeParents.h"

#include "ui_frmCodeTranslation.h"

namespace staging {

namespace {

const QString kKey = QStringLiteral("refid");
const QString kType = QStringLiteral("typeid");
const QString kDesc = QStringLiteral("cdesc");
const QString kSolvanId = QStringLiteral("solvanid");
const QString kImportId = QStringLiteral("importid");

}  // namespace

CCodeTranslation::CCodeTranslation(Ui::frmCodeTranslation& ui)
    : TreeListController(CodeTranslationProfile(),
                         CodeTypeParents(kType, kDesc, QStringLiteral("Data Translation Items List")),
                         {ui.tvwList, ui.chkDetails, ui.cmdExpColl, ui.fraFrame_0, {}}),
      m_ui(ui)
{
}

framework::EditorProfile CCodeTranslation::CodeTranslationProfile()
{
    framework::EditorProfile profile;
    profile.className = QStringLiteral("CCodeTranslation");
    profile.table = QStringLiteral("codetrans");
    profile.keyField = kKey;
    profile.location = mdlMainFunc::DataLocation::StagingDatabase;
    profile.detailCaption = QStringLiteral("Selected Data Translation Item");
    profile.addingCaption = QStringLiteral("Adding NEW Data Translation Item");
    profile.deleteTitle = QStringLiteral("Delete Data Translation Item");
    profile.deleteColumns = 3;
    // These fields, in this order, are the list columns; deleteColumns matches their count of
    // three.
    profile.listFields = {kDesc, kSolvanId, kImportId};
    profile.listOrderBy = kDesc;
    profile.firstInput = QStringLiteral("txtInput_0");
    return profile;
}

void CCodeTranslation::PutRsInForm(adodb::Recordset& rs)
{
    m_ui.txtInput_0->setText(framework::EditorFieldText(rs, kDesc));
    m_ui.txtInput_1->setText(framework::EditorFieldText(rs, kSolvanId));
    m_ui.txtInput_2->setText(framework::EditorFieldText(rs, kImportId));
}

void CCodeTranslation::PutFormInRs(adodb::Recordset& rs)
{
    adodb::Fields& fields = rs.Fields();
    if (IsAdding()) {
        // Only a new row gets a key and a type: the key is a fresh sequential ID and the type is
        // the tree parent chosen now. An edit therefore never moves an existing item to another
        // code type.
        fields.Item(kKey).SetValue(NewSequentialID());
        fields.Item(kType).SetValue(CurrentParent());
    }
    // Values are stored trimmed, matching the trimmed check in AllOk, so a box holding only spaces
    // is turned down rather than saved as blank.
    fields.Item(kDesc).SetValue(m_ui.txtInput_0->text().trimmed());
    fields.Item(kSolvanId).SetValue(m_ui.txtInput_1->text().trimmed());
    fields.Item(kImportId).SetValue(m_ui.txtInput_2->text().trimmed());
}

bool CCodeTranslation::AllOk()
{
    const struct {
        QLineEdit* box;
        const char* message;
    } required[] = {
        {m_ui.txtInput_0, "Please Enter Data Translation Item Description."},
        {m_ui.txtInput_1, "Please Enter MorvikVosk Value."},
        {m_ui.txtInput_2, "Please Enter Import Data Value."},
    };
    // Boxes are checked in order, and only the first blank one is reported, with that box passed
    // to ShowInvalid. For example, a description and an import value with no Solvan value stops at
    // the second entry.
    for (const auto& r : required) {
        if (r.box->text().trimmed().isEmpty()) {
            ShowInvalid(QLatin1String(r.message), QStringLiteral("Missing Data"), r.box);
            return false;
        }
    }
    return true;
}

}  // namespace staging
