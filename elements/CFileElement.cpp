/*
 * Controller of the element editor: a tree of file definitions from dlinkfile, each opening a list
 * of its dlelement rows, with the detail form delegated to m_record. ShowParentRows records the
 * chosen file's id, table and object in m_file, which the defaults, show, save, field choice and
 * parent key steps pass on to m_record. Adding stamps a new key, the file id and the next order
 * number. A delete remembers its key, so that AfterDelete can renumber the remaining elements from
 * 1 in listed order and write the numbers back in one update.
 */
#include "elements/CFileElement.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "framework/editors/EditorForm.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "framework/editors/clsAllForms.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace elements {

namespace {

const QString kTable = QStringLiteral("dlelement");
const QString kKey = QStringLiteral("de_recid");
const QString kFileKey = QStringLiteral("de_fileid");
const QString kOrder = QStringLiteral("de_order");
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;

const QString kListCaption = QStringLiteral("Element List");

using framework::TrimmedFieldText;

// llround rounds half away from zero, so a stored order of "2.5" counts as 3.
long long WholeNumber(adodb::Recordset& rs, const QString& name)
{
    return std::llround(sys::NumericText::value(TrimmedFieldText(rs, name)));
}

}  // namespace

// The one kind chooses the profile, the tree parents and the class name that the record helper
// reports under.
CFileElement::CFileElement(const ElementEditorKind& kind, const ElementEditorControls& controls)
    : TreeListController(ElementProfile(kind), ElementFiles(kind), controls.tree), m_kind(kind),
      m_record(controls.detail, kind.className)
{
}

framework::TreeParents CFileElement::ElementFiles(const ElementEditorKind& kind)
{
    framework::TreeParents files;
    files.location = kLink;
    files.table = QStringLiteral("dlinkfile");
    files.fields = QStringLiteral("dl_fileid,dl_desc,dl_table,dl_dbc,dl_object,dl_order");
    files.keyField = QStringLiteral("dl_fileid");
    files.textField = QStringLiteral("dl_desc");
    files.orderBy = QStringLiteral("dl_order");
    files.direction = kind.directionCodeId;
    files.orderInText = true;
    files.nothingFound = kind.nothingFound;
    files.rowParentField = kFileKey;
    files.rowTextField = QStringLiteral("de_desc");
    files.listCaption = kListCaption;
    return files;
}

framework::EditorProfile CFileElement::ElementProfile(const ElementEditorKind& kind)
{
    framework::EditorProfile profile;
    profile.className = kind.className;
    profile.table = kTable;
    profile.keyField = kKey;
    profile.location = kLink;
    profile.detailCaption = QStringLiteral("Selected Element");
    profile.addingCaption = QStringLiteral("Adding NEW Element");
    profile.deleteTitle = QStringLiteral("Delete Element");
    profile.deleteColumns = 2;
    profile.listSetFields = QStringLiteral("de_recid,de_order,de_desc,de_field,de_fileid,de_length,de_usage");
    profile.listOrderBy = kOrder;
    profile.firstInput = QStringLiteral("cboFieldName");
    return profile;
}

void CFileElement::GetLookUpData()
{
    m_record.GetLookUpData();
}

void CFileElement::SetComboHandlers()
{
    m_record.SetComboHandlers();
}

void CFileElement::ShowParentRows(const QTreeWidgetItem& fileNode)
{
    // m_file is reset before the lookup, with table "TABLE" and no object, so a file id that is
    // not in the parent set keeps these defaults.
    m_file = ElementFile{CurrentParent(), QString(), QStringLiteral("TABLE")};
    if (adodb::Recordset* const files = ParentSet()) {
        // The filter is scoped to this block, and m_file is complete before the base class lists
        // the file's rows.
        const framework::ScopedFilter ofFile(*files,
                                             adodb::FilterCriteria::Equals(QStringLiteral("dl_fileid"), m_file.id));
        if (!files->IsEOF()) {
            m_file.table = TrimmedFieldText(*files, QStringLiteral("dl_table"));
            m_file.object = TrimmedFieldText(*files, QStringLiteral("dl_object"));
        }
    }
    TreeListController::ShowParentRows(fileNode);
}

// NextListNumber fills the first column with the kind's number width, so rows are numbered in
// listing order.
QStringList CFileElement::ListRowTexts(adodb::Recordset& rs) const
{
    // Numbered by position, whatever the stored order.
    return {NextListNumber(m_kind.numberWidth), TrimmedFieldText(rs, QStringLiteral("de_desc")),
            TrimmedFieldText(rs, QStringLiteral("de_length")),
            m_record.UsageDescription(rs.Fields().Item(QStringLiteral("de_usage")))};
}

