#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/import/FilterKey.h"
#include "engine/import/IdIndex.h"
#include "engine/import/IdPartKey.h"
#include "framework/values/StagingCatalog.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/values/ColumnLimits.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace adodb {
class ChangeWriter;
class ProviderCursor;
}

namespace engine {

struct ElementSetting;

// A staging table as read on one connection before the sets are made of it: the catalog, the
// table as the catalog spells it and its columns.
struct StagingTableRead {
    dwexado::ConnectionPtr connection;  // what it was read on
    framework::StagingCatalog catalog;
    QString table;
    std::vector<adodb::ColumnInfo> columns;
};

// The staging table as the import of one file works on it: the ids of its rows, the values of
// the new rows and, when updates are allowed, the new values of the stored rows a part of the
// file updates, each held as the batch writers bind them, never in a record set. The ids are
// read once into a hash index (id to the first row that holds it, by the row's id in the store),
// so no line costs a scan and no row is held for its id alone; a line that updates a stored row
// gives its new values and the row's id, and when the part ends the stored rows are compared with
// them (read in one scan where that pays, else by the store in the write itself) and only the
// rows that change are written.
// Everything is read and written on one connection, inside the transaction its holder keeps open
// for the file's writes.
class StagingSets {
public:
    // The writes the file may make, beside finding ids: new rows (adds) and changes of stored rows
    // (updates). The sets hold new rows and changes only for the writes taken.
    struct Writes {
        bool adds = true;
        bool updates = true;
    };

    // Checks the table and the id columns against the staging catalog, then reads the ids on
    // connection (without one, on a connection of the sets' own). Raises when anything cannot be
    // read: an import that cannot see the ids already stored must not go on and store them twice.
    StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Writes writes,
                dwexado::ConnectionPtr connection = nullptr);
    // The same, of the table as read on connection (ReadTable) inside the transaction that is
    // still open on it: nothing can have changed its schema since, so it is not read again.
    StagingSets(const StagingTableRead& read, const QStringList& astrIdColumns, Writes writes);
    // The sets of the table of this name on connection: of read, when the table was read on that
    // very connection (its schema cannot have changed while the transaction held the database),
    // else of the table read again. Raises as the sets' making does.
    static std::unique_ptr<StagingSets> Make(const QString& strTableName, const StagingTableRead* read,
                                             const QStringList& astrIdColumns, Writes writes,
                                             const dwexado::ConnectionPtr& connection);
    ~StagingSets();
    StagingSets(const StagingSets&) = delete;
    StagingSets& operator=(const StagingSets&) = delete;

    // The columns of the staging table of this name, as the sets would hold them, read on
    // connection (without one, on a connection of its own). Raises as the sets' making does.
    static std::vector<adodb::ColumnInfo> TableColumns(const QString& strTableName,
                                                       const dwexado::ConnectionPtr& connection);
    // The table of this name as the sets read it, on connection, which must be open. Raises as
    // the sets' making does.
    static StagingTableRead ReadTable(const QString& strTableName, const dwexado::ConnectionPtr& connection);
    // What the staging column each of a file's elements is stored in holds, one a element, in
    // their order (CFileReader::SetColumnLimits); no limits for an element of no column.
    static std::vector<adodb::ColumnLimits> ColumnLimits(const std::vector<adodb::ColumnInfo>& columns,
                                                         const std::vector<ElementSetting>& elements);

    // An id in the index; its row stands for a stored row (0 for none).
    using IdEntry = engine::IdEntry;

    // The id columns, in the order of the id's values. Each value's key is made by its column's
    // type (IdPartKey), several joined as FilterKey joins texts (AppendKeyPart).
    const std::vector<adodb::ColumnInfo>& IdColumns() const { return m_idColumns; }
    // The entries of id keys, each made (no row, not taken) when the index has none, handed to
    // take(i, entry) in the keys' order (IdIndex::EntriesInTurn): one look-up serves a line's
    // whole decision. An entry's row is not 0 when some row of the table holds the id whose
    // values (one per id column, in order) make its key, as a record-set filter on the id
    // columns compares them. Entries stay valid while the index lives.
    template <typename Keys, typename Take>
    void EntriesInTurn(Keys&& keys, Take&& take)
    {
        m_ids.EntriesInTurn(std::forward<Keys>(keys), std::forward<Take>(take));
    }
    // Room in the index for the ids of `count` lines, and for `likely` when memory allows: what
    // the rest of a file is foretold to bring is only a guess, and a guess too large for the
    // memory left must not fail an import that growing the index as it goes would carry.
    void ReserveIds(std::size_t count, std::size_t likely);
    // Room for the new rows of a part of this many lines, taken once: the rows never move while
    // the part fills them, and the next part fills the same memory.
    void ReserveNewRows(std::size_t count);

