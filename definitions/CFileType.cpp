/*
 * Controls the import file definition editor on top of the shared file-definition controller. It
 * adds a start line field, checked to lie between 1 and 32767. After the first save of a new file
 * it seeds the file's elements from the impfield rows of its staging table and adds one dltable
 * row of record actions. Field lengths for date elements come from the code list held in
 * m_codesRs.
 */
#include "definitions/CFileType.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "definitions/FileDefinitionSteps.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"

#include "ui_frmFileType.h"

#include <algorithm>
#include <cmath>

namespace definitions {

using namespace filedef;

namespace {

const QString kClassName = QStringLiteral("CFileType");
constexpr auto kChar = adodb::DataTypeEnum::Char;

}  // namespace

CFileType::CFileType(Ui::frmFileType& ui)
    : FileDefinitionController(ui,
                               {kClassName, QStringLiteral("Import"), filedef::kImportDirectionCodeId,
                                &CEnvironment::FilesToImportFolder},
                               ui.chkAutoImport)
{
}

// The editor profile built from this class's name and its Import caption.
framework::EditorProfile CFileType::FileTypeProfile()
{
    return FileDefinitionProfile(kClassName, QStringLiteral("Import"));
}

std::optional<std::int16_t> CFileType::StartLine(const QString& text)
{
    // Text that ToInteger cannot read gives no value, and AllOk refuses it.
    const std::optional<std::int16_t> line = ToInteger(text);
    if (!line)
        return std::nullopt;
    return std::max<std::int16_t>(*line, 1);
}

void CFileType::GetLookUpData()
{
    m_codesRs = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), framework::CComboArrayHandler::CodeListSql(), true);
    // All staging tables are offered, in their iorder, with no link to any file.
    m_tableListRs = gobjDataAccess->AllTableRecords(LinkDL(), LinkIC(), QStringLiteral("imptable"), QStringLiteral("*"),
                                                    true, true, QStringLiteral("iorder"));
}

void CFileType::SetDefaults()
{
    FileDefinitionController::SetDefaults();
    m_ui.txtInput_2->setText(QStringLiteral("1"));
}

void CFileType::PutRsInForm(adodb::Recordset& rs)
{
    FileDefinitionController::PutRsInForm(rs);
    const QString start = EditorFieldText(rs, QStringLiteral("dl_start"));
    // A stored empty start or 0 is shown as 1, the same floor that StartLine applies.
    m_ui.txtInput_2->setText(start.isEmpty() || start == QLatin1String("0") ? QStringLiteral("1") : start);
}

void CFileType::PutOrder(adodb::Recordset& rs, const QString& table)
{
    SetField(rs, "dl_order", static_cast<int>(GetImportOrder(table)));
}

void CFileType::PutOwnColumns(adodb::Recordset& rs)
{
    // AllOk refused a start line that does not fit.
    SetField(rs, "dl_start", static_cast<int>(StartLine(m_ui.txtInput_2->text()).value_or(1)));
}

bool CFileType::AllOk()
{
    // The shared checks run first; the start line is checked only when they pass.
    if (!FileDefinitionController::AllOk())
        return false;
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
    // Each step runs under its own RunStep, so a failed element copy still lets the record actions
    // be added.
    RunStep(QStringLiteral("CopyTableElements"), [&] { CopyTableElements(); });
    RunStep(QStringLiteral("AddTableDefinition"), [&] { AddTableDefinition(); });
}

void CFileType::CopyTableElements()
{
    // The staging table's id is looked up by the table chosen for the new file; with no id there
    // is nothing to seed.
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
    // A file that already has elements, or a table with no fields, is left as it is.
    if (target->RecordCount() > 0 || fields->RecordCount() == 0)
        return;
    // One element per staging field in iorder; AddSystemField adds each row, and the batch below
    // saves them all.
    for (fields->MoveFirst(); !fields->IsEOF(); fields->MoveNext())
        AddSystemField(*target, *fields);
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), target))
        TellDataConnection(QStringLiteral("Error saving element list."));
}

