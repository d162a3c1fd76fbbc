/*
 * Drives one export run from its start to its logged end. RunFiles waits for the staging database
 * to be readable and renews the code objects, while ExportData begins the run's wait itself. Both
 * enter ExportWithinWait, which runs Run with error reporting. Run opens the log batch, stores the
 * selection and reads the export file list. It then checks the code setup and hands each selected,
 * complete file to a fresh CExportHelper, recording each file's status in the batch. EndExport
 * closes the batch and drops m_batchCreator, so the batch ends once per run.
 */
#include "engine/drivers/CExportData.h"

#include "engine/codes/CCodeHelper.h"
#include "engine/export/CExportHelper.h"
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
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CExportData");

using framework::ImportStatus;
using framework::TrimmedFieldText;
using mdlMainFunc::DataLocation;

// The WHERE is left open: GetFileList appends the configured export conditions and an ORDER BY on
// the staging table, so files run in table order.
const QString kFileListSql = QStringLiteral(
    "SELECT Dlinkfile.dl_fileid,Dlinkfile.dl_desc,Dlinkfile.dl_table,Dlinkfile.dl_dbc,Dlinkfile.dllocation,"
    "Dlinkfile.dl_type,"
    "Dlinkfile.dl_delim,Dlinkfile.dl_autoei,Dlinkfile.dl_start,Dlinkfile.dl_header,Codes.code "
    "FROM dlinkfile "
    "INNER JOIN codes "
    "ON Dlinkfile.dl_direct = Codes.code_id "
    "WHERE ");

}  // namespace

const QString CExportData::FileListNotValid = QStringLiteral("MORVIK Solvan Export file list is not valid.");
const QString CExportData::FilesCannotBeProcessed = QStringLiteral("MORVIK Solvan Export files cannot be processed.");
const QString CExportData::FilesCompleted = QStringLiteral("MORVIK Solvan Export ompleted successfully.");
const QString CExportData::HeldAtStart =
    QStringLiteral("Another program is writing into the MORVIK Solvan database: no file was exported. Export them "
                   "again when that program has ended.");

CExportData::CExportData(QObject* parent) : RunDriver(parent) {}

CExportData::~CExportData() = default;

QString CExportData::ExportFileConditions()
{
    return FileDefinitions::ConfiguredFileConditions(QStringLiteral("FEXPORT"));
}

bool CExportData::RunFiles(const QString& selection)
{
    // Nothing of the run can be read or logged while another writer holds the database whole.
    if (!WaitForStagingDatabase(CExportHelper::WaitingForStagingDatabase)) {
        // No batch exists yet, so this failure reaches the caller only through ErrorMessage and is
        // not logged.
        m_errorMessage = JoinedMessage(FilesCannotBeProcessed, HeldAtStart);
        return false;
    }
    // Codes are renewed only after the wait, so they are read while no other writer holds the
    // database.
    RenewCodeObjects();
    // ExportWithinWait is called rather than ExportData so that the wait begun in
    // WaitForStagingDatabase goes on. Time already spent waiting then counts against the run's
    // wait instead of restarting it.
    return ExportWithinWait(selection);
}

bool CExportData::ExportData(const QString& selection)
{
    // A direct call has no wait yet, so a fresh run wait begins here.
    BeginRunWait();
    return ExportWithinWait(selection);
}

bool CExportData::ExportWithinWait(const QString& selection)
{
    return RunReported(QStringLiteral("ExportData"), kClassName, [&] { return Run(selection); }, [&] {
        // A run cut short by an error still ends its batch as failed, so the run log shows it.
        if (m_batchCreator) {
            m_errorMessage = FilesCannotBeProcessed;
            EndExport(m_errorMessage, ImportStatus::ExportFailed);
        }
    });
}

bool CExportData::Run(const QString& selection)
{
    // Cleared so that a second run on the same object does not start with the last run's failure
    // texts.
    m_errorMessage.clear();
    m_stopReason.clear();
    // The run's log and its files wait within the one wait of the run.
    m_batchCreator = std::make_shared<CIBatchCreator>(RunWait());
    // A run whose row cannot even be opened can log nothing: it ends at once with the reason.
    if (!m_batchCreator->StartImport(CIBatch::ExportDirection))
        return Fail(FilesCannotBeProcessed);
    // The selection is stored before the loop because RunEachFile asks RunSelection::IsSelected
    // about each file id.
    RunSelection::Store(selection);
    emit CurrentAction(QStringLiteral("Getting MORVIK Solvan Export Files Information ..."));
    if (!GetFileList())
        return Fail(FileListNotValid);
    // BeginFiles returns the code helper's message when its setup code is missing. A missing code
    // helper throws instead, which RunReported traps before ending the batch as failed.
    if (const std::optional<QString> refusal = BeginFiles(
            m_fileList->RecordCount(), QStringLiteral("Getting MORVIK Solvan Export File Settings..."), kClassName))
        return Fail(*refusal);
    // Example: a file refused because the staging database was held gives FilesCannotBeProcessed
    // joined with the helper's message, and any other failure gives FilesCannotBeProcessed alone.
    // A run in which no file was selected or complete also lands here.
    if (!ExportFiles())
        return Fail(m_stopReason.isEmpty() ? FilesCannotBeProcessed
                                           : JoinedMessage(FilesCannotBeProcessed, m_stopReason));
    return EndExport(FilesCompleted, ImportStatus::Finished);
}

