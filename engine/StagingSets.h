#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/FilterKey.h"
#include "engine/IdIndex.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// The staging table as the import of one file works on it: the ids of its rows, an empty set
// that takes the new rows and, when updates are allowed, every row for updating in place. The
// ids are read once into a hash index (id to the first row that holds it), so no line costs a
// scan; the sets are written back in two batch writes, changed rows first, both inside the
// transaction of the connection they are written on.
class StagingSets {
public:
    // What to load beside the ids.
    struct Loads {
        bool adds = true;
        bool updates = true;
    };

    // Checks the table and the id columns against the staging catalog, then reads the sets.
    // Raises when anything cannot be read: an import that cannot see the ids already stored
    // must not go on and store them twice.
    StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Loads loads);

    // An id in the index; its row is a position in the update set.
    using IdEntry = engine::IdEntry;

    // The table as the catalog spells it.
    const QString& Table() const { return m_table; }
    // Whether some row of the table holds the id whose values (one per id column, in order)
    // make this key (FilterKey), as a record-set filter compares texts.
    bool HasId(const QString& strIdKey) const;
    // The update set standing on the first row with that id; null when there is none or
    // updates were not loaded.
    adodb::Recordset* MoveToId(const QString& strIdKey);
    // The entry of an id key, made (no row, not taken) when the index has none: one look-up
    // serves a line's whole decision. Stays valid while the index lives.
    IdEntry& Entry(IdKey key);
    IdEntry& Entry(QString strIdKey) { return Entry(IdKey(std::move(strIdKey))); }
    // Asks for the memory of a key's entry ahead of Entry (a hint only).
    void PrefetchId(const IdKey& key) const { m_ids.Prefetch(key); }
    // Room for a file of this many lines' ids in the index.
    void ReserveIds(std::size_t count);
    // The update set standing on the row at that position (IdEntry::row); null when updates
    // were not loaded.
    adodb::Recordset* MoveToRow(std::int64_t row);

    // The empty updatable set for new rows, and the set of every row; null when not loaded.
    adodb::Recordset* AddSet() const { return m_addSet.get(); }
    adodb::Recordset* UpdateSet() const { return m_updateSet.get(); }
    // The connection the sets are written on, inside the transaction its holder keeps open for
    // the file's writes; without one each set is written on a connection of its own.
    void SetWriteConnection(dwexado::ConnectionPtr connection) { m_writeConnection = std::move(connection); }
    // Each writes its set in one batch (joining the write connection's transaction) when it holds
    // rows and gives what the write gives (True when there was nothing to write); a failed write
    // raises.
    bool SaveUpdateSet() const;
    bool SaveAddSet() const;
    // Writes the new rows made so far on the write connection, inside its transaction, and lets
    // them go: the add set is read again, empty (its fields are new ones). False, doing nothing,
    // without a write connection or a new row; a failed write raises.
    bool WriteNewRowsSoFar();
    // Called every `every` rows while either set is written, with the rows written so far.
    void SetSaveProgress(std::uint32_t every, const std::function<void(std::int64_t rows)>& rowsSaved);

private:
    void IndexIds(adodb::Recordset& rows, const QStringList& columns);
    void AddId(IdKey key, std::int64_t position);
    bool Save(const dwexado::RecordsetPtr& set) const;

    QString m_table;
    dwexado::RecordsetPtr m_addSet;
    dwexado::RecordsetPtr m_updateSet;
    dwexado::ConnectionPtr m_writeConnection;
    IdIndex m_ids;
};

}  // namespace engine
