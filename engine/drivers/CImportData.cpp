#include "engine/drivers/CImportData.h"

#include "dataaccess/IcStrBuild.h"
#include "dataaccess/RunConnections.h"
#include "engine/codes/CCodeHelper.h"
#include "engine/import/CImportHelper.h"
#include "engine/import/ImportMessages.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/FileDefinitions.h"
#include "engine/run/RunSelection.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "engine/runlog/RunLogWrite.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"

QString gstrDtRecId;
QString gstrDlImportId;

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CImportData");

using framework::ImportStatus;
using framework::TrimmedFieldText;
using mdlMainFunc::DataLocation;

const QString kFileListSql = QStringLiteral(
    "SELECT Dlinkfile.dl_fileid,Dlinkfile.dl_desc,Dlinkfile.dl_table,Dlinkfile.dl_dbc,Dlinkfile.dllocation,"
    "Dlinkfile.dl_type,"
    "Dlinkfile.dl_delim,Dlinkfile.dl_autoei,Dlinkfile.dl_start,Codes.code "
    "FROM dlinkfile "
    "INNER JOIN codes "
    "ON Dlinkfile.dl_direct = Codes.code_id "
    "WHERE ");

const QString kImportRulesSql =
    QStringLiteral("SELECT Dlimport.*, Dlelement.de_field as FieldName, Codes.code as FieldType "
                   "FROM dlimport "
                   "LEFT OUTER JOIN dlelement "
                   "ON Dlimport.uidfield = Dlelement.de_recid "
                   "LEFT OUTER JOIN codes "
                   "ON Dlelement.de_dtype = Codes.code_id");

const QString kRecordSelectionSql =
    QStringLiteral("SELECT Dlelement.de_fileid, Dlelement.de_field, Dlelement.de_dtype,ImpRecSel.* "
                   "FROM imprecsel "
                   "INNER JOIN dlelement "
                   "ON ImpRecSel.fieldid = Dlelement.de_recid");

QString LinkDL()
{
    return mdlMainFunc::GetDL(DataLocation::LinkDatabase);
}

QString LinkIC()
{
    return mdlMainFunc::GetIC(DataLocation::LinkDatabase);
}

using framework::HasRows;

}  // namespace

const QString CImportData::FileListNotValid = QStringLiteral("MORVIK Solvan import file list is not valid.");
const QString CImportData::FileTableListNotValid = QStringLiteral("MORVIK Solvan import file table list is not valid.");
const QString CImportData::RecordSelectionNotValid =
    QStringLiteral("MORVIK Solvan import record relection criteria was not valid.");
const QString CImportData::FilesCannotBeProcessed = QStringLiteral("MORVIK Solvan Import files cannot be processed.");
const QString CImportData::FilesCompleted = QStringLiteral("MORVIK Solvan Import files completed successfully.");

CImportData::CImportData(QObject* parent) : RunDriver(parent) {}

CImportData::~CImportData() = default;

QString CImportData::ImportFileConditions()
{
    return FileDefinitions::ConfiguredFileConditions(QStringLiteral("FIMPORT"));
}

bool CImportData::ImportData(const QString& selection)
{
    BeginRunWait();
    return ImportWithinWait(selection);
}

bool CImportData::ImportWithinWait(const QString& selection)
{
    // The run reads and writes its databases on one connection each, kept from its first use to
    // its end (the run around it keeps them when there is one).
    const dwexado::RunConnections connections(gobjDataAccess);
    return RunReported(QStringLiteral("ImportData"), kClassName, [&] { return Run(selection); }, [&] {
        // A run cut short by an error still ends its batch as failed, so the run log and the
        // files' statuses show what happened.
        if (m_batchCreator) {
            m_errorMessage = FilesCannotBeProcessed;
            EndImport(m_errorMessage, ImportStatus::Failed);
        }
    });
}

bool CImportData::RunFiles(const QString& selection)
{
    const dwexado::RunConnections connections(gobjDataAccess);
    // The code tables are read once the staging database can be read: read while another import
    // held it whole, they would fail and leave the run's codes untranslated.
    // Nothing of the run can be logged while another import holds the database: its user is told
    // why it did not begin.
    // The run waits no longer in all than its wait: what it waits here is taken from it.
    if (!WaitForStagingDatabase(ImportMessages::WaitingForStagingDatabase))
        return EndUnlogged(JoinedMessage(FilesCannotBeProcessed, ImportMessages::StagingDatabaseInUse));
    RenewCodeObjects();
    return ImportWithinWait(selection);
}