    // The table's columns, as new rows and changes hold them.
    const std::vector<adodb::ColumnInfo>& Columns() const { return m_columns; }
    // Begins, among the changes, the new values of the stored row of an entry (IdEntry::row):
    // a row of Empty cells the line's values are written into, never the stored row read. Null
    // when updates are not taken.
    adodb::CellRows* BeginChange(std::int64_t row);
    // Withdraws the change begun last (its line was rejected).
    void CancelChange();

    // The new rows, and the changes; null when their writes are not taken.
    adodb::CellRows* NewRows() const { return m_newRows.get(); }
    adodb::CellRows* Changes() const { return m_changes.get(); }
    // Each writes what it holds in one batch (joining the connection's transaction) and gives
    // True; a failed write raises.
    bool SaveChanges();
    bool SaveNewRows();
    // Writes the new rows made so far and lets them go. False, doing nothing, without a new row;
    // a failed write raises.
    bool WriteNewRowsSoFar();
    // Writes the changes begun so far into their stored rows, each compared with the stored row
    // (read with the part's others where that pays, else in the statement that writes it) and
    // changed only where a value differs, and lets them go. False, doing nothing, when updates
    // are not taken or no change was begun; a failed write raises (0x80040E38 for a row no
    // longer stored).
    bool WriteChangesSoFar();
    // Asked of each new row (its place among the new rows held) that the store refuses alone when
    // it is written: true lets the row go unwritten and the others be written. Without it, a
    // refused row fails the write.
    void SetNewRowRefusal(adodb::BatchWriter::RowRefusal refused) { m_newRowRefused = std::move(refused); }
    // The same of each change held (its place among the changes) that the store refuses alone:
    // true leaves its stored row as it was and the other changes written.
    void SetChangeRefusal(adodb::BatchWriter::RowRefusal refused) { m_changeRefused = std::move(refused); }
    // Called every `every` rows while the new rows are written at the end, with the rows written
    // so far.
    void SetSaveProgress(std::uint32_t every, const std::function<void(std::int64_t rows)>& rowsSaved);

private:
    // Files the ids of the stored rows: those of one text column, the usual id, packed; any
    // other made by their parts' keys.
    void IndexIds(const QStringList& columns);
    // The sets of the columns read, for the writes taken, and the index of the ids.
    void MakeSets(const QStringList& idColumns, Writes writes);
    void IndexTextIds(adodb::ProviderCursor& rows);
    void IndexKeyedIds(adodb::ProviderCursor& rows, int idColumns, const std::vector<IdPartKey>& parts);
    // The entry's row of a stored row read in the order stored; the first sets where rows count from.
    std::int64_t FirstRowOf(std::int64_t rowId);
    // The entry's row for a stored row id, and back.
    std::int64_t RowOf(std::int64_t rowId) const;
    std::int64_t RowIdOf(std::int64_t row) const { return row + m_rowIdBase; }
    dwexado::RecordsetPtr Read(const QString& sql) const;
    void WriteNewRows(const adodb::BatchProgress& progress);

    QString m_table;
    QString m_quotedTable;
    std::vector<adodb::ColumnInfo> m_idColumns;
    dwexado::ConnectionPtr m_connection;
    bool m_ownConnection = false;
    bool m_updates = false;
    std::vector<adodb::ColumnInfo> m_columns;
    std::unique_ptr<adodb::CellRows> m_newRows;
    std::unique_ptr<adodb::CellRows> m_changes;
    // Writes the new rows, part after part, the grouped insert prepared once for the file.
    std::unique_ptr<adodb::BatchWriter> m_newRowWriter;
    // Writes the changes, part after part, each shape of statement prepared once for the file.
    std::unique_ptr<adodb::ChangeWriter> m_changeWriter;
    adodb::BatchProgress m_saveProgress;
    adodb::BatchWriter::RowRefusal m_newRowRefused;
    adodb::BatchWriter::RowRefusal m_changeRefused;
    // The stored row id of each change held, in its order.
    std::vector<std::int64_t> m_changeRowIds;
    // An entry's row is its stored row id less this, so it is never 0 or less.
    std::int64_t m_rowIdBase = 0;
    bool m_firstRowRead = false;
    IdIndex m_ids;
};

}  // namespace engine
