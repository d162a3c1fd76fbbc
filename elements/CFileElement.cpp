#include "elements/CFileElement.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "framework/EditorForm.h"
#include "framework/Globals.h"
#include "framework/ItemKey.h"
#include "framework/ParentTree.h"
#include "framework/RecordReading.h"
#include "framework/ScopedFilter.h"
#include "framework/basApplication.h"
#include "framework/clsAllForms.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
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

using framework::FieldText;

long long WholeNumber(adodb::Recordset& rs, const QString& name)
{
    return std::llround(sys::NumericText::value(FieldText(rs, name)));
}

}  // namespace

CFileElement::CFileElement(const ElementEditorKind& kind, const ElementEditorControls& controls)
    : EditorController(ElementProfile(kind)), m_kind(kind), m_ui(controls), m_record(controls.detail, kind.className),
      m_tree(*controls.tree, *controls.expColl)
{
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
    profile.saveKind = framework::SaveKind::B;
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

void CFileElement::GetViewData()
{
    // The files are read once per opening; only the elements are read again after a change.
    if (!m_fileList)
        RunStep(QStringLiteral("GetTreeViewData"), [&] { GetTreeViewData(); });
    EditorController::GetViewData();
}

void CFileElement::GetTreeViewData()
{
    const QString where =
        gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("dl_direct"), m_kind.directionCodeId,
                                            adodb::DataTypeEnum::Char, QStringLiteral("="), QStringLiteral("AND"));
    m_fileList = gobjDataAccess->SelectRecordWhere(
        mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), QStringLiteral("dlinkfile"),
        QStringLiteral("dl_fileid,dl_desc,dl_table,dl_dbc,dl_object,dl_order"), where, true, true,
        QStringLiteral("dl_order"));
    m_hasFiles = m_fileList && !framework::HasNoRows(*m_fileList);
}

void CFileElement::ShowViewData()
{
    ShowTreeViewData();
    EnableDisableForm();
}

void CFileElement::EnableDisableForm()
{
    if (m_hasFiles)
        return;
    for (QWidget* frame : {m_ui.listFrame, m_ui.detailFrame, m_ui.treeFrame})
        frame->setEnabled(false);
}

void CFileElement::ShowTreeViewData()
{
    RunStep(QStringLiteral("ShowTreeViewData"), [&] {
        m_tree.Rebuild(
            m_hasFiles, m_kind.nothingFound, [&] { AddFileNodes(); },
            [&](QTreeWidgetItem* node) {
                // Always refill the list, also for the file it showed before.
                m_file.id.clear();
                SetListViewFilter(node);
            });
    });
}

void CFileElement::AddFileNodes()
{
    adodb::Recordset& files = *m_fileList;
    adodb::Recordset* const elements = ListSet();
    const bool details = m_ui.details->isChecked();
    for (files.MoveFirst(); !files.IsEOF(); files.MoveNext()) {
        const QString id = FieldText(files, QStringLiteral("dl_fileid"));
        QTreeWidgetItem* const node =
            m_tree.AddParent(framework::ParentTree::NodeText(FieldText(files, QStringLiteral("dl_desc")),
                                                             FieldText(files, QStringLiteral("dl_order"))),
                             id, m_file.id);
        if (!details || !elements)
            continue;
        const framework::ScopedFilter ofFile(*elements, adodb::FilterCriteria::Equals(kFileKey, id));
        for (; !elements->IsEOF(); elements->MoveNext())
            framework::ParentTree::AddChild(*node, FieldText(*elements, QStringLiteral("de_desc")),
                                            FieldText(*elements, kKey));
    }
}

