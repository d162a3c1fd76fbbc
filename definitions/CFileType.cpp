#include "definitions/CFileType.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "definitions/FileDefinitionSteps.h"
#include "framework/CEnvironment.h"
#include "framework/EditorForm.h"
#include "framework/Globals.h"
#include "framework/basApplication.h"
#include "framework/clsAllForms.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/Recordset.h"
#include "platform/ui/UiService.h"

#include "ui_frmFileType.h"

#include <algorithm>

namespace definitions {

using namespace filedef;

namespace {

const QString kClassName = QStringLiteral("CFileType");
constexpr auto kChar = adodb::DataTypeEnum::Char;

}  // namespace

CFileType::CFileType(Ui::frmFileType& ui) : EditorController(FileTypeProfile()), m_ui(ui)
{
    // The table combo's change reaches the controller; it goes with the controller.
    m_tableHook = QObject::connect(m_ui.cboTable, &QComboBox::currentIndexChanged, m_ui.cboTable,
                                   [this] { cboTable_Click(); });
}

CFileType::~CFileType()
{
    QObject::disconnect(m_tableHook);
}

framework::EditorProfile CFileType::FileTypeProfile()
{
    return FileDefinitionProfile(kClassName, QStringLiteral("Import"));
}

std::optional<std::int16_t> CFileType::StartLine(const QString& text)
{
    const std::optional<std::int16_t> line = ToInteger(text);
    if (!line)
        return std::nullopt;
    return std::max<std::int16_t>(*line, 1);
}

void CFileType::GetLookUpData()
{
    m_codesRs = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), framework::CComboArrayHandler::CodeListSql(), true);
    m_tableListRs = gobjDataAccess->AllTableRecords(LinkDL(), LinkIC(), QStringLiteral("imptable"), QStringLiteral("*"),
                                                    true, true, QStringLiteral("iorder"));
}

void CFileType::SetComboHandlers()
{
    BindFileCombos({m_tableCombo, m_fileTypeCombo, m_delimiterCombo}, m_ui.cboTable, m_ui.cboFileType,
                   m_ui.cboDelimeter, m_tableListRs, m_codesRs);
}

void CFileType::GetViewData()
{
    SetListSet(FilesOfDirection(kImportDirectionCodeId));
}

void CFileType::SetDefaults()
{
    const FillingForm filling(FormReady(), [this](bool ready) { SetFormReady(ready); });
    for (QComboBox* const combo : {m_ui.cboTable, m_ui.cboFileType, m_ui.cboDelimeter})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    m_ui.chkAutoImport->setChecked(false);
    m_ui.txtInput_2->setText(QStringLiteral("1"));
}

void CFileType::LockForEdit()
{
    // The table of an existing file stays what it was.
    m_ui.cboTable->setEnabled(false);
    m_ui.SSTab1->setCurrentWidget(m_ui.tabTable);
    m_ui.txtInput_0->setFocus();
}

void CFileType::PutRsInForm(adodb::Recordset& rs)
{
    const FillingForm filling(FormReady(), [this](bool ready) { SetFormReady(ready); });
    adodb::Fields& fields = rs.Fields();
    m_tableCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_table")));
    m_ui.txtInput_0->setText(FieldText(rs, QStringLiteral("dl_desc")));
    m_ui.chkAutoImport->setChecked(framework::clsAllForms::ReturnFieldValue(fields.Item(QStringLiteral("dl_autoei"))).toBool());
    // The file type empties the delimiter when it changes, so the delimiter comes after it.
    m_fileTypeCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_type")));
    m_delimiterCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_delim")));
    const QString start = FieldText(rs, QStringLiteral("dl_start"));
    m_ui.txtInput_2->setText(start.isEmpty() || start == QLatin1String("0") ? QStringLiteral("1") : start);
    m_ui.txtInput_1->setText(FieldText(rs, QStringLiteral("dllocation")));
    m_ui.rtbInput->SetTextRTF(FieldText(rs, QStringLiteral("dl_notes")));
}

