/*
 * Exports one file definition row into a flat file and ends the file's run record to match. Run
 * checks the helpers, reads the settings, starts the record, then takes the element list, field
 * list, staging rows and writer in turn. A failure at any step goes through Fail, which closes the
 * rows and ends the record as ExportFailed. PlaceExportFile completes the file beside its target
 * and commits the record in a StagingTransaction within the run's wait; only then does it commit
 * the file. A busy database goes to KeepHeldFile instead. Each ending resets m_file, so
 * EndFileExport ends a record at most once.
 */
#include "engine/export/CExportHelper.h"

#include "dataaccess/IcStrBuild.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/codes/CCodeHelper.h"
#include "engine/export/CFileWriter.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/FileDefinitions.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CIFile.h"
#include "engine/runlog/RunTotals.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/StagingCatalog.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"

#include <utility>

namespace engine {

namespace {

using framework::ImportStatus;
using mdlMainFunc::DataLocation;

const QString kClassName = QStringLiteral("CExportHelper");

using framework::HasNoRows;

}  // namespace

const QString CExportHelper::ElementListNotValid = QStringLiteral("Export file element list is not valid.");
const QString CExportHelper::FieldListNotValid = QStringLiteral("Export table element list is not valid.");
const QString CExportHelper::DataTableEmpty = QStringLiteral("Export data table is empty.");
const QString CExportHelper::DataCannotBeExported = QStringLiteral("Data cannot be exported.");
const QString CExportHelper::ExportedSuccessfully = QStringLiteral("Data imported successfully.");
const QString CExportHelper::StagingDatabaseHeld =
    QStringLiteral("The MORVIK Solvan database is held by another program: the export file %1 was left as it was. "
                   "Export it again when that program has let the database go.");
const QString CExportHelper::WaitingForStagingDatabase =
    QStringLiteral("Waiting for another program to let the MORVIK Solvan database go ...");

CExportHelper::CExportHelper(StagingWait stagingWait, QObject* parent)
    : QObject(parent), m_stagingWait(std::move(stagingWait))
{
}

CExportHelper::~CExportHelper()
{
    // Lets go of the staging rows and connection should the object go before the run has closed
    // them.
    CloseExportData();
}

bool CExportHelper::ProcessExportFile(adodb::Recordset& rsExportFile)
{
    bool exported = false;
    // A failure here leaves the file's run record as it stands; the batch writes it at its end.
    framework::runReported(QStringLiteral("ProcessExportFile"), kClassName, [&] { exported = Run(rsExportFile); });
    // Whatever Run left behind, the rows are closed and the writer lets go of any file it still
    // holds. After a successful CloseExportFile it holds none, so the placed file is untouched.
    CloseExportData();
    if (m_writer)
        m_writer->DiscardExportFile();
    return exported;
}

bool CExportHelper::Run(adodb::Recordset& rsExportFile)
{
    // The global code helper and the batch helper must exist first; a missing one raises
    // ObjectNotSet, which runReported traps, and Run gives no result.
    if (!gobjCodeHelper || !m_batchCreator || !m_batchCreator->IBatchHelper())
        throw com::ComError(com::errors::ObjectNotSet, kClassName);
    ReadFileSettings(rsExportFile);
    m_file = m_batchCreator->IBatchHelper()->StartBatchFile(m_settings.fileId);
    if (!m_file)
        throw com::ComError(com::errors::ObjectNotSet, kClassName);

    RaiseStep(QStringLiteral("Getting Export File Element List ..."));
    if (!GetElementList())
        return Fail(ElementListNotValid);
    const QString fieldList = GetFieldList(m_elementList);
    // Blank or quote-only field names strip to nothing, and an empty list fails the file before
    // any SQL is built.
    if (fieldList.isEmpty())
        return Fail(FieldListNotValid);

    RaiseStep(QStringLiteral("Getting Export Data ..."));
    if (!GetExportData(fieldList))
        return Fail(DataTableEmpty);

    RaiseStep(QStringLiteral("Creating export file: ") + m_settings.location + QStringLiteral(" ..."));
    m_writer = std::make_unique<CFileWriter>();
    m_writer->SetIFileHelper(m_file.get());
    // recorded is false because the writer keeps its own text: m_errorMessage stays as it was, but
    // the record still ends with the writer's message.
    if (!m_writer->SetExportTextFile(m_settings.location, m_settings.fileType, m_settings.delimiter, *m_elementList,
                                     m_header)
        || !m_writer->CreateExportFile())
        return Fail(m_writer->ErrorMessage(), false);

    RaiseStep(QStringLiteral("Exporting Data for ") + m_settings.description + QStringLiteral(" ..."));
    const bool written = ExportTableData();
    // The read connection is let go before the record's transaction begins.
    CloseExportData();
    // The file is completed (or dropped) before its record is ended, so the record tells what
    // became of it.
    if (!written) {
        m_writer->DiscardExportFile();
        return Fail(DataCannotBeExported);
    }
    return PlaceExportFile();
}

bool CExportHelper::PlaceExportFile()
{
    // The file is made whole beside its target first, so that once its record has committed
    // only the rename is left: the file never stands in place without its record.
    if (!m_writer->CompleteExportFile())
        return Fail(m_writer->ErrorMessage(), false);
    // The first call tells the waiting text; every call emits RowsExported(0) so the caller can
    // keep its window alive. Three waits give one text and three signals.
    const auto waiting = [this, told = false]() mutable {
        if (!std::exchange(told, true))
            emit CurrentProcessAction(WaitingForStagingDatabase);
        emit RowsExported(0);
    };
    StagingTransaction record;
    // Busy means another program still held the database when the run's wait ran out.
    if (record.Begin(m_stagingWait, waiting) == StagingTransaction::Start::Busy)
        return KeepHeldFile();
    // Neither open nor busy: the file is committed at once, and its record is ended as a success
    // through EndBatchFile.
    if (!record.IsOpen()) {
        // A database that could not be begun on for another reason fails the record's own write.
        if (!m_writer->CloseExportFile())
            return Fail(m_writer->ErrorMessage(), false);
        EndFileExport(ExportedSuccessfully, ImportStatus::Success);
        return true;
    }
    // Taken before the success ending, so that after a failed commit ReopenEnding can take up the
    // record from these totals.
    const RunTotals before = m_file->Totals();
    m_file->EndFileLine(ImportStatus::Success);
    m_file->AddMessage(ExportedSuccessfully);
    m_file->AddResult(ImportStatus::Success);
    try {
        // The commit waits for another program's read too: a reader keeps the file's record,
        // and so the file, from its place.
        m_batchCreator->IBatchHelper()->CommitBatchFile(record, ImportStatus::Finished, waiting);
    } catch (const std::exception& failure) {
        // The transaction is ended before the failure is sorted out.
        record.End();
        m_file->ReopenEnding(before);
        const auto* const error = dynamic_cast<const com::ComError*>(&failure);
        // A lock another program took during the commit ends the same way as a busy start.
        if (error && StagingTransaction::LockTaken(*error))
            return KeepHeldFile();
        // A failure that is not a ComError is turned into one, so it can be trapped and its
        // description recorded.
        const com::ComError trapped = error ? *error : framework::asComError(failure, kClassName);
        framework::ErrorTrapHook::trap(trapped, QStringLiteral("PlaceExportFile"), kClassName, 0);
        m_writer->DiscardExportFile();
        // Why, in the store's own words, before the ending text.
        m_file->AddMessage(trapped.description());
        return Fail(DataCannotBeExported);
    }
    // The record has committed: resetting m_file keeps EndFileExport from ending it a second time,
    // even if the file's own commit then fails.
    m_file.reset();
    if (!m_writer->CloseExportFile()) {
        m_errorMessage = m_writer->ErrorMessage();
        return false;
    }
    return true;
}

bool CExportHelper::KeepHeldFile()
{
    // The record could not be written: the earlier file stays, and the record is kept to be
    // written with the run's.
    m_writer->DiscardExportFile();
    m_held = true;
    m_errorMessage = StagingDatabaseHeld.arg(m_settings.location);
    // KeepBatchFile takes the place of EndBatchFile, so the record waits to be written with the
    // run's.
    EndFileExport(m_errorMessage, ImportStatus::ExportFailed, [](CIBatch& batch) { batch.KeepBatchFile(); });
    return false;
}

void CExportHelper::RaiseStep(const QString& text)
{
    emit CurrentProcessAction(text);
    emit SetProgressBarCurrent(1);
}

bool CExportHelper::Fail(const QString& message, bool recorded)
{
    // With recorded false, m_errorMessage keeps whatever it held before.
    if (recorded)
        m_errorMessage = message;
    CloseExportData();
    EndFileExport(message, ImportStatus::ExportFailed);
    return false;
}

void CExportHelper::ReadFileSettings(adodb::Recordset& rsExportFile)
{
    m_settings = FileDefinitions::ReadFileSettings(rsExportFile);
    m_header = framework::FieldFlag(rsExportFile, QStringLiteral("dl_header"));
}

bool CExportHelper::GetElementList()
{
    return FileDefinitions::GetElementList(kClassName, m_settings.fileId, m_elementList);
}

QString CExportHelper::GetFieldList(const dwexado::RecordsetPtr& elementList)
{
    // A built list written as 'x', 'y' comes out as x,y once its quotes and blanks are removed.
    QString fields = gobjStrBuild->BuildSqlFieldValuesFromRs(elementList, QStringLiteral("de_field"));
    fields.remove(QLatin1Char('\''));
    fields.remove(QLatin1Char(' '));
    return fields;
}

bool CExportHelper::GetExportData(const QString& fieldList)
{
    // Any error yields false, which Run reports as DataTableEmpty.
    return framework::runTrapped(QStringLiteral("GetExportData"), kClassName, false, [&] {
        CloseExportData();
        // The names come from definition rows users edit: only the catalog's own spelling of
        // them reaches the statement.
        const framework::StagingCatalog catalog;
        const QString table = catalog.Table(m_settings.table);
        const QStringList columns = catalog.Columns(table, fieldList.split(QLatin1Char(',')));
        m_connection = std::make_unique<dwexado::ScopedConnection>(*gobjDataAccess,
                                                                   mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                                                   mdlMainFunc::GetIC(DataLocation::StagingDatabase));
        auto rows = std::make_shared<adodb::Recordset>();
        // A forward-only, read-only server cursor hands the rows over one at a time.
        rows->SetCursorLocation(adodb::CursorLocationEnum::UseServer);
        rows->SetCursorType(adodb::CursorTypeEnum::OpenForwardOnly);
        rows->SetLockType(adodb::LockTypeEnum::ReadOnly);
        rows->SetSource(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table);
        rows->SetActiveConnection(m_connection->get());
        rows->Open();
        m_exportData = std::move(rows);
        // False when the table has no rows, which fails the file as empty.
        return !HasNoRows(*m_exportData);
    });
}

bool CExportHelper::ExportTableData()
{
    bool written = false;
    framework::runReported(QStringLiteral("ExportTableData"), kClassName, [&] {
        int rows = 0;
        for (; !m_exportData->IsEOF(); m_exportData->MoveNext()) {
            // The record is written before written is tested, so a true from an earlier row never
            // skips the write; written ends true when any row was written.
            written = m_writer->ExportTableRecord(*m_exportData) || written;
            // With 2500 rows, the signal fires at 1000 and at 2000.
            if (++rows % RowsPerSignal == 0)
                emit RowsExported(rows);
        }
    });
    return written;
}

void CExportHelper::CloseExportData()
{
    // The rows are closed only while they are still open, then dropped either way.
    if (m_exportData && m_exportData->State() != adodb::ObjectStateEnum::Closed)
        m_exportData->Close();
    m_exportData.reset();
    // The rows are all read by now: a close that fails costs nothing, and is dropped.
    m_connection.reset();
}

void CExportHelper::EndFileExport(const QString& message, ImportStatus status,
                                  const std::function<void(CIBatch&)>& ending)
{
    // No record to end: it was already ended, or it was never started.
    if (!m_file)
        return;
    m_file->EndFileLine(status);
    m_file->AddMessage(message);
    m_file->AddResult(status);
    CIBatch& batch = *m_batchCreator->IBatchHelper();
    // Without an ending given, the batch's EndBatchFile writes the record.
    if (ending)
        ending(batch);
    else
        batch.EndBatchFile();
    m_file.reset();
}

}  // namespace engine
