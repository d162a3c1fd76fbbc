#pragma once

#include "platform/system/SegmentedArray.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// An id key (a FilterKey text) as the index files it, with its hash, made once. A key of plain
// ASCII, the usual id, is kept as its bytes, a byte a character; any other as its UTF-16 units
// (wide). Equal texts always take the same form, so two keys are equal when their forms and
// bytes are. A key holds its own bytes, or refers to bytes held elsewhere (the keys of many lines
// packed in one buffer, PackedIdKeys) that outlive its look-up. Copies share the held bytes, so
// each copy's reference stays good.
// A key as a look-up reads it: its bytes, held elsewhere, its form and its hash. Nothing of it is
// made or let go: a look-up of a key packed with others costs no more than the look-up.
struct IdKeyView {
    std::string_view bytes;
    bool wide = false;
    std::size_t hash = 0;
};

struct IdKey : IdKeyView {
    explicit IdKey(QStringView key);
    explicit IdKey(const QString& key) : IdKey(QStringView(key)) {}
    // The key of plain ASCII text given as its bytes, already in its FilterKey form, referred to.
    static IdKey OfAscii(std::string_view bytes) { return IdKey(bytes, false); }
    // The key of the bytes of a form as IdKey gives it (wide: UTF-16 units), referred to.
    IdKey(std::string_view bytes, bool wide);
    // The same, with its hash made already (HashOf).
    IdKey(std::string_view keyBytes, bool isWide, std::size_t keyHash) : IdKeyView{keyBytes, isWide, keyHash} {}
    // The hash the index files a key of these bytes and form under.
    static std::size_t HashOf(std::string_view bytes, bool wide);

    QByteArray held;  // the bytes, when the key holds them; empty when it refers to another's
};

// Id keys packed one after another in one buffer, none a text of its own, each made into an IdKey
// that refers to its place there.
class PackedIdKeys {
public:
    std::size_t Size() const { return m_ends.size(); }
    void Clear()
    {
        m_used = 0;
        m_ends.clear();
    }
    // Adds the FilterKey of a text given as UTF-8 when it is plain ASCII: without its trailing
    // blanks, A to Z lowered. False, adding nothing, for any other text.
    bool AddIfAscii(std::string_view utf8);
    // Adds a key already in its FilterKey form.
    void Add(QStringView key);
    // The key added i-th, referring to the buffer until the next Add or Clear, and its hash.
    IdKeyView At(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1].at;
        const End& end = m_ends[i];
        return IdKeyView{std::string_view(m_bytes.data() + begin, end.at - begin), end.wide, end.hash};
    }
    std::size_t HashAt(std::size_t i) const { return m_ends[i].hash; }

private:
    struct End {
        std::size_t at;  // where the key ends in the buffer
        std::size_t hash;
        bool wide;
    };
    // Room for bytes more in the buffer, and kWordBytes beyond them; where they go.
    char* Room(std::size_t bytes);
    static constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

    std::vector<char> m_bytes;  // the buffer, its first m_used bytes the keys'
    std::size_t m_used = 0;
    std::vector<End> m_ends;
};

// Id keys (FilterKey texts) to their entries, for the millions of ids of a large file, at a few
// dozen bytes an id: an open table of eight-byte slots (the high half of the key's hash and the
// entry's number) in one array, so a look-up touches one place of memory and reads a key's text
// only when that half of its hash matches; the low half of each key's hash kept beside its
// entry, so the table grows without hashing a key again; the key texts themselves packed one
// after another in large blocks (IdKey's form: a byte a character for plain ASCII), never one
// allocation a key. Entries never move once made.
class IdIndex {
public:
    IdIndex();
    ~IdIndex();
    IdIndex(IdIndex&&) noexcept;
    IdIndex& operator=(IdIndex&&) noexcept;

    // The entry of a key, made (no row, not taken) when there is none.
    IdEntry& Entry(const IdKeyView& key);
    IdEntry& Entry(const QString& key) { return Entry(IdKey(key)); }
    // Asks for the memory of the slot of a key of this hash ahead of its look-up: a million ids'
    // table is read at random, and a look-up that waits for memory costs more than all the rest
    // of it. Only a hint; the look-up is the same without it.
    void Prefetch(std::size_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }
    // The entries of keys, made where missing, handed to take(i, entry) in the keys' order. The
    // slots of the keys a few places on are asked for while a key is looked up, so the look-ups
    // of a large index wait for memory side by side, not one after another.
    template <typename Take>
    void EntriesInTurn(std::span<IdKey> keys, Take&& take)
    {
        InTurn(
            keys.size(), [&](std::size_t i) { return keys[i].hash; },
            [&](std::size_t i) -> const IdKeyView& { return keys[i]; }, take);
    }
    template <typename Take>
    void EntriesInTurn(const PackedIdKeys& keys, Take&& take)
    {
        InTurn(
            keys.Size(), [&](std::size_t i) { return keys.HashAt(i); }, [&](std::size_t i) { return keys.At(i); },
            take);
    }
    std::size_t Size() const { return m_entries.Size(); }
    // The keys' bytes are packed in blocks of this many bytes, each key its length and form in
    // kKeyHeadBytes and then its bytes; a key too large for one has a block of its size.
    static constexpr std::size_t kKeyBlockBytes = std::size_t(1) << 21;
    static constexpr std::size_t kKeyHeadBytes = 4;
    // Room in the table for this many keys in all without growing it.
    void Reserve(std::size_t count);
    void Clear();

private:
    template <typename HashAt, typename KeyAt, typename Take>
    void InTurn(std::size_t count, HashAt&& hashAt, KeyAt&& keyAt, Take&& take)
    {
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < std::min(kAhead, count); ++i)
            Prefetch(hashAt(i));
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count)
                Prefetch(hashAt(i + kAhead));
            take(i, Entry(keyAt(i)));
        }
    }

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
    std::size_t SlotOf(const IdKeyView& key) const;
    void Grow(std::size_t slotCount);

    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::unique_ptr<KeyTexts> m_keys;
    sys::SegmentedArray<IdEntry> m_entries;
    // The low half of each entry's key hash, by entry; with its slot's tag, the whole hash.
    sys::SegmentedArray<std::uint32_t> m_hashLows;
};

}  // namespace engine