// Returns false even when the closing log is written, since the run itself failed; EndExport may
// still join the write failure onto the message.
bool CExportData::Fail(const QString& message)
{
    m_errorMessage = message;
    EndExport(message, ImportStatus::ExportFailed);
    return false;
}

bool CExportData::GetFileList()
{
    return framework::runTrapped(QStringLiteral("GetFileList"), kClassName, false, [&] {
        m_fileList = gobjDataAccess->CustomSqlRs(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), mdlMainFunc::GetIC(DataLocation::LinkDatabase),
            kFileListSql + ExportFileConditions() + QStringLiteral(" ORDER BY Dlinkfile.dl_table"), true);
        // An empty list counts as not valid, so Run fails with FileListNotValid; an error trapped
        // by runTrapped also gives false.
        return framework::HasRows(m_fileList.get());
    });
}

bool CExportData::ExportFiles()
{
    return RunEachFile(
        *m_fileList, QStringLiteral("ExportFiles"), kClassName,
        [&] { return FileDefinitions::IsComplete(*m_fileList); },
        [&](bool& fileUnderWay) { return ExportFile(fileUnderWay); },
        // The file whose export an error broke off is recorded as failed, not left "in progress".
        [&] { m_batchCreator->ITableHelper()->AddResult(ImportStatus::ExportFailed); });
}

bool CExportData::ExportFile(bool& fileUnderWay)
{
    const std::shared_ptr<CITable>& statuses = m_batchCreator->ITableHelper();
    // The file's status row is added before fileUnderWay is set, so the broken-off handler has a
    // row to mark failed.
    statuses->AddTable(TrimmedFieldText(*m_fileList, QStringLiteral("dl_fileid")));
    fileUnderWay = true;
    const QString description = TrimmedFieldText(*m_fileList, QStringLiteral("dl_desc"));
    // The previous file's helper is destroyed first, which also drops its signal connections. A
    // new one bound to the run's wait is then made.
    m_exportHelper.reset();
    m_exportHelper = std::make_unique<CExportHelper>(RunWait());
    m_exportHelper->SetIBatchCreator(m_batchCreator);
    connect(m_exportHelper.get(), &CExportHelper::CurrentProcessAction, this, &CExportData::CurrentProcessAction);
    connect(m_exportHelper.get(), &CExportHelper::SetProgressBarCurrent, this, &CExportData::SetProgressBarCurrent);
    connect(m_exportHelper.get(), &CExportHelper::RowsExported, this, &CExportData::ItemsProcessed);
    emit CurrentAction(QStringLiteral("Exporting ") + description + QStringLiteral(" ..."));
    const bool exported = m_exportHelper->ProcessExportFile(*m_fileList);
    // A file kept from its place by another program's hold says so in the run's own message.
    if (!exported && m_exportHelper->StagingDatabaseWasHeld())
        m_stopReason = m_exportHelper->ErrorMessage();
    statuses->AddResult(exported ? ImportStatus::Finished : ImportStatus::ExportFailed);
    // Cleared once the result is recorded, so a later error does not mark this file failed a
    // second time.
    fileUnderWay = false;
    return exported;
}

bool CExportData::EndExport(const QString& message, ImportStatus status)
{
    const std::shared_ptr<CIBatch>& batch = m_batchCreator->IBatchHelper();
    batch->AddMessage(message);
    batch->AddResult(status);
    const bool written = m_batchCreator->EndImport();
    // A run whose log is incomplete has not completed: its user is told why.
    if (!written)
        m_errorMessage = JoinedMessage(m_errorMessage, m_batchCreator->WriteFailure());
    // Dropped so that the broken-off handler in ExportWithinWait finds no batch to end again, and
    // the next Run makes its own.
    m_batchCreator.reset();
    return written;
}

}  // namespace engine
