#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/codes/LookupKey.h"
#include "framework/values/ImportStatus.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class LogRowsTransaction;

// A column of a file definition, by the numbers the run log passes.
enum class FileDefField : std::int32_t { FileId = 0, Description = 1, Location = 2, Order = 3 };

// The status keeper of one run. It keeps the run-log table ITABLE (one row per file definition
// that has run: the status code of its last run and its description), answers the flat-file
// path of a file definition, and gives the column title of an element of the file being run
// (the import name of the staging field behind it). The file definitions and column titles are
// read once, at StartBatch, into hash indexes. The status rows of the files run are kept here
// and written on the run's transactions against the rows ITABLE holds once the write lock is
// taken, so that a run of another process that wrote one of them meanwhile is updated, never
// inserted over. Members report failures to the error trap and then give false or "".
class CITable {
public:
    // The file definition id given to the last AddTable; "" before (or before StartBatch).
    const QString& TableId() const { return m_tableId; }

    // Reads the column titles and the file definitions.
    bool StartBatch();
    // Makes strTableID the file being run: its ITABLE row, added with "INP" on its first run,
    // takes the definition's description. An id without a file definition changes nothing.
    void AddTable(const QString& strTableID);
    // The status code of the run's status for the file AddTable selected.
    void AddResult(framework::ImportStatus peImportStatus);
    // Writes the status rows of the files run on a transaction that holds the staging database's
    // write lock: a file's row is changed where ITABLE has it and added where not, as ITABLE
    // stands once no other process can change it. Raises what the write raises.
    void WriteStatusRows(LogRowsTransaction& transaction);
    // Gives the file AddTable selected its status and writes the status rows of the files run so
    // far on the transaction of that file's writes, so that a stored file's row tells its status
    // however the run ends; AddTable's file stays selected. Raises what the write raises.
    void WriteFileStatus(LogRowsTransaction& transaction, framework::ImportStatus peImportStatus);
    // A column of a file definition, trimmed; "" for an unknown definition or column.
    QString GetFileDefValue(const QString& strDL_FileID, FileDefField peFileDefField) const;
    QString GetFileDefValue(const QString& strDL_FileID, std::int32_t peFileDefField) const;
    // The import name of the staging field strEFieldName of the current file's staging table;
    // strEFieldName itself when it has none.
    QString GetImpFieldName(const QString& strEFieldName) const;

private:
    using FileDefinition = std::array<QString, 4>;
    void WriteRows(LogRowsTransaction& transaction);
    // What the run sets in one file's ITABLE row.
    struct StatusRow {
        QString id;
        QString description;
        // The status code the run gave; a row added without one shows "INP", a row changed
        // without one keeps its own.
        std::optional<QString> status;
    };

    // Column titles: file definition id, then staging column name, to import name.
    FirstMatchIndex<FirstMatchIndex<QString>> m_columnTitles;
    FirstMatchIndex<FileDefinition> m_fileDefinitions;
    std::vector<StatusRow> m_statusRows;
    // Each file's place in m_statusRows, counted from 1.
    FirstMatchIndex<std::size_t> m_statusRowOf;
    QString m_tableId;
    bool m_started = false;
    // The status row of the current file; none after a file without a definition.
    std::optional<std::size_t> m_currentRow;
};

}  // namespace engine