void CFileElement::SetListViewFilter(QTreeWidgetItem* xNode)
{
    if (!xNode)
        return;
    RunStep(QStringLiteral("SetListViewFilter"), [&] {
        adodb::Recordset* const elements = ListSet();
        if (!m_hasFiles) {
            // No file: no element of any file is listed.
            framework::clsAllForms::SetFrameCaption(kListCaption, {}, {});
            m_ui.listFrame->setTitle(kListCaption);
            if (elements)
                elements->SetFilter(adodb::FilterCriteria::Equals(kFileKey, QString()));
            ShowListViewData();
            // Not even rows that lost their file.
            if (List() && List()->topLevelItemCount() > 0) {
                List()->clear();
                SetMenuState(basMenu::MenuMode::BrowseMode);
            }
            return;
        }
        QTreeWidgetItem* const fileNode = framework::ParentTree::ParentOf(*xNode);
        if (!fileNode)
            return;
        const QString id = framework::ItemRecordKey(*fileNode);
        if (id == m_file.id)
            return;
        m_file = ElementFile{id, QString(), QStringLiteral("TABLE")};
        {
            const framework::ScopedFilter ofFile(*m_fileList,
                                                 adodb::FilterCriteria::Equals(QStringLiteral("dl_fileid"), id));
            if (!m_fileList->IsEOF()) {
                m_file.table = FieldText(*m_fileList, QStringLiteral("dl_table"));
                m_file.object = FieldText(*m_fileList, QStringLiteral("dl_object"));
            }
        }
        ShowRowsOf(*m_ui.listFrame, kListCaption, *fileNode, kFileKey);
    });
}

void CFileElement::ExpandCollapse()
{
    RunStep(QStringLiteral("ExpandCollapse"), [&] { m_tree.ExpandCollapse(); });
}

void CFileElement::TreeFocusChanged(bool hasFocus)
{
    m_tree.FocusChanged(hasFocus);
}

QStringList CFileElement::ListRowTexts(adodb::Recordset& rs) const
{
    // Numbered by position, whatever the stored order.
    return {NextListNumber(m_kind.numberWidth), FieldText(rs, QStringLiteral("de_desc")),
            FieldText(rs, QStringLiteral("de_length")),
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
    SetFormReady(true);
}

void CFileElement::PutFormInRs(adodb::Recordset& rs)
{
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
    if (adodb::Recordset* const elements = ListSet(); elements && !framework::HasNoRows(*elements)) {
        for (elements->MoveFirst(); !elements->IsEOF(); elements->MoveNext())
            highest = std::max(highest, WholeNumber(*elements, kOrder));
    }
    return highest + 1;
}

bool CFileElement::AllOk()
{
    const std::optional<InvalidEntry> invalid = m_record.Check();
    if (invalid)
        ShowInvalid(invalid->message, invalid->title, invalid->control);
    return !invalid;
}

bool CFileElement::DeleteRow(const QString& key)
{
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
            const QString key = FieldText(*elements, kKey);
            if (key != m_deletedKey.trimmed())
                remaining << key;
        }
    }
    const auto orders = gobjDataAccess->SelectRecordWhere(
        mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), kTable, QStringLiteral("de_recid,de_order"),
        gobjStrBuild->BuildSqlFieldAndValue(QString(), kFileKey, m_file.id, adodb::DataTypeEnum::Char,
                                            QStringLiteral("="), QStringLiteral("AND")),
        false);
    long long number = 0;
    for (const QString& key : remaining) {
        ++number;
        const framework::ScopedFilter ofElement(*orders, adodb::FilterCriteria::Equals(kKey, key));
        if (!orders->IsEOF())
            orders->Fields().Item(kOrder).SetValue(static_cast<std::int64_t>(number));
    }
    if (!gobjDataAccess->UpdateRecordSet(mdlMainFunc::GetDL(kLink), mdlMainFunc::GetIC(kLink), orders)) {
        const ui::DefaultCursor pointer;
        ui::UiService::current().msgBox(QStringLiteral("Error updating element order"),
                                        ui::MsgBox::OKOnly | ui::MsgBox::Exclamation,
                                        QStringLiteral("Set Element Order"));
    }
}

void CFileElement::SetMenuState(basMenu::MenuMode mode)
{
    const bool browse = mode == basMenu::MenuMode::BrowseMode;
    const bool editing = mode == basMenu::MenuMode::EditingMode;
    const QTreeWidget* const list = List();
    const bool hasItems = list && list->topLevelItemCount() > 0;
    gblnBrowseMode = browse;
    gblnEditMode = editing;
    gblnMenuSave = editing;
    gblnMenuCancel = editing;
    gblnMenuNew = browse && m_hasFiles;
    gblnMenuEdit = browse && hasItems;
    gblnMenuDelete = browse && hasItems;
    gblnRecordSelected = false;
    // Another file is chosen only between edits: a click on one while editing would leave the
    // entries without their file.
    m_ui.tree->setEnabled(!editing);
    basMenu::ApplyMenuState();
}

void CFileElement::SetSelectedField()
{
    if (FormReady())
        m_record.SetSelectedField(m_file);
}

void CFileElement::ParentKeyClicked()
{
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
