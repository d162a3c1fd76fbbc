/*
 * Edits the code types in the types table of the staging database through the EditorController
 * base, which is given a profile naming the table, key, list and captions. PutRsInForm and
 * PutFormInRs move the type id, description and notes between the form and a recordset. AllOk
 * needs both texts and a type id that no other row holds, checked through m_typeId, a UniqueValue
 * over the typeid column of rows keyed by typerefid.
 */
#include "staging/CTarnTypes.h"

#include "framework/editors/EditorForm.h"
#include "framework/values/RecordReading.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"

#include "ui_frmTarnTypes.h"

namespace staging {

namespace {

const QString kTable = QStringLiteral("types");
const QString kKey = QStringLiteral("typerefid");
constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;

}  // namespace

// m_typeId looks at typeid among the rows of types, told apart by typerefid, in the staging
// database.
CTarnTypes::CTarnTypes(Ui::frmTarnTypes& ui)
    : EditorController(TarnTypesProfile()), m_ui(ui), m_typeId{kStaging, kTable, kKey, QStringLiteral("typeid")}
{
}

framework::EditorProfile CTarnTypes::TarnTypesProfile()
{
    framework::EditorProfile profile;
    profile.className = QStringLiteral("CTarnTypes");
    profile.table = kTable;
    profile.keyField = kKey;
    profile.location = kStaging;
    profile.detailCaption = QStringLiteral("Selected Code Type");
    profile.addingCaption = QStringLiteral("Adding NEW Code Type");
    profile.deleteTitle = QStringLiteral("Delete Code Type");
    profile.deleteColumns = 2;
    // The list loads the key, type id and description, shows the last two, and is ordered by type
    // id.
    profile.listSetFields = QStringLiteral("typerefid,typeid,cdesc");
    profile.listFields = {QStringLiteral("typeid"), QStringLiteral("cdesc")};
    profile.listOrderBy = QStringLiteral("typeid");
    profile.firstInput = QStringLiteral("txtInput_0");
    return profile;
}

void CTarnTypes::PutRsInForm(adodb::Recordset& rs)
{
    m_ui.txtInput_0->setText(framework::EditorFieldText(rs, QStringLiteral("typeid")));
    m_ui.txtInput_1->setText(framework::EditorFieldText(rs, QStringLiteral("cdesc")));
    m_ui.rtbInput->SetTextRTF(framework::EditorFieldText(rs, QStringLiteral("notes")));
}

void CTarnTypes::PutFormInRs(adodb::Recordset& rs)
{
    adodb::Fields& fields = rs.Fields();
    // Only a new row gets a key; an edited type keeps its typerefid.
    if (IsAdding())
        fields.Item(kKey).SetValue(NewSequentialID());
    // Stored trimmed with its case kept, the same text AllOk checks for uniqueness.
    fields.Item(QStringLiteral("typeid")).SetValue(m_ui.txtInput_0->text().trimmed());
    fields.Item(QStringLiteral("cdesc")).SetValue(m_ui.txtInput_1->text().trimmed());
    fields.Item(QStringLiteral("notes")).SetValue(m_ui.rtbInput->TextRTF());
}

bool CTarnTypes::AllOk()
{
    const QString missing = QStringLiteral("Missing Data");
    // Trimmed, so spaces alone count as missing, and the uniqueness check sees what will be
    // stored.
    const QString typeId = m_ui.txtInput_0->text().trimmed();
    if (typeId.isEmpty()) {
        ShowInvalid(QStringLiteral("Please enter Type Id."), missing, m_ui.txtInput_0);
        return false;
    }
    if (m_ui.txtInput_1->text().trimmed().isEmpty()) {
        ShowInvalid(QStringLiteral("Please enter Description."), missing, m_ui.txtInput_1);
        return false;
    }
    // Codes and translation items find their type by its Type Id: a second type under the same
    // one would take them over.
    if (m_typeId.TakenByOtherRow(typeId, m_typeId.EditedRowKey(IsAdding()))) {
        // The row being edited is left out through EditedRowKey, so saving a type under its own id
        // again is accepted.
        ShowInvalid(QStringLiteral("Type Id %1 is already used by another Code Type. Please enter another Type Id.")
                        .arg(typeId),
                    QStringLiteral("Invalid data"), m_ui.txtInput_0);
        return false;
    }
    return true;
}

}  // namespace staging