bool CImportData::Run(const QString& selection)
{
    m_everyFileSucceeded = true;
    m_stopReason.clear();
    // The run's log and its files wait within the one wait of the run.
    m_batchCreator = std::make_shared<CIBatchCreator>(RunWait());
    // A run whose row cannot even be opened (a staging database that cannot be written, or is
    // none) can log nothing: it ends at once with the reason, before any file is taken.
    if (!m_batchCreator->StartImport(QStringLiteral("I")))
        return Fail(FilesCannotBeProcessed);
    RunSelection::Store(selection);
    emit CurrentAction(QStringLiteral("Getting MORVIK Solvan Import Files Information ..."));
    if (!GetImportFileList())
        return Fail(FileListNotValid);
    if (!GetImportFileTables())
        return Fail(FileTableListNotValid);
    if (!GetImportRecSelectList())
        return Fail(RecordSelectionNotValid);
    if (const std::optional<QString> refusal = BeginFiles(
            m_fileList->RecordCount(), QStringLiteral("Getting MORVIK Solvan Import File Settings..."), kClassName))
        return Fail(*refusal);
    if (!ImportFiles()) {
        const QString message =
            m_stopReason.isEmpty() ? FilesCannotBeProcessed : JoinedMessage(FilesCannotBeProcessed, m_stopReason);
        if (m_stopReason == ImportMessages::StagingDatabaseInUse && !m_batchCreator->IBatchHelper()->HasWrittenRows())
            return EndUnlogged(message);
        return Fail(message);
    }
    return EndImport(FilesCompleted, ImportStatus::Success);
}

bool CImportData::EndUnlogged(const QString& message)
{
    m_status = ImportStatus::Failed;
    m_errorMessage = message;
    m_everyFileSucceeded = false;
    m_batchCreator.reset();
    return false;
}

bool CImportData::Fail(const QString& message)
{
    m_errorMessage = message;
    EndImport(message, ImportStatus::Failed);
    return false;
}

bool CImportData::GetImportFileList()
{
    bool found = false;
    framework::runReported(QStringLiteral("GetImportFileList"), kClassName, [&] {
        const QString sql = kFileListSql + ImportFileConditions() + QStringLiteral(" ORDER BY Dlinkfile.dl_table");
        m_fileList = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), sql, true);
        found = HasRows(m_fileList.get());
    });
    return found;
}

bool CImportData::GetImportFileTables()
{
    bool found = false;
    framework::runReported(QStringLiteral("GetImportFileTables"), kClassName, [&] {
        m_fileTables =
            gobjDataAccess->AllTableRecords(LinkDL(), LinkIC(), QStringLiteral("dltable"), QStringLiteral("*"), true,
                                            false, QString(), QStringLiteral("ASC"), false);
        m_importRules = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), kImportRulesSql, true);
        found = HasRows(m_fileTables.get());
    });
    return found;
}

bool CImportData::GetImportRecSelectList()
{
    return framework::runReported(QStringLiteral("GetImportRecSelectList"), kClassName, [&] {
        m_recordSelection = gobjDataAccess->CustomSqlRs(LinkDL(), LinkIC(), kRecordSelectionSql, true);
    });
}

bool CImportData::ImportFiles()
{
    const auto canRun = [&] {
        return CanImportFile() && FileHasTableSettings(TrimmedFieldText(*m_fileList, QStringLiteral("dl_fileid")));
    };
    return RunEachFile(
        *m_fileList, QStringLiteral("ImportFiles"), kClassName, canRun,
        [&](bool& fileUnderWay) { return ImportFile(fileUnderWay); },
        // The file whose import an error broke off is recorded as failed, not left "in progress".
        [&] {
            m_everyFileSucceeded = false;
            m_batchCreator->ITableHelper()->AddResult(ImportStatus::Failed);
        });
}

