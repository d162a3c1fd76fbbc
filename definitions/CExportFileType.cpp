/*
 * Controls the export file definition editor on top of the shared file-definition controller. It
 * supplies the editor's look-up sets, its header-line flag, and the order and start line it writes
 * into a dlinkfile row. After the first save of a new file, it copies the elements of the import
 * file that loads the same staging table, giving each copy a new key and the new file's id.
 */
#include "definitions/CExportFileType.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Field.h"

#include "ui_frmExportFileType.h"

namespace definitions {

using namespace filedef;

namespace {

constexpr auto kChar = adodb::DataTypeEnum::Char;

}  // namespace

CExportFileType::CExportFileType(Ui::frmExportFileType& ui)
    : FileDefinitionController(ui,
                               {QStringLiteral("CExportFileType"), QStringLiteral("Export"), filedef::kExportDirectionCodeId,
                                &CEnvironment::FilesToExportFolder},
                               ui.chkAutoExport)
{
}

QString CExportFileType::TableListSql()
{
    // The condition selects import-direction links, so the list offers only tables that some
    // import file loads, with that file's id alongside.
    const QString where = gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("Dlinkfile.dl_direct"),
                                                              QLatin1String(kImportDirectionCodeId), kChar,
                                                              QStringLiteral("="), QStringLiteral("AND"));
    // The join gives one row per linking import file, so a table loaded by two import files
    // appears twice.
    return QStringLiteral("SELECT Imptable.*,Dlinkfile.dl_fileid ") + QStringLiteral("FROM imptable ") +
           QStringLiteral("INNER JOIN dlinkfile ") + QStringLiteral("ON Imptable.tname = Dlinkfile.dl_table ") +
           QStringLiteral("WHERE ") + where + u' ' + QStringLiteral("ORDER BY Imptable.iorder");
}

void CExportFileType::GetLookUpData()
{
    // The code list is read before the table list, and both stay in members for the base
    // controller and GetImpTableInfo.
    m_codesRs = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), framework::CComboArrayHandler::CodeListSql(), true);
    m_tableListRs = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), TableListSql(), true);
}

void CExportFileType::SetDefaults()
{
    // The base defaults come first, and the header box is set after them so that it is not
    // overwritten.
    FileDefinitionController::SetDefaults();
    // A new export file writes its header line unless the user says otherwise.
    m_ui.chkHeader->setChecked(true);
}

void CExportFileType::PutRsInForm(adodb::Recordset& rs)
{
    FileDefinitionController::PutRsInForm(rs);
    // The base fills the shared fields first; only the header flag is this editor's own.
    m_ui.chkHeader->setChecked(Flag(rs, QStringLiteral("dl_header")));
}

void CExportFileType::PutOrder(adodb::Recordset& rs, const QString& table)
{
    // The export order is the chosen table's order in the table list.
    SetField(rs, "dl_order", static_cast<int>(GetExportOrder(table)));
}

void CExportFileType::PutOwnColumns(adodb::Recordset& rs)
{
    SetField(rs, "dl_header", m_ui.chkHeader->isChecked());
    // An export file writes no start line, so 0 is stored whatever the form shows.
    SetField(rs, "dl_start", 0);
}

void CExportFileType::AfterSave(bool saved)
{
    // A new file gets its elements once its own row is written.
    if (!IsAdding() || !saved)
        return;
    // RunStep reports a failure of the copy on its own, after the file's row is already saved.
    RunStep(QStringLiteral("CopyTableElements"), [&] { CopyTableElements(); });
}

QString CExportFileType::GetImportFileId(const QString& table) const
{
    // The import file's id comes from the table-list row for this table, as dl_fileid in
    // TableListSql.
    return GetImpTableInfo(table, QStringLiteral("dl_fileid"));
}

void CExportFileType::CopyTableElements()
{
    // Nothing is copied when the new file has no id or no import file loads its table.
    if (m_newFileId.isEmpty())
        return;
    const QString importFileId = GetImportFileId(m_newFileTable);
    if (importFileId.isEmpty())
        return;
    const auto source = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dlelement"),
                                                     QStringLiteral("*"), QStringLiteral("de_fileid"), importFileId,
                                                     QStringLiteral("="), kChar, true, true, QStringLiteral("de_order"));
    // The file's own elements: a file that has some already gets no copy.
    const auto target = gobjDataAccess->SelectRecord(LinkDL(), LinkIC(), QStringLiteral("dlelement"),
                                                     QStringLiteral("*"), QStringLiteral("de_fileid"), m_newFileId,
                                                     QStringLiteral("="), kChar, false);
    // A target that already has elements is left alone, so a repeated save never doubles the list.
    if (target->RecordCount() > 0 || source->RecordCount() == 0)
        return;
    // Each source row is copied whole, and then the key, the file id and an empty format are
    // overwritten.
    for (source->MoveFirst(); !source->IsEOF(); source->MoveNext()) {
        target->AddNew();
        if (!framework::basApplication::CopyRecord(*source, *target))
            return;  // the trap told it; nothing is written
        // A fresh key keeps the copy from colliding with the import element's own key.
        SetField(*target, "de_recid", NewUniqueKey());
        SetField(*target, "de_fileid", m_newFileId);
        if (EditorFieldText(*target, QStringLiteral("de_soform")).isEmpty())
            SetField(*target, "de_soform", kDefaultSolvanFormatCodeId);
        target->Update();
    }
    // The rows added above are saved together in one batch; a failed batch is reported and nothing
    // else is retried.
    if (!gobjDataAccess->UpdateRecordSet(LinkDL(), LinkIC(), target))
        TellDataConnection(QStringLiteral("Error saving element list."));
}

}  // namespace definitions
