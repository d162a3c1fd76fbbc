#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/FilterKey.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

// The staging table as the import of one file works on it: the ids of its rows, an empty set
// that takes the new rows and, when updates are allowed, every row for updating in place. The
// ids are read once into a hash index (id to the first row that holds it), so no line costs a
// scan; the sets are written back in two batch writes, changed rows first.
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

    // An id in the index: the position of the first row of the update set that holds it (0 for
    // none), and whether a line of the file has taken it yet.
    struct IdEntry {
        std::int64_t row = 0;
        bool taken = false;
    };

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
    IdEntry& Entry(QString strIdKey);
    // Room for this many more ids in the index.
    void ReserveIds(std::size_t count);
    // The update set standing on the row at that position (IdEntry::row); null when updates
    // were not loaded.
    adodb::Recordset* MoveToRow(std::int64_t row);

    // The empty updatable set for new rows, and the set of every row; null when not loaded.
    adodb::Recordset* AddSet() const { return m_addSet.get(); }
    adodb::Recordset* UpdateSet() const { return m_updateSet.get(); }
    // Each writes its set in one batch (one transaction) when it holds rows and gives what the
    // write gives (True when there was nothing to write); a failed write raises.
    bool SaveUpdateSet() const;
    bool SaveAddSet() const;

private:
    void IndexIds(adodb::Recordset& rows, const QStringList& columns);

    QString m_table;
    dwexado::RecordsetPtr m_addSet;
    dwexado::RecordsetPtr m_updateSet;
    // A key with its hash, which the index keeps: walking a bucket compares hashes and reads a
    // key's text only when they match (a million ids do not stay in the caches).
    struct HashedKey {
        QString text;
        std::size_t hash = 0;
        explicit HashedKey(QString key) : text(std::move(key)), hash(qHash(text)) {}
        bool operator==(const HashedKey& other) const { return hash == other.hash && text == other.text; }
    };
    struct KeptHash {
        std::size_t operator()(const HashedKey& key) const { return key.hash; }
    };

    std::unordered_map<HashedKey, IdEntry, KeptHash> m_ids;
};

}  // namespace engine
