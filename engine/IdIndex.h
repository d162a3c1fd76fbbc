#pragma once

#include "platform/system/SegmentedArray.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// What the import knows of one id: the position of the first staging row that holds it (0 for
// none), and whether a line of the file has taken it yet. Eight bytes: a file of twenty million
// ids keeps twenty million of them.
struct IdEntry {
    std::int64_t row : 63 = 0;
    bool taken : 1 = false;
};
static_assert(sizeof(IdEntry) == 8);

// An id key (a FilterKey text) with the hash the index files it under, made once. A key holds
// its own text, or refers to a text held elsewhere (the keys of many lines packed in one) that
// outlives its look-up. Copies share the held text, so each copy's reference stays good.
struct IdKey {
    explicit IdKey(QString key);
    explicit IdKey(QStringView key);
    QString held;  // the text, when the key holds it; empty when it refers to another's
    QStringView text;
    std::size_t hash;
};

// Id keys (FilterKey texts) to their entries, for the millions of ids of a large file, at a few
// dozen bytes an id: an open table of eight-byte slots (the high half of the key's hash and the
// entry's number) in one array, so a look-up touches one place of memory and reads a key's text
// only when that half of its hash matches; the low half of each key's hash kept beside its
// entry, so the table grows without hashing a key again; the key texts themselves packed one
// after another in large blocks, never one allocation a key. Entries never move once made.
class IdIndex {
public:
    IdIndex();
    ~IdIndex();
    IdIndex(IdIndex&&) noexcept;
    IdIndex& operator=(IdIndex&&) noexcept;

    // The entry of a key, made (no row, not taken) when there is none.
    IdEntry& Entry(IdKey key);
    IdEntry& Entry(QString key) { return Entry(IdKey(std::move(key))); }
    // Asks for the memory of the key's slot ahead of its look-up: a million ids' table is read
    // at random, and a look-up that waits for memory costs more than all the rest of it. Only a
    // hint; the look-up is the same without it.
    void Prefetch(const IdKey& key) const;
    // The entries of keys, made where missing, handed to take(i, entry) in the keys' order. The
    // slots of the keys a few places on are asked for while a key is looked up, so the look-ups
    // of a large index wait for memory side by side, not one after another.
    template <typename Take>
    void EntriesInTurn(std::span<IdKey> keys, Take&& take)
    {
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < std::min(kAhead, keys.size()); ++i)
            Prefetch(keys[i]);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + kAhead < keys.size())
                Prefetch(keys[i + kAhead]);
            take(i, Entry(std::move(keys[i])));
        }
    }
    std::size_t Size() const { return m_entries.Size(); }
    // The key texts are packed in blocks of this many characters, each key its length in two
    // characters and then its own; a key too large for one has a block of its size.
    static constexpr std::size_t kKeyBlockChars = std::size_t(1) << 20;
    // Room in the table for this many keys in all without growing it.
    void Reserve(std::size_t count);
    void Clear();

private:
    // The tests look keys up without making entries, and count the key blocks, through it.
    friend class IdIndexProbe;
    // The entry of a key; null when there is none.
    const IdEntry* Find(const QString& key) const;
    // How many blocks the key texts take.
    std::size_t KeyBlocks() const;

    struct Slot {
        std::uint32_t tag = 0;    // the high half of the key's hash
        std::uint32_t entry = 0;  // index + 1; 0 for an empty slot
    };
    class KeyTexts;

    // The slot of the key, or the empty slot where it would go.
    std::size_t SlotOf(QStringView key, std::size_t hash) const;
    void Grow(std::size_t slotCount);

    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::unique_ptr<KeyTexts> m_keys;
    sys::SegmentedArray<IdEntry> m_entries;
    // The low half of each entry's key hash, by entry; with its slot's tag, the whole hash.
    sys::SegmentedArray<std::uint32_t> m_hashLows;
};

}  // namespace engine
