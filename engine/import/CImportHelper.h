#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/import/IdIndex.h"
#include "engine/import/IdPartKey.h"
#include "engine/import/LineIdKey.h"
#include "engine/import/MemoryStop.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/import/RowFiller.h"
#include "engine/run/ElementSetting.h"
#include "engine/run/FileDefinitions.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/ImportFileLog.h"
#include "framework/values/ImportStatus.h"
#include "platform/adodb/values/ColumnLimits.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace com {
class ComError;
}

namespace adodb {
class CellRows;
class Recordset;
}  // namespace adodb

namespace engine {

class CFKValidation;
class CFileReader;
class CIBatchCreator;
class CLookupValidation;
class StagingSets;
struct StagingTableRead;

// Imports one import file definition into its staging table: reads and checks the file through
// the flat-file reader, narrows its lines by the run's record-selection filter, then takes each
// line as a repeat of an id met before in the file (logged), an update of the staging row with
// its id, or a new row, after the parent-key and lookup checks; writes the changed rows and the
// new rows a part of the file at a time, all in one transaction, and ends the file's run record
// with a message and a status. The transaction holds the staging database's write lock from the file's start:
// another import into the same database (of another program instance too) waits for it, and a
// file that fails leaves its table as it was.
// Ids, parents and lookups are all found through hash indexes built once for the file, so the
// time grows with the lines, not with their square. One object serves one file.
class CImportHelper : public QObject {
    Q_OBJECT

public:
    // How many lines go between two LinesImported signals.
    static constexpr int LinesPerSignal = 1000;
    // How many accepted lines of a file are held at a time, unless told otherwise: the reader
    // reads the next part when the line loop has taken these, and the changes made so far are
    // written. The lines held, not the file's size, bound the memory a file's lines and their
    // rows take; every line of a part is imported before the next part is read.
    static constexpr std::size_t DefaultLinesAtOnce = 8192;
    // How many new rows are held at most before they are written, on the file's transaction like
    // the rest: a multiple of the rows one grouped statement inserts, so that a part's new rows
    // take the same few pages of memory again and again instead of a part's worth.
    static constexpr std::size_t NewRowsAtOnce = 1024;

    // stagingWait: the run's wait, within which the file waits for whatever holds the staging
    // database.
    explicit CImportHelper(StagingWait stagingWait, QObject* parent = nullptr);
    ~CImportHelper() override;

    // 0 at first; 1 once a line failed a check (or the reader rejected one); at the end the
    // status the file's run record was ended with.
    framework::ImportStatus ImportStatusResult() const { return m_log.Status(); }
    // The run's batch creator, set before ProcessImportFile.
    void SetIBatchCreator(std::shared_ptr<CIBatchCreator> value) { m_batchCreator = std::move(value); }
    // How many accepted lines of the file are held at a time (at least one).
    void SetLinesAtOnce(std::size_t lines) { m_linesAtOnce = std::max<std::size_t>(lines, 1); }
    // The text of the last failure recorded; empty at first.
    const QString& ErrorMessage() const { return m_errorMessage; }
    // Whether another program's read of the staging database kept the file from being stored.
    bool ReaderHeldDatabase() const { return m_readerHeld; }

    // Imports the file definition rsImportFile stands on; True when its run record was ended
    // with ImportedSuccessfully.
    bool ProcessImportFile(adodb::Recordset& rsImportFile);

signals:
    // One progress step; always 1.
    void SetProgressBarCurrent(int value);
    // The text of the current step.
    void CurrentProcessAction(const QString& text);
    // The number of lines read or taken so far, raised every LinesPerSignal lines while the file
    // is read, again through the line loop and again as the staging rows are saved, so a caller
    // can keep its window alive through a large file; no step, no text.
    void LinesImported(int lines);

private:
    bool Run(adodb::Recordset& rsImportFile);
    void RaiseStep(const QString& text);
    bool EndFile(const QString& message, framework::ImportStatus status, bool recorded = true);
    void ReadFileSettings(adodb::Recordset& rsImportFile);
    bool BeginStagingWrites();
    // Lets the file's lines and rows go and ends it as failed for want of memory.
    bool EndOutOfMemory();
    bool GetElementList();
    void GetElementSetting();
    bool SetTarnFields();
    bool ReadImportFile();
    // What the staging column each of the reader's elements is stored in holds
    // (CFileReader::SetColumnLimits); none when the staging table cannot be read.
    std::vector<adodb::ColumnLimits> StagingColumnLimits();
    // The connection of the file's transaction; none when it did not begin.
    dwexado::ConnectionPtr StagingConnection() const;
    // Writes the rows of the lines taken so far, reads the next part of the file and selects
    // its lines.
    bool ReadMoreLines();
    // Reads the next part of the file in place of the one held; false when it cannot be read.
    bool ReadNextPart();
    bool EndReadingFailed();
    bool SetImportFilter();
    // Applies the record-selection filter to the part of the file the reader holds (m_selection);
    // false when the filter failed.
    bool SelectLines();
    bool GetTarnData();
    bool ImportData();
    // Settles once a file what the line loop asks of the file's columns: how a line fills a row,
    // the new rows' key cell, the key of a line's id, and the columns of its parents and codes.
    void PrepareColumns();
    // Writes the changed and new rows of the lines taken so far and lets them go.
    void WriteRowsSoFar();
    // Looks up the ids of the lines from first to last (positions in the line loop's order),
    // writing the rows of the part before first.
    bool TakeLines(std::size_t first, std::size_t last);
    // Writes the new rows held once there are NewRowsAtOnce of them; false, with the failure
    // reported, when the write failed.
    [[gnu::always_inline]] inline bool WriteNewRowsWhenFull();
    // Writes the new rows held; false, with the failure reported, when the write failed.
    bool WriteNewRowsHeld();
    // Imports the current line, whose id is id. The usual line's steps, to its new row, are
    // inlined in the line loop: a call a step costs a line measurably.
    [[gnu::always_inline]] inline void ImportLine(IdEntry& id);
    // Writes the file's updates and new rows on its transaction, uncommitted.
    bool SaveTarnData();
    // Ends the file's log on the transaction of its writes and commits both; false, with nothing
    // of the file stored and its log reopened, when that fails.
    bool CommitImportedFile();
    // What a wait for the staging database calls before each further try: the text told once,
    // then the caller's window kept alive.
    std::function<void()> Waiting(const QString& text);
    // Whether the file is still what it was when its reading began; false, with the reason to
    // tell, when lines of another state of it may have been read.
    bool FileUnchangedWhileRead();
    using FileRecord = ImportFileLog::FileRecord;
    void EndFileImport(const QString& message, framework::ImportStatus status,
                       FileRecord written = FileRecord::Now);

