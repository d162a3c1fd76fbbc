#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/FilterKey.h"
#include "engine/IdIndex.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// The staging table as the import of one file works on it: the ids of its rows, an empty set
// that takes the new rows and, when updates are allowed, a set that takes the new values of the
// stored rows a part of the file updates. The ids are read once into a hash index (id to the first row that holds it, by
// the row's id in the store), so no line costs a scan and no row is held for its id alone; a
// line that updates a stored row gives its new values and the row's id, and the store compares
// and writes them when the part ends: no stored row is read for its update.
// Everything is read and written on one connection, inside the transaction its holder keeps open
// for the file's writes.
class StagingSets {
public:
    // What to load beside the ids.
    struct Loads {
        bool adds = true;
        bool updates = true;
    };

    // Checks the table and the id columns against the staging catalog, then reads the ids on
    // connection (without one, on a connection of the sets' own). Raises when anything cannot be
    // read: an import that cannot see the ids already stored must not go on and store them twice.
    StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Loads loads,
                dwexado::ConnectionPtr connection = nullptr);
    ~StagingSets();
    StagingSets(const StagingSets&) = delete;
    StagingSets& operator=(const StagingSets&) = delete;

    // An id in the index; its row stands for a stored row (0 for none).
    using IdEntry = engine::IdEntry;

    // The table as the catalog spells it.
    const QString& Table() const { return m_table; }
    // Whether some row of the table holds the id whose values (one per id column, in order)
    // make this key (FilterKey), as a record-set filter compares texts.
    bool HasId(const QString& strIdKey) const;
    // The entry of an id key, made (no row, not taken) when the index has none: one look-up
    // serves a line's whole decision. Stays valid while the index lives.
    IdEntry& Entry(IdKey key);
    IdEntry& Entry(QString strIdKey) { return Entry(IdKey(std::move(strIdKey))); }
    // The entries of many keys at once, made where missing, handed to take(i, entry) in the
    // keys' order (IdIndex::EntriesInTurn).
    template <typename Take>
    void EntriesInTurn(std::span<IdKey> keys, Take&& take)
    {
        m_ids.EntriesInTurn(keys, std::forward<Take>(take));
    }
    // Room for a file of this many lines' ids in the index.
    void ReserveIds(std::size_t count);

    // Begins, in the update set, the new values of the stored row of an entry (IdEntry::row):
    // an empty row the line's values are written into, never the stored row read. Null when
    // updates were not loaded.
    adodb::Recordset* BeginChange(std::int64_t row);
    // Withdraws the change begun last (its line was rejected).
    void CancelChange();
    // The stored rows whose values the changes written so far changed (those with the same
    // values are not written).
    std::int64_t RowsChanged() const { return m_rowsChanged; }

    // The empty updatable set for new rows, and the set of the new values of stored rows; null
    // when not loaded.
    adodb::Recordset* AddSet() const { return m_addSet.get(); }
    adodb::Recordset* UpdateSet() const { return m_updateSet.get(); }
    // Each writes its set in one batch (joining the connection's transaction) when it holds
    // rows and gives what the write gives (True when there was nothing to write); a failed write
    // raises.
    bool SaveUpdateSet();
    bool SaveAddSet() const;
    // Writes the new rows made so far and lets them go: the add set is read again, empty (its
    // fields are new ones). False, doing nothing, without a new row; a failed write raises.
    bool WriteNewRowsSoFar();
    // Writes the changes begun so far into their stored rows, each compared in the database and
    // changed only where a value differs, and lets them go: the update set is read again, empty
    // (its fields are new ones). False, doing nothing, when updates were not loaded or no change
    // was begun; a failed write raises (0x80040E38 for a row no longer stored).
    bool WriteChangesSoFar();
    // Called every `every` rows while the add set is written whole, with the rows written so far.
    void SetSaveProgress(std::uint32_t every, const std::function<void(std::int64_t rows)>& rowsSaved);

private:
    void IndexIds(const QStringList& columns);
    // The entry's row for a stored row id, and back.
    std::int64_t RowOf(std::int64_t rowId) const;
    std::int64_t RowIdOf(std::int64_t row) const { return row + m_rowIdBase; }
    dwexado::RecordsetPtr Read(const QString& sql, bool updatable) const;
    // An empty updatable set with the table's columns, on the sets' connection.
    dwexado::RecordsetPtr EmptySet() const;
    bool Save(const dwexado::RecordsetPtr& set) const;

    QString m_table;
    QString m_quotedTable;
    dwexado::ConnectionPtr m_connection;
    bool m_ownConnection = false;
    bool m_updates = false;
    dwexado::RecordsetPtr m_addSet;
    dwexado::RecordsetPtr m_updateSet;
    // The stored row id of each change the update set holds, in its order.
    std::vector<std::int64_t> m_changeRowIds;
    std::int64_t m_rowsChanged = 0;
    // An entry's row is its stored row id less this, so it is never 0 or less.
    std::int64_t m_rowIdBase = 0;
    IdIndex m_ids;
};

}  // namespace engine
