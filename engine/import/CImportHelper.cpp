#include "engine/import/CImportHelper.h"

#include "engine/codes/CCodeHelper.h"
#include "engine/import/CFKValidation.h"
#include "engine/import/CLookupValidation.h"
#include "engine/import/ImportMessages.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/import/StagingSets.h"
#include "engine/reader/CFileReader.h"
#include "engine/reader/CheckedLines.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/FileDefinitions.h"
#include "engine/run/ImportFilePath.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CIFile.h"
#include "engine/runlog/CITable.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/system/CharacterText.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <utility>

namespace engine {

namespace {

namespace app = framework::basApplication;
using framework::ImportStatus;

const QString kClassName = QStringLiteral("CImportHelper");

// Hands a failure to the error trap; true when it is the unspecified failure, after which the
// line loop goes on. description, when given, takes the failure's own text.
bool Report(const std::exception& failure, const QString& procedure, QString* description = nullptr)
{
    const auto* error = dynamic_cast<const com::ComError*>(&failure);
    const com::ComError trapped = error ? *error : framework::asComError(failure, kClassName);
    if (description)
        *description = trapped.description();
    framework::ErrorTrapHook::trap(trapped, procedure, kClassName, 0);
    return trapped.number() == com::errors::Unspecified;
}

using framework::FieldFlag;
using framework::FieldText;

// The most ids the import sets room aside for ahead of its lines (64 MiB of the index's table),
// so a guess from a first part of short lines before long ones never asks for much more than a
// file needs; a larger file grows the index as it goes.
constexpr std::size_t kMostIdsForeseen = std::size_t(1) << 22;

}  // namespace

CImportHelper::CImportHelper(StagingWait stagingWait, QObject* parent)
    : QObject(parent), m_log(kClassName), m_stagingWait(std::move(stagingWait))
{
}

CImportHelper::~CImportHelper() = default;

bool CImportHelper::ProcessImportFile(adodb::Recordset& rsImportFile)
{
    bool imported = false;
    m_memory.Reset();
    m_readerHeld = false;
    const framework::ScopedErrorTrapHook watch(m_memory.Watching(framework::ErrorTrapHook::connected()));
    // A failure here leaves the file's run record as it stands; the batch writes it at its end.
    framework::runReported(QStringLiteral("ProcessImportFile"), kClassName, [&] {
        try {
            m_memory.SetStopping(true);
            imported = Run(rsImportFile);
        } catch (const std::bad_alloc&) {
            imported = m_log.IsOpen() && EndOutOfMemory();
        }
        m_memory.SetStopping(false);
    });
    m_transaction.reset();
    return imported;
}

bool CImportHelper::Run(adodb::Recordset& rsImportFile)
{
    if (!gobjCodeHelper || !m_batchCreator || !m_batchCreator->IBatchHelper())
        throw com::ComError(com::errors::ObjectNotSet, kClassName);
    m_fkValidation = std::make_unique<CFKValidation>();
    ReadFileSettings(rsImportFile);
    if (!m_log.Start(m_batchCreator->IBatchHelper(), m_settings.fileId))
        throw com::ComError(com::errors::ObjectNotSet, kClassName);
    if (!BeginStagingWrites()) {
        // The import holding the staging database keeps the file's record from being written
        // too: the record is kept to be written with the run's, and the run ends without
        // waiting for that import a second time.
        m_errorMessage = ImportMessages::StagingDatabaseInUse;
        EndFileImport(ImportMessages::StagingDatabaseInUse, ImportStatus::Failed, FileRecord::WithTheRun);
        return false;
    }

    RaiseStep(ImportMessages::GettingElementList);
    if (!GetElementList())
        return EndFile(ImportMessages::ElementListNotValid, ImportStatus::Failed);
    GetElementSetting();
    // The code list is read only for a file that checks codes against it: a staging database
    // without one is no fault of the files that never ask.
    if (std::any_of(m_elements.begin(), m_elements.end(), [](const ElementSetting& e) { return e.IsLookup; }))
        m_lookupValidation = std::make_unique<CLookupValidation>();
    if (!SetTarnFields())
        return EndFile(ImportMessages::UniqueIdNotSet, ImportStatus::Failed);

    RaiseStep(ImportMessages::ReadingFile(m_settings.location));
    if (!ReadImportFile())
        return false;
    if (m_memory.RanOut())
        return EndOutOfMemory();
    if (m_reader->AcceptedLines().IsEmpty())
        return EndFile(ImportMessages::NoValidRecords, ImportStatus::Failed);
    m_log.NoteRejectedLines();
    if (!SetImportFilter()) {
        // Parts read while a selected line was looked for may have failed to be read.
        if (m_memory.RanOut())
            return EndOutOfMemory();
        if (m_readFailed)
            return EndReadingFailed();
        return EndFile(ImportMessages::NoDataForCriteria, ImportStatus::Failed);
    }

    RaiseStep(ImportMessages::GettingStagingData);
    if (!GetTarnData()) {
        m_reader->CountLinesRead();
        if (!m_stopReason.isEmpty())
            m_log.File().AddMessage(m_stopReason);
        return EndFile(ImportMessages::StagingDataEmpty, ImportStatus::Failed);
    }

    RaiseStep(ImportMessages::ImportingInto(m_settings.table));
    m_log.File().SetValidationType(QStringLiteral("DI"));
    if (ImportData() && FileUnchangedWhileRead() && CommitImportedFile())
        return true;
    if (m_memory.RanOut())
        return EndOutOfMemory();
    if (m_readFailed)
        return EndReadingFailed();
    // A file stopped before the reader reached its end counts the lines read until then.
    m_reader->CountLinesRead();
    // What stopped it (a full disk, say) is told before the ending text, in the store's own words.
    if (!m_stopReason.isEmpty())
        m_log.File().AddMessage(m_stopReason);
    EndFileImport(ImportMessages::NotImported(m_settings.table), ImportStatus::Failed);
    return false;
}

bool CImportHelper::BeginStagingWrites()
{
    m_transaction = std::make_unique<StagingTransaction>();
    switch (m_transaction->Begin(m_stagingWait, Waiting(ImportMessages::WaitingForStagingDatabase))) {
    case StagingTransaction::Start::Begun: return true;
    case StagingTransaction::Start::Waited:
        m_log.File().AddMessage(ImportMessages::WaitedForWriter(double(m_transaction->Waited().count()) / 1000.0));
        return true;
    case StagingTransaction::Start::Busy: return false;
    case StagingTransaction::Start::Failed:
        // A staging database that cannot be opened or written fails the file where it is read
        // or written, with the messages it always had.
        return true;
    }
    return true;
}

std::function<void()> CImportHelper::Waiting(const QString& text)
{
    return [this, text, told = false]() mutable {
        if (!std::exchange(told, true))
            emit CurrentProcessAction(text);
        emit LinesImported(0);
    };
}

bool CImportHelper::EndOutOfMemory()
{
    m_memory.SetStopping(false);
    // The file's lines and rows go first: its run record and the message need memory of their own.
    if (m_transaction)
        m_transaction->End();
    m_staging.reset();
    m_selection.SelectAll();
    m_rowFiller = RowFiller();
    m_refIdCell = -1;
    m_reader.reset();
    // The file counts the lines its record logged: the lines read after memory ran out have no
    // row, and no count.
    m_log.File().SetTotalLineNumber(m_log.File().Totals().fail);
    return EndFile(ImportMessages::NotEnoughMemory, ImportStatus::Failed);
}

void CImportHelper::RaiseStep(const QString& text)
{
    emit CurrentProcessAction(text);
    emit SetProgressBarCurrent(1);
}

bool CImportHelper::EndFile(const QString& message, ImportStatus status, bool recorded)
{
    if (recorded)
        m_errorMessage = message;
    EndFileImport(message, status);
    return false;
}

void CImportHelper::ReadFileSettings(adodb::Recordset& rsImportFile)
{
    m_settings = FileDefinitions::ReadFileSettings(rsImportFile);
    const double start =
        std::nearbyint(sys::NumericText::value(app::NumberOrZero(FieldText(rsImportFile, QStringLiteral("dl_start")))));
    m_firstLine = start < 1 ? 1
                            : static_cast<std::int32_t>(std::min(start, double(std::numeric_limits<std::int32_t>::max())));
}

bool CImportHelper::GetElementList()
{
    return FileDefinitions::GetElementList(kClassName, m_settings.fileId, m_elementList);
}

void CImportHelper::GetElementSetting()
{
    framework::runReported(QStringLiteral("GetElementSetting"), kClassName, [&] {
        const std::shared_ptr<CITable> table = m_batchCreator->ITableHelper();
        m_elements = ElementSetting::FromElementList(*m_elementList, ElementFilling::Import,
                                                     [&](const QString& fieldName) {
                                                         return table ? table->GetImpFieldName(fieldName) : fieldName;
                                                     });
    });
}

bool CImportHelper::SetTarnFields()
{
    return framework::runReported(QStringLiteral("SetTarnFields"), kClassName, [&] {
        adodb::Recordset& elements = *m_elementList;
        for (elements.MoveFirst(); !elements.IsEOF(); elements.MoveNext()) {
            const QString field = FieldText(elements, QStringLiteral("de_field")).trimmed();
            if (FieldFlag(elements, QStringLiteral("isuniqueid")))
                m_idFields << field;
            if (FieldFlag(elements, QStringLiteral("isparentid"))) {
                const QString table = FieldText(elements, QStringLiteral("tparent")).trimmed().toUpper();
                const QString column = FieldText(elements, QStringLiteral("tpfield")).trimmed().toUpper();
                m_fkValidation->AddParentElement(field, table, column);
            }
        }
        elements.MoveFirst();
    }) && !m_idFields.isEmpty();
}

bool CImportHelper::ReadImportFile()
{
    m_reader = std::make_unique<CFileReader>();
    CFileReader& reader = *m_reader;
    reader.SetIFileHelper(&m_log.File());
    if (!reader.SetImportTextFile(m_settings.location, m_settings.fileType, m_settings.delimiter, *m_elementList,
                                  m_firstLine)) {
        // Why, in the file's notes: the code translation data that could not be read, say.
        if (!reader.ErrorMessage().isEmpty())
            m_log.File().AddMessage(reader.ErrorMessage());
        return EndFile(ImportMessages::SettingsNotRead(m_settings.description), ImportStatus::Failed, false);
    }
    if (!reader.ImportTextFileExists())
        return EndFile(ImportFilePath::NotReadableMessage(m_settings.location), ImportStatus::Failed, false);
    // A value longer than its staging column, or a number it does not hold, is refused where one
    // longer than its element is.
    reader.SetColumnLimits(StagingColumnLimits());
    const auto linesRead = [this](int lines) { emit LinesImported(lines); };
    // The lines go through the record selection and the line loop a part at a time, so the file
    // is never held whole.
    m_moreLines = false;
    m_readFailed = false;
    const CFileReader::LineRead part = reader.OpenImportTextFile()
                                           ? reader.ReadAcceptedLines(m_linesAtOnce, linesRead, LinesPerSignal)
                                           : CFileReader::LineRead::Failed;
    m_moreLines = part == CFileReader::LineRead::Line;
    return part != CFileReader::LineRead::Failed || EndReadingFailed();
}

std::vector<adodb::ColumnLimits> CImportHelper::StagingColumnLimits()
{
    std::vector<adodb::ColumnInfo> staging;
    m_stagingRead.reset();
    try {
        if (const dwexado::ConnectionPtr connection = StagingConnection()) {
            m_stagingRead = std::make_unique<StagingTableRead>(StagingSets::ReadTable(m_settings.table, connection));
            staging = m_stagingRead->columns;
        } else {
            staging = StagingSets::TableColumns(m_settings.table, nullptr);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // A table that cannot be read fails the file where its rows are read, as it always did.
        return {};
    }
    return StagingSets::ColumnLimits(staging, m_reader->ElementSettings());
}

dwexado::ConnectionPtr CImportHelper::StagingConnection() const
{
    return m_transaction && m_transaction->IsOpen() ? m_transaction->Connection() : dwexado::ConnectionPtr();
}

bool CImportHelper::EndReadingFailed()
{
    m_log.File().AddMessage(m_reader->ErrorMessage());
    return EndFile(ImportMessages::FileNotRead(m_settings.description), ImportStatus::Failed, false);
}

bool CImportHelper::ReadMoreLines()
{
    // The rows of the lines taken so far go into the table, inside the file's transaction, and
    // are let go with the lines: their texts are the lines' own bytes.
    try {
        WriteRowsSoFar();
    } catch (const std::exception& failure) {
        Report(failure, QStringLiteral("ImportData"), &m_stopReason);
        return false;
    }
    // The lines the reader rejects are logged as read from the file, not as imported.
    m_log.File().SetValidationType(QStringLiteral("RF"));
    const bool read = ReadNextPart();
    m_log.File().SetValidationType(QStringLiteral("DI"));
    return read && (gstrRecordSelectFilter.isEmpty() || SelectLines());
}

bool CImportHelper::ReadNextPart()
{
    const CFileReader::LineRead part = m_reader->ReadAcceptedLines(m_linesAtOnce);
    if (m_memory.RanOut())
        return false;
    m_readFailed = part == CFileReader::LineRead::Failed;
    m_moreLines = part == CFileReader::LineRead::Line;
    m_log.NoteRejectedLines();
    return !m_readFailed;
}

bool CImportHelper::SetImportFilter()
{
    // Without a filter every accepted line is taken, and no record set of them is made.
    m_selection.SelectAll();
    if (gstrRecordSelectFilter.isEmpty())
        return true;
    // The filter tests each line on its own, so it is applied to the part of the file the reader
    // holds, and again to each part read later. The file has data for the criteria from its
    // first part with a selected line on; the parts before it are passed over.
    while (SelectLines()) {
        if (!m_selection.IsEmpty())
            return true;
        if (!m_moreLines || !ReadNextPart())
            return false;
    }
    return false;
}

bool CImportHelper::SelectLines()
{
    return framework::runTrapped(QStringLiteral("SetImportFilter"), kClassName, false, [&] {
        m_selection.Select(m_reader->AcceptedLines(), m_reader->ElementSettings(), gstrRecordSelectFilter);
        return true;
    });
}

bool CImportHelper::GetTarnData()
{
    // The trap hears of a failure as ever; the file's notes keep its own words.
    const auto keepReason = [this](const com::ComError& error, const QString& procedure, const QString& className,
                                   int attempt) {
        m_stopReason = error.description();
        return framework::ErrorTrapHook::trap(error, procedure, className, attempt);
    };
    return framework::runTrappedWith(keepReason, QStringLiteral("GetTarnData"), kClassName, false, true, [&] {
        const StagingSets::Writes writes{gstrAddAction != QLatin1String("S"), gstrUpdAction != QLatin1String("S")};
        m_staging = StagingSets::Make(m_settings.table, m_stagingRead.get(), m_idFields, writes, StagingConnection());
        m_stagingRead.reset();
        // The last batch writes of a large file take a while too: the window keeps painting.
        m_staging->SetSaveProgress(LinesPerSignal, [this](std::int64_t rows) { emit LinesImported(int(rows)); });
        // A row the store itself refuses (a check or a unique index of the table's own) refuses
        // its line alone, as the file's own checks do.
        m_staging->SetNewRowRefusal([this](std::size_t row, const com::ComError& refusal) {
            return row < m_newRowLines.size() && RefuseLine(m_newRowLines[row], refusal);
        });
        m_staging->SetChangeRefusal([this](std::size_t change, const com::ComError& refusal) {
            return change < m_changeLines.size() && RefuseLine(m_changeLines[change], refusal);
        });
        m_newRowLines.clear();
        m_changeLines.clear();
        return true;
    });
}

bool CImportHelper::ImportData()
{
    const int elementCount = static_cast<int>(m_elementList->RecordCount());
    const int fileColumns = static_cast<int>(m_reader->AcceptedLines().Columns());
    if (elementCount != fileColumns) {
        m_log.AddFileFailure(ImportMessages::FieldCountNotMet(std::size_t(elementCount), std::size_t(fileColumns)));
        return false;
    }
    try {
        PrepareColumns();
    } catch (const std::exception& failure) {
        Report(failure, QStringLiteral("ImportData"), &m_stopReason);
        return false;
    }
    // The actions hold for the whole file: read once, not a line at a time.
    m_updatesRows = gstrUpdAction == QLatin1String("U");
    m_addsRows = gstrAddAction == QLatin1String("A");
    // Once, from what the first part foretells: a file of many parts fills the index without
    // growing it part by part. A selection takes of the lines foretold the share it takes of
    // this part's.
    const std::size_t partLines = m_reader->AcceptedLines().Count();
    const std::size_t partIds = m_selection.Count(partLines);
    const std::size_t foreseen = m_reader->LinesForeseen(kMostIdsForeseen);
    m_staging->ReserveIds(partIds, partLines == 0 ? partIds : std::max(partIds, foreseen * partIds / partLines));
    m_staging->ReserveNewRows(std::min(partIds, NewRowsAtOnce));
    int lines = 0;
    // The lines taken are told every LinesPerSignal, counted to the next telling without a division.
    int nextSignal = LinesPerSignal;
    for (;;) {
        const std::size_t lineCount = m_selection.Count(m_reader->AcceptedLines().Count());
        // The lines are taken a part at a time: the rows a part changes are written when the next
        // part begins, its new rows every NewRowsAtOnce and then.
        for (std::size_t first = 0; first < lineCount; first += m_linesAtOnce) {
            const std::size_t last = std::min(lineCount, first + m_linesAtOnce);
            if (!TakeLines(first, last) || m_memory.RanOut())
                return false;
            for (std::size_t k = first; k < last; ++k) {
                try {
                    m_currentLine = m_selection.LineAt(k);
                    ImportLine(*m_lineEntries[k - first]);
                } catch (const std::exception& failure) {
                    if (!Report(failure, QStringLiteral("ImportData"), &m_stopReason))
                        return false;
                    m_stopReason.clear();
                }
                if (m_memory.RanOut() || !WriteNewRowsWhenFull())
                    return false;
                if (++lines == nextSignal) {
                    emit LinesImported(lines);
                    nextSignal += LinesPerSignal;
                }
            }
        }
        if (!m_moreLines)
            break;
        if (!ReadMoreLines())
            return false;
    }
    try {
        return SaveTarnData();
    } catch (const std::exception& failure) {
        Report(failure, QStringLiteral("ImportData"), &m_stopReason);
        return false;
    }
}

void CImportHelper::PrepareColumns()
{
    const std::vector<ElementSetting>& fileColumns = m_reader->ElementSettings();
    const std::vector<adodb::ColumnInfo>& staging = m_staging->Columns();
    m_rowFiller.Plan(fileColumns, m_elements, staging, m_staging->NewRows() || m_staging->Changes());
    // The new rows' key column, when the staging table has it; without it every new row fails.
    m_refIdCell = adodb::ColumnIndexOf(staging, QStringLiteral("REFID"));
    m_lineIdKey = LineIdKey::Of(m_idFields, fileColumns, m_elements, m_staging->IdColumns());
    m_fkValidation->PlaceParentElements(fileColumns, m_elements);
    m_checksParents = m_fkValidation->HasParentElements();
    m_checksCodes = m_lookupValidation != nullptr;
    if (m_lookupValidation)
        m_lookupValidation->PlaceLookupElements(fileColumns, m_elements);
}

void CImportHelper::WriteRowsSoFar()
{
    m_staging->WriteChangesSoFar();
    m_changeLines.clear();
    m_staging->WriteNewRowsSoFar();
    m_newRowLines.clear();
}

bool CImportHelper::TakeLines(std::size_t first, std::size_t last)
{
    try {
        WriteRowsSoFar();
        // The lines' keys are packed one after another in one buffer, each key referring to its
        // place there: no line's key is a text of its own.
        m_lineKeyTexts.Clear();
        const CheckedLines& lines = m_reader->AcceptedLines();
        if (const std::vector<std::size_t>* const positions = m_selection.Positions())
            m_lineIdKey.AppendKeys(m_lineKeyTexts, lines, std::span(*positions).subspan(first, last - first));
        else
            m_lineIdKey.AppendKeys(m_lineKeyTexts, lines, first, last);
        m_lineEntries.clear();
        m_lineEntries.reserve(last - first);
        // One look-up tells whether a line took the id before and which staging row holds it.
        m_staging->EntriesInTurn(m_lineKeyTexts, [&](std::size_t, IdEntry& id) { m_lineEntries.push_back(&id); });
        return true;
    } catch (const std::exception& failure) {
        Report(failure, QStringLiteral("ImportData"), &m_stopReason);
        return false;
    }
}

bool CImportHelper::WriteNewRowsWhenFull()
{
    const adodb::CellRows* const rows = m_staging->NewRows();
    return !rows || rows->Count() < NewRowsAtOnce || WriteNewRowsHeld();
}

bool CImportHelper::WriteNewRowsHeld()
{
    try {
        m_staging->WriteNewRowsSoFar();
        m_newRowLines.clear();
        return true;
    } catch (const std::exception& failure) {
        Report(failure, QStringLiteral("ImportData"), &m_stopReason);
        return false;
    }
}

inline void CImportHelper::ImportLine(IdEntry& id)
{
    if (id.taken) {
        AddInvalidLine(ImportMessages::IdAlreadyImported(
                           sys::characters::Upper(m_lineIdKey.Filter(m_reader->AcceptedLines(), m_currentLine))),
                       ImportStatus::FailingFields, 1);
        return;
    }
    // Taken whatever happens to the line, a rejection too: a later line of the id is a repeat.
    id.taken = true;
    // A file without parent or lookup elements, the usual one, has no check to call.
    if (id.row != 0) {
        if (m_updatesRows && (!m_checksCodes || HasLookupRecord()))
            UpdateMorvikRecord(id.row);
    } else if (m_addsRows && (!m_checksParents || HasParentRecord()) && (!m_checksCodes || HasLookupRecord())) {
        AddNewMorvikRecord();
    }
}

bool CImportHelper::HasParentRecord()
{
    QString messages;
    const std::int16_t failures = m_fkValidation->MissingParents(m_reader->AcceptedLines(), m_currentLine, messages);
    if (failures == 0)
        return true;
    AddInvalidLine(messages, ImportStatus::FailingFields, failures);
    return false;
}

bool CImportHelper::HasLookupRecord()
{
    QString messages;
    const std::int16_t failures = m_lookupValidation->MissingCodes(m_reader->AcceptedLines(), m_currentLine, messages);
    if (failures == 0)
        return true;
    AddInvalidLine(messages, ImportStatus::FailingFields, failures);
    return false;
}

inline bool CImportHelper::AddNewMorvikRecord()
{
    adodb::CellRows& rows = *m_staging->NewRows();
    rows.AddRow();
    try {
        if (m_refIdCell < 0)
            adodb::RaiseItemNotFound(QStringLiteral("REFID"));
        const sys::GuidText refId = mdlMainFunc::NewSequentialIDChars();
        rows.SetUtf8Text(m_refIdCell, std::string_view(refId.data(), refId.size()), true);
        FillRow(rows);
        m_newRowLines.push_back(m_currentLine);
        return true;
    } catch (const std::exception& failure) {
        // The row begun for the line is withdrawn, so the batch never writes half a line.
        rows.CancelRow();
        RejectLine(ImportMessages::LineNotAdded, failure, QStringLiteral("AddMorvikRecord"));
        return false;
    }
}

bool CImportHelper::UpdateMorvikRecord(std::int64_t row)
{
    adodb::CellRows* const rows = m_staging->BeginChange(row);
    if (!rows)
        return false;
    try {
        FillRow(*rows);
        m_changeLines.push_back(m_currentLine);
        return true;
    } catch (const std::exception& failure) {
        // A value that cannot be stored rejects its line, as in a new row; the file goes on.
        m_staging->CancelChange();
        RejectLine(ImportMessages::LineNotUpdated, failure, QStringLiteral("UpdateMorvikRecord"));
        return false;
    }
}

bool CImportHelper::RefuseLine(std::size_t line, const com::ComError& refusal)
{
    const std::size_t current = std::exchange(m_currentLine, line);
    AddInvalidLine(ImportMessages::RefusedByTable(refusal.description()), ImportStatus::FailingFields, 1);
    m_currentLine = current;
    return true;
}

void CImportHelper::RejectLine(const QString& message, const std::exception& failure, const QString& procedure)
{
    if (!m_log.RejectLine(message, failure, GetTextLine(), LineNumber()))
        Report(failure, procedure);
}

void CImportHelper::FillRow(adodb::CellRows& rows)
{
    m_rowFiller.Fill(rows, m_reader->AcceptedLines(), m_currentLine);
}

bool CImportHelper::SaveTarnData()
{
    RaiseStep(ImportMessages::SavingStagingData);
    if (gstrUpdAction != QLatin1String("S") && !m_staging->SaveChanges()) {
        m_errorMessage = ImportMessages::ChangesNotSaved(m_settings.table);
        return false;
    }
    if (gstrAddAction != QLatin1String("S") && !m_staging->SaveNewRows()) {
        m_errorMessage = ImportMessages::NewRowsNotSaved(m_settings.table);
        return false;
    }
    return true;
}

bool CImportHelper::CommitImportedFile()
{
    if (!m_transaction || !m_transaction->IsOpen()) {
        EndFileImport(ImportMessages::ImportedSuccessfully, m_log.Status());
        return true;
    }
    // The file's run-log rows are written on the transaction of its updates and new rows, which
    // then commits: a kill or a full disk at any moment leaves the file's rows and its log both,
    // or neither.
    try {
        m_log.Commit(*m_transaction, ImportMessages::ImportedSuccessfully, ImportMessages::NoValidRecords,
                     Waiting(ImportMessages::WaitingForReader));
    } catch (const std::exception& failure) {
        // Nothing of the file was stored: it ends as a file that failed, its log written alone.
        // Another program's read that outlasted the wait is no fault: it is told in words, naming
        // the file, and stops the run as another import's hold does.
        const auto* const refused = dynamic_cast<const com::ComError*>(&failure);
        if (refused && StagingTransaction::LockTaken(*refused)) {
            m_stopReason = ImportMessages::StagingDatabaseHeld.arg(m_settings.location);
            m_errorMessage = m_stopReason;
            m_readerHeld = true;
            return false;
        }
        Report(failure, QStringLiteral("ImportData"), &m_stopReason);
        return false;
    }
    return true;
}

bool CImportHelper::FileUnchangedWhileRead()
{
    if (!m_reader->ChangedSinceOpened())
        return true;
    m_stopReason = ImportMessages::FileChangedWhileRead.arg(m_settings.location);
    return false;
}

void CImportHelper::EndFileImport(const QString& message, ImportStatus status, FileRecord written)
{
    // Whatever the file wrote and did not commit is given up before its run record is written:
    // the record's own writes need the lock the transaction holds.
    if (m_transaction)
        m_transaction->End();
    m_log.End(message, status, written);
}

QString CImportHelper::GetTextLine() const
{
    return m_reader->AcceptedLines().LoggedText(m_currentLine, m_reader->ElementSettings().size(),
                                                m_settings.delimiter);
}

std::int32_t CImportHelper::LineNumber() const
{
    return m_reader->AcceptedLines().LineNumber(m_currentLine);
}

void CImportHelper::AddInvalidLine(const QString& message, ImportStatus status, std::int16_t failures)
{
    m_log.AddInvalidLine(message, GetTextLine(), LineNumber(), status, failures);
}

}  // namespace engine