void CFileType::AddSystemField(adodb::Recordset& target, adodb::Recordset& field) const
{
    adodb::Fields& from = field.Fields();
    target.AddNew();
    // Order, name, description, data type and notes come from the field; every other column takes
    // a fixed default.
    SetField(target, "de_recid", NewUniqueKey());
    SetField(target, "de_fileid", m_newFileId);
    SetField(target, "de_order", from.Item(QStringLiteral("iorder")).Value());
    SetField(target, "de_soform", kDefaultSolvanFormatCodeId);
    SetField(target, "de_table", m_newFileTable);
    SetField(target, "de_field", from.Item(QStringLiteral("ename")).Value());
    // The length comes from SeededLength rather than being copied from the field.
    SetField(target, "de_length", SeededLength(field));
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
    // Each row is completed here and held in the set until the caller's UpdateRecordSet writes
    // them.
    target.Update();
}

sys::Variant CFileType::SeededLength(adodb::Recordset& field) const
{
    // A date field has no length of its own: its staging column holds a date whatever the field's
    // length says, so the user may leave it 0. An element of length 0 would take no character of
    // a fixed-width line, and every line would then be refused for its length; a date element
    // starts instead with the length of its date column, the eight digits mmddyyyy that the
    // default import format reads.
    const sys::Variant length = field.Fields().Item(QStringLiteral("if_length")).Value();
    // The field's type id becomes its code word through the code list, upper-cased, so only a code
    // of SMALLDATETIME takes the date path.
    const QString type = CodeWord(field.Fields().Item(QStringLiteral("if_dtype")).Value().toString().trimmed());
    // The length is rounded before comparing, so a stored 0.4 still counts as 0; any non-zero
    // length, or any other type, is returned unchanged.
    if (type != QLatin1String("SMALLDATETIME") || std::llround(length.toDouble()) != 0)
        return length;
    using namespace framework::basApplication;
    // The date column's length comes from the shared conversion helpers and is returned as a
    // 64-bit integer.
    return static_cast<std::int64_t>(ConvertFieldLength(ConvertFieldType(type), 0));
}

QString CFileType::CodeWord(const QString& codeId) const
{
    // No code list, an empty id or an empty list all give an empty word, which SeededLength treats
    // as not a date.
    if (!m_codesRs || codeId.isEmpty() || framework::HasNoRows(*m_codesRs))
        return {};
    // A linear scan of the shared code set, which leaves its cursor moved; the first row whose
    // trimmed code_id matches wins.
    for (m_codesRs->MoveFirst(); !m_codesRs->IsEOF(); m_codesRs->MoveNext())
        if (m_codesRs->Fields().Item(QStringLiteral("code_id")).Value().toString().trimmed() == codeId)
            return m_codesRs->Fields().Item(QStringLiteral("code")).Value().toString().trimmed().toUpper();
    return {};
}

void CFileType::AddTableDefinition()
{
    const auto actions = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dltable"), QStringLiteral("*"),
                                                      QStringLiteral("dt_fileid"), m_newFileId, QStringLiteral("="),
                                                      kChar, false);
    // A file that already has a record-action row gets no second one.
    if (actions->RecordCount() > 0)
        return;
    actions->AddNew();
    SetField(*actions, "dt_recid", NewUniqueKey());
    SetField(*actions, "dt_fileid", m_newFileId);
    // One row holds all four actions as single letters, written exactly as stored.
    SetField(*actions, "delaction", "S");
    SetField(*actions, "findaction", "C");
    SetField(*actions, "addaction", "A");
    SetField(*actions, "updaction", "U");
    actions->Update();
    // The new row is saved in its own batch, and a failure is reported with its own message.
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), actions))
        TellDataConnection(QStringLiteral("Error saving table definition."));
}

}  // namespace definitions