    // Whether the current line's parents, and its codes, exist; else the line is logged as refused.
    bool HasParentRecord();
    bool HasLookupRecord();
    [[gnu::always_inline]] inline bool AddNewMorvikRecord();
    // Hands the current line's values to the cells of the row begun in rows.
    [[gnu::always_inline]] inline void FillRow(adodb::CellRows& rows);
    bool UpdateMorvikRecord(std::int64_t row);
    // Logs the current line with message, one failure, and hands its failure to the error trap.
    void RejectLine(const QString& message, const std::exception& failure, const QString& procedure);
    QString GetTextLine() const;
    // The current line's number in the file, read only when the line is logged.
    std::int32_t LineNumber() const;
    // Logs the line (as m_currentLine) of a held row the store refused for a rule of its table as
    // refused with the store's words; true, the other rows being written.
    bool RefuseLine(std::size_t line, const com::ComError& refusal);
    // Logs the current line as refused with message.
    void AddInvalidLine(const QString& message, framework::ImportStatus status, std::int16_t failures);

    std::shared_ptr<CIBatchCreator> m_batchCreator;
    // The file's run log: its record, its refused lines and its status.
    ImportFileLog m_log;
    QString m_errorMessage;
    // The text of the failure that stopped the line loop or the writes; empty when none did.
    QString m_stopReason;

    // The file definition.
    FileDefinitions::FileSettings m_settings;
    std::int32_t m_firstLine = 1;

    dwexado::RecordsetPtr m_elementList;
    std::vector<ElementSetting> m_elements;
    QStringList m_idFields;
    // The key of a line's id, settled with the file's columns.
    LineIdKey m_lineIdKey;
    std::unique_ptr<CFKValidation> m_fkValidation;
    std::unique_ptr<CLookupValidation> m_lookupValidation;

    // The reader keeps the accepted lines of the part of the file it holds; the record-selection
    // filter, when there is one, works on a set of them typed by their elements and leaves the
    // positions of the lines it kept.
    std::unique_ptr<CFileReader> m_reader;
    LineSelection m_selection;
    std::size_t m_linesAtOnce = DefaultLinesAtOnce;
    bool m_moreLines = false;   // the reader holds a part of the file; more lines may follow
    bool m_readFailed = false;  // reading a later part failed
    bool m_readerHeld = false;
    MemoryStop m_memory;
    std::unique_ptr<StagingSets> m_staging;
    // The staging table as StagingColumnLimits read it on the transaction's connection, for the
    // sets to be made of; none when it was not read so.
    std::unique_ptr<StagingTableRead> m_stagingRead;
    std::unique_ptr<StagingTransaction> m_transaction;
    StagingWait m_stagingWait;
    // How a line's values fill a row, planned once a file.
    RowFiller m_rowFiller;
    std::vector<IdEntry*> m_lineEntries;  // the id entry of each line taken, from the first on
    PackedIdKeys m_lineKeyTexts;          // the id keys of the lines taken, one after another
    int m_refIdCell = -1;
    bool m_updatesRows = false;    // a line of a stored id updates its row
    bool m_addsRows = false;       // a line of a new id adds a row
    bool m_checksParents = false;  // a new row's line has parents to find
    bool m_checksCodes = false;    // a line has codes to find
    std::size_t m_currentLine = 0;         // its position in the reader's accepted lines
    std::vector<std::size_t> m_newRowLines;  // the line (as m_currentLine) of each new row held
    std::vector<std::size_t> m_changeLines;  // and of each change held
};

}  // namespace engine