bool CImportData::ImportFile(bool& fileUnderWay)
{
    const std::shared_ptr<CITable>& statuses = m_batchCreator->ITableHelper();
    statuses->AddTable(TrimmedFieldText(*m_fileList, QStringLiteral("dl_fileid")));
    fileUnderWay = true;
    // The file's import lives only while the file is imported: it holds the file's lines and
    // staging rows, which a large file counts in hundreds of megabytes.
    CImportHelper importHelper(RunWait());
    connect(&importHelper, &CImportHelper::SetProgressBarCurrent, this, &CImportData::SetProgressBarCurrent);
    connect(&importHelper, &CImportHelper::CurrentProcessAction, this, &CImportData::CurrentProcessAction);
    connect(&importHelper, &CImportHelper::LinesImported, this, &CImportData::ItemsProcessed);
    importHelper.SetIBatchCreator(m_batchCreator);
    emit CurrentAction(QStringLiteral("Importing ") + TrimmedFieldText(*m_fileList, QStringLiteral("dl_desc"))
                       + QStringLiteral(" ..."));
    const bool processed = importHelper.ProcessImportFile(*m_fileList);
    // A file stopped for want of memory, or by another program's hold on the staging database,
    // says so in the run's own message, in words.
    if (!processed
        && (importHelper.ErrorMessage() == ImportMessages::NotEnoughMemory
            || importHelper.ErrorMessage() == ImportMessages::StagingDatabaseInUse
            || importHelper.ReaderHeldDatabase()))
        m_stopReason = importHelper.ErrorMessage();
    const ImportStatus status = processed ? importHelper.ImportStatusResult() : ImportStatus::Failed;
    if (status != ImportStatus::Success)
        m_everyFileSucceeded = false;
    statuses->AddResult(status);
    fileUnderWay = false;
    return processed;
}

bool CImportData::CanImportFile() const
{
    return FileDefinitions::IsComplete(*m_fileList);
}

bool CImportData::FileHasTableSettings(const QString& fileId)
{
    bool found = false;
    framework::runReported(QStringLiteral("FileHasTableSettings"), kClassName, [&] {
        gstrDtRecId.clear();
        gstrAddAction.clear();
        gstrUpdAction.clear();
        gstrDlImportId.clear();
        gstrRecordSelectFilter.clear();
        const framework::ScopedFilter filtered(*m_fileTables,
                                               adodb::FilterCriteria::Equals(QStringLiteral("dt_fileid"), fileId));
        if (!HasRows(m_fileTables.get()))
            return;
        m_fileTables->MoveFirst();
        SetDLinkTable();
        SetImportTable();
        found = true;
    });
    return found;
}

void CImportData::SetDLinkTable()
{
    gstrAddAction = TrimmedFieldText(*m_fileTables, QStringLiteral("addaction"));
    gstrDtRecId = TrimmedFieldText(*m_fileTables, QStringLiteral("dt_recid"));
    gstrUpdAction = TrimmedFieldText(*m_fileTables, QStringLiteral("updaction"));
}

void CImportData::SetImportTable()
{
    const framework::ScopedFilter filtered(*m_importRules,
                                           adodb::FilterCriteria::Equals(QStringLiteral("dltableid"), gstrDtRecId));
    if (!HasRows(m_importRules.get()))
        return;
    m_importRules->MoveFirst();
    gstrDlImportId = TrimmedFieldText(*m_importRules, QStringLiteral("dlimportid"));
    gstrRecordSelectFilter = GetImportReadFilter();
}

QString CImportData::GetImportReadFilter()
{
    QString filter;
    const framework::ScopedFilter filtered(*m_recordSelection,
                                           adodb::FilterCriteria::Equals(QStringLiteral("dlimportid"), gstrDlImportId));
    if (!HasRows(m_recordSelection.get()))
        return filter;
    for (m_recordSelection->MoveFirst(); !m_recordSelection->IsEOF(); m_recordSelection->MoveNext()) {
        const QString dataType = gobjCodeHelper->GetCodeValue(
            TrimmedFieldText(*m_recordSelection, QStringLiteral("de_dtype")), QStringLiteral("code"), true);
        const QString field = TrimmedFieldText(*m_recordSelection, QStringLiteral("de_field"));
        const QString value = TrimmedFieldText(*m_recordSelection, QStringLiteral("fldvalue"));
        const QString op = gobjCodeHelper->GetCodeValue(
            TrimmedFieldText(*m_recordSelection, QStringLiteral("fldoperat")), QStringLiteral("code"), true);
        filter = RecordSelectFilter::AddCriterion(dataType, op, field, value, filter);
    }
    return filter;
}

bool CImportData::EndImport(const QString& message, ImportStatus status)
{
    m_status = status;
    bool written = false;
    framework::runReported(QStringLiteral("EndImport"), kClassName, [&] {
        m_batchCreator->IBatchHelper()->AddMessage(message);
        m_batchCreator->IBatchHelper()->AddResult(status);
        written = m_batchCreator->EndImport();
    });
    if (!written) {
        // A run whose log is incomplete has not completed: its user is told why.
        m_status = ImportStatus::Failed;
        m_errorMessage = JoinedMessage(m_errorMessage, m_batchCreator->WriteFailure());
    }
    m_batchCreator.reset();
    return written;
}

}  // namespace engine
