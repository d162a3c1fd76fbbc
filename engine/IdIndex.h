#pragma once

#include "platform/system/SegmentedArray.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// What the import knows of one id: the position of the first staging row that holds it (0 for
// none), and whether a line of the file has taken it yet.
struct IdEntry {
    std::int64_t row = 0;
    bool taken = false;
};

// An id key (a FilterKey text) with the hash the index files it under, made once.
struct IdKey {
    explicit IdKey(QString key);
    QString text;
    std::size_t hash;
};

// Id keys (FilterKey texts) to their entries, for the million ids of a large file: an open
// table of hashes in one array, so a look-up touches one place of memory and reads a key's text
// only when its hash matches. Entries never move once made.
class IdIndex {
public:
    // The entry of a key, made (no row, not taken) when there is none.
    IdEntry& Entry(IdKey key);
    IdEntry& Entry(QString key) { return Entry(IdKey(std::move(key))); }
    // Asks for the memory of the key's slot ahead of its look-up: a million ids' table is read
    // at random, and a look-up that waits for memory costs more than all the rest of it. Only a
    // hint; the look-up is the same without it.
    void Prefetch(const IdKey& key) const;
    // The entry of a key; null when there is none.
    const IdEntry* Find(const QString& key) const;
    std::size_t Size() const { return m_keys.size(); }
    // Room in the table for this many keys in all without growing it.
    void Reserve(std::size_t count);
    void Clear();

private:
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t entry = 0;  // index + 1; 0 for an empty slot
    };

    // The slot of the key, or the empty slot where it would go.
    std::size_t SlotOf(const QString& key, std::size_t hash) const;
    void Grow(std::size_t slotCount);

    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::vector<QString> m_keys;
    sys::SegmentedArray<IdEntry> m_entries;
};

}  // namespace engine