void CFileType::PutFormInRs(adodb::Recordset& rs)
{
    if (IsAdding()) {
        m_newFileTable = ChosenTable();
        m_newFileId = NewUniqueKey();
        SetField(rs, "dl_fileid", m_newFileId);
        SetField(rs, "dl_table", m_newFileTable);
    }
    SetField(rs, "dl_order", static_cast<int>(GetImportOrder(ChosenTable())));
    SetField(rs, "dl_dbc", "TARN");
    SetField(rs, "dl_desc", m_ui.txtInput_0->text().trimmed());
    SetField(rs, "dl_autoei", m_ui.chkAutoImport->isChecked());
    SetField(rs, "dl_direct", kImportDirectionCodeId);
    SetField(rs, "dl_type", m_fileTypeCombo.GetSelectedCodeId());
    SetField(rs, "dl_delim", m_delimiterCombo.GetSelectedCodeId());
    // AllOk refused a start line that does not fit.
    SetField(rs, "dl_start", static_cast<int>(StartLine(m_ui.txtInput_2->text()).value_or(1)));
    SetField(rs, "dllocation", m_ui.txtInput_1->text().trimmed());
    SetField(rs, "dl_notes", m_ui.rtbInput->TextRTF());
    SetField(rs, "dl_object", "TABLE");
}

bool CFileType::AllOk()
{
    const QString missing = QStringLiteral("Missing Data");
    // An existing file keeps its table whatever the list of tables now holds.
    if (IsAdding() && m_ui.cboTable->currentIndex() < 1) {
        ShowInvalid(QStringLiteral("Please select Table."), missing, m_ui.cboTable);
        return false;
    }
    if (m_ui.txtInput_0->text().trimmed().isEmpty()) {
        ShowInvalid(QStringLiteral("Please enter File Description."), missing, m_ui.txtInput_0);
        return false;
    }
    if (!StartLine(m_ui.txtInput_2->text())) {
        ShowInvalid(QStringLiteral("Please enter a Start Line from 1 to 32767."), QStringLiteral("Invalid data"),
                    m_ui.txtInput_2);
        return false;
    }
    return true;
}

void CFileType::AfterSave(bool saved)
{
    // A new file gets its elements and record actions once its own row is written; one failing
    // does not stop the other.
    if (!IsAdding() || !saved)
        return;
    RunStep(QStringLiteral("CopyTableElements"), [&] { CopyTableElements(); });
    RunStep(QStringLiteral("AddTableDefinition"), [&] { AddTableDefinition(); });
}

bool CFileType::DeleteRow(const QString& key)
{
    return DeleteFileWithRows(key, kClassName);
}

void CFileType::SelectLocation()
{
    RunStep(QStringLiteral("SelectLocation"), [&] {
        const QString table = ChosenTable();
        if (table.isEmpty()) {
            ShowInvalid(QStringLiteral("Please select Table."), QStringLiteral("Missing Data"), m_ui.cboTable);
            return;
        }
        ChooseLocation(*m_ui.txtInput_1, {Form(), QStringLiteral("Select Import File Location"),
                                          gobjEnvironment->FilesToImportFolder(),
                                          GetImpTableInfo(table, QStringLiteral("txtname"))});
    });
}

void CFileType::cboTable_Click()
{
    if (!FormReady() || m_ui.cboTable->currentIndex() < 1)
        return;
    if (m_ui.txtInput_0->text().trimmed().isEmpty())
        m_ui.txtInput_0->setText(m_ui.cboTable->currentText() + QStringLiteral(" Import"));
    if (m_ui.txtInput_1->text().trimmed().isEmpty())
        m_ui.txtInput_1->setText(GetFileLocation());
}

QString CFileType::ChosenTable()
{
    return m_tableCombo.GetSelectedCodeId();
}

