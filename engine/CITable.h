#pragma once

#include "engine/LookupKey.h"
#include "dataaccess/IcDataAccess.h"
#include "framework/ImportStatus.h"

#include <QString>
#include <array>
#include <cstdint>

namespace engine {

// A column of a file definition, by the numbers the run log passes.
enum class FileDefField : std::int32_t { FileId = 0, Description = 1, Location = 2, Order = 3 };

// The status keeper of one run. It keeps the run-log table ITABLE (one row per file definition
// that has run: the status code of its last run and its description), answers the flat-file
// path of a file definition, and gives the column title of an element of the file being run
// (the import name of the staging field behind it). The file definitions and column titles are
// read once, at StartBatch, into hash indexes; ITABLE is read whole and written whole at
// EndBatch. Members report failures to the error trap and then give false or "".
class CITable {
public:
    // The file definition id given to the last AddTable; "" before (or before StartBatch).
    const QString& TableId() const { return m_tableId; }

    // Reads the column titles, the file definitions and ITABLE.
    bool StartBatch();
    // Makes strTableID the file being run: its ITABLE row, added with "INP" on its first run,
    // takes the definition's description. An id without a file definition changes nothing.
    void AddTable(const QString& strTableID);
    // The status code of the run's status for the file AddTable selected.
    void AddResult(framework::ImportStatus peImportStatus);
    // Writes every added and changed ITABLE row in one batch update.
    bool EndBatch();
    // A column of a file definition, trimmed; "" for an unknown definition or column.
    QString GetFileDefValue(const QString& strDL_FileID, FileDefField peFileDefField) const;
    QString GetFileDefValue(const QString& strDL_FileID, std::int32_t peFileDefField) const;
    // The import name of the staging field strEFieldName of the current file's staging table;
    // strEFieldName itself when it has none.
    QString GetImpFieldName(const QString& strEFieldName) const;

private:
    using FileDefinition = std::array<QString, 4>;

    // Column titles: file definition id, then staging column name, to import name.
    FirstMatchIndex<FirstMatchIndex<QString>> m_columnTitles;
    FirstMatchIndex<FileDefinition> m_fileDefinitions;
    dwexado::RecordsetPtr m_status;
    QString m_tableId;
    bool m_started = false;
    // Whether the status table stands on the row of the current file.
    bool m_statusRowSelected = false;
};

}  // namespace engine