void CFileElement::SetDefaults()
{
    m_record.GetDataDictionary(m_file);
    m_record.SetNewElementDefaults();
}

void CFileElement::PutRsInForm(adodb::Recordset& rs)
{
    // Showing a row proposes nothing: the field choice waits until it is shown.
    SetFormReady(false);
    m_record.GetDataDictionary(m_file);
    m_record.PutRsInForm(rs, m_file);
    // Turned back on only after the row is in the form, so the user's later field changes reach
    // SetSelectedField again.
    SetFormReady(true);
}

void CFileElement::PutFormInRs(adodb::Recordset& rs)
{
    // Only a new row gets its key, file id and order here; an edited row keeps its own. m_record
    // writes the other columns in both cases.
    if (IsAdding()) {
        adodb::Fields& fields = rs.Fields();
        fields.Item(kKey).SetValue(NewUniqueKey());
        fields.Item(kFileKey).SetValue(m_file.id);
        fields.Item(kOrder).SetValue(static_cast<std::int64_t>(NextOrderNumber()));
    }
    m_record.PutFormInRs(rs, m_file);
}

long long CFileElement::NextOrderNumber() const
{
    // After the highest listed, so an element added after a delete never shares a place.
    long long highest = 0;
    // Walking the list moves its current row. With listed orders 1, 2 and 5 the result is 6; an
    // empty or missing list gives 1.
    if (adodb::Recordset* const elements = ListSet(); elements && !framework::HasNoRows(*elements)) {
        for (elements->MoveFirst(); !elements->IsEOF(); elements->MoveNext())
            highest = std::max(highest, WholeNumber(*elements, kOrder));
    }
    return highest + 1;
}

// A problem found is shown with its message, title and the control it names; the step succeeds
// only when Check found nothing.
bool CFileElement::AllOk()
{
    const std::optional<InvalidEntry> invalid = m_record.Check();
    if (invalid)
        ShowInvalid(invalid->message, invalid->title, invalid->control);
    return !invalid;
}

bool CFileElement::DeleteRow(const QString& key)
{
    // Kept before the base delete, because AfterDelete runs later and must skip this row while the
    // list still holds it.
    m_deletedKey = key;
    return EditorController::DeleteRow(key);
}

void CFileElement::AfterDelete()
{
    RunStep(QStringLiteral("SaveElementOrder"), [&] { SaveElementOrder(); });
}

void CFileElement::SaveElementOrder()
{
    // The file's elements as listed, in their stored order; the deleted one is still among them.
    QStringList remaining;
    if (adodb::Recordset* const elements = ListSet(); elements && !framework::HasNoRows(*elements)) {
        for (elements->MoveFirst(); !elements->IsEOF(); elements->MoveNext()) {
            const QString key = TrimmedFieldText(*elements, kKey);
            if (key != m_deletedKey.trimmed())
                remaining << key;
        }
    }
    // Fetches the id and order of every element of the current file. Rows that are not in the
    // remaining list are kept but not renumbered.
    const auto orders = gobjDataAccess->SelectRecordWhere(
        mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), kTable, QStringLiteral("de_recid,de_order"),
        gobjStrBuild->BuildSqlFieldAndValue(QString(), kFileKey, m_file.id, adodb::DataTypeEnum::Char,
                                            QStringLiteral("="), QStringLiteral("AND")),
        false);
    // Numbers follow the list from 1. With listed keys A, B and C and B deleted, A gets 1 and C
    // gets 2.
    long long number = 0;
    for (const QString& key : remaining) {
        ++number;
        // A key missing from the fetched set still uses up its number, because the count is raised
        // before the lookup.
        const framework::ScopedFilter ofElement(*orders, adodb::FilterCriteria::Equals(kKey, key));
        if (!orders->IsEOF())
            orders->Fields().Item(kOrder).SetValue(static_cast<std::int64_t>(number));
    }
    // All changed orders go back in one update. A failure is only reported; the row it follows has
    // already been deleted.
    if (!gobjDataAccess->UpdateRecordSet(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), orders)) {
        const ui::DefaultCursor pointer;
        ui::UiService::current().msgBox(QStringLiteral("Error updating element order"),
                                        ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                        QStringLiteral("Set Element Order"));
    }
}

void CFileElement::SetSelectedField()
{
    // Ignored while the form is being filled, so showing a row does not trigger a field proposal.
    if (FormReady())
        m_record.SetSelectedField(m_file);
}

void CFileElement::ParentKeyClicked()
{
    // These three forward the form's button clicks. Of them, only the parent key step needs the
    // current file.
    m_record.ParentKeyClicked(m_file);
}

void CFileElement::LookupClicked()
{
    m_record.LookupClicked();
}

void CFileElement::ParentTableClicked()
{
    m_record.ParentTableClicked();
}

}  // namespace elements