std::int16_t CFileType::GetImportOrder(const QString& table) const
{
    return ToInteger(GetImpTableInfo(table, QStringLiteral("iorder"))).value_or(0);
}

QString CFileType::GetImpTableInfo(const QString& table, const QString& column) const
{
    return TableInfo(m_tableListRs, table, column);
}

QString CFileType::GetFileLocation()
{
    if (!m_ui.txtInput_1->text().trimmed().isEmpty())
        return {};
    const QString table = m_ui.cboTable->currentIndex() > 0 ? m_ui.cboTable->currentText() : QString();
    const QString fileName = GetImpTableInfo(ChosenTable(), QStringLiteral("txtname"));
    if (table.isEmpty() || fileName.isEmpty())
        return {};
    return gobjEnvironment->FilesToImportFolder() + u'/' + fileName;
}

void CFileType::CopyTableElements()
{
    const QString tableId = GetImpTableInfo(m_newFileTable, QStringLiteral("itableid"));
    if (tableId.isEmpty())
        return;
    const auto fields = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("impfield"), QStringLiteral("*"),
                                                     QStringLiteral("itableid"), tableId, QStringLiteral("="), kChar,
                                                     true, true, QStringLiteral("iorder"));
    // The file's own elements: a file that has some already is seeded no more.
    const auto target = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dlelement"),
                                                     QStringLiteral("*"), QStringLiteral("de_fileid"), m_newFileId,
                                                     QStringLiteral("="), kChar, false);
    if (target->RecordCount() > 0 || fields->RecordCount() == 0)
        return;
    for (fields->MoveFirst(); !fields->IsEOF(); fields->MoveNext())
        AddSystemField(*target, *fields);
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), target))
        TellDataConnection(QStringLiteral("Error saving element list."));
}

void CFileType::AddSystemField(adodb::Recordset& target, adodb::Recordset& field) const
{
    adodb::Fields& from = field.Fields();
    target.AddNew();
    SetField(target, "de_recid", NewUniqueKey());
    SetField(target, "de_fileid", m_newFileId);
    SetField(target, "de_order", from.Item(QStringLiteral("iorder")).Value());
    SetField(target, "de_soform", kDefaultSolvanFormatCodeId);
    SetField(target, "de_table", m_newFileTable);
    SetField(target, "de_field", from.Item(QStringLiteral("ename")).Value());
    SetField(target, "de_length", from.Item(QStringLiteral("if_length")).Value());
    SetField(target, "de_desc", from.Item(QStringLiteral("edesc")).Value());
    SetField(target, "de_dtype", from.Item(QStringLiteral("if_dtype")).Value());
    SetField(target, "de_usage", kDefaultUsageCodeId);
    SetField(target, "de_value", "");
    SetField(target, "de_vtype", "");
    SetField(target, "de_code", "");
    SetField(target, "de_format", kDefaultImportFormatCodeId);
    SetField(target, "de_notes", from.Item(QStringLiteral("notes")).Value());
    SetField(target, "isuniqueid", false);
    SetField(target, "isparentid", false);
    SetField(target, "tparent", "");
    SetField(target, "tpfield", "");
    SetField(target, "islookup", false);
    SetField(target, "typeid", "");
    target.Update();
}

void CFileType::AddTableDefinition()
{
    const auto actions = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dltable"), QStringLiteral("*"),
                                                      QStringLiteral("dt_fileid"), m_newFileId, QStringLiteral("="),
                                                      kChar, false);
    if (actions->RecordCount() > 0)
        return;
    actions->AddNew();
    SetField(*actions, "dt_recid", NewUniqueKey());
    SetField(*actions, "dt_fileid", m_newFileId);
    SetField(*actions, "delaction", "S");
    SetField(*actions, "findaction", "C");
    SetField(*actions, "addaction", "A");
    SetField(*actions, "updaction", "U");
    actions->Update();
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), actions))
        TellDataConnection(QStringLiteral("Error saving table definition."));
}

}  // namespace definitions
