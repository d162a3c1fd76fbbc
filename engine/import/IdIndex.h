#pragma once

#include "engine/import/MappedMemory.h"
#include "platform/system/AsciiCase.h"
#include "platform/system/CharacterText.h"
#include "platform/system/ShortCopy.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// What the import knows of one id: the position of the first staging row that holds it (0 for
// none), and whether a line of the file has taken it yet. Eight bytes: a file of twenty million
// ids keeps twenty million of them. Made as IdEntry{} (no row, not taken); without initializers
// of its members, so the index's room for entries is not written once empty before each is made.
struct IdEntry {
    std::int64_t row : 63;
    bool taken : 1;
};
static_assert(sizeof(IdEntry) == 8);
static_assert(std::is_trivially_default_constructible_v<IdEntry>);

// A key's hash made a group of eight bytes at a time (the last group's missing bytes 0), each
// group multiplied into the hash, then the bits mixed (MurmurHash3's finalizer): the table takes
// the low bits, and ids that differ in a digit or two must not crowd into neighbouring slots. Ids
// are short: a general string hash costs several times as much for them. A wide key starts apart
// from a narrow one.
class IdKeyHash {
public:
    IdKeyHash(std::size_t size, bool wide) : m_h((std::uint64_t(size) * 2 + (wide ? 1 : 0)) * kMultiplier) {}
    void Add(std::uint64_t group)
    {
        m_h = (m_h ^ group) * kMultiplier;
        m_h ^= m_h >> 32;
    }
    std::size_t Value() const
    {
        std::uint64_t h = m_h;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return std::size_t(h);
    }

    // The group of the bytes at (fewer than eight: the rest 0).
    static std::uint64_t GroupAt(const char* at, std::size_t bytes)
    {
        std::uint64_t group = 0;
        if (bytes >= sizeof group)
            std::memcpy(&group, at, sizeof group);
        else
            sys::CopyShort(reinterpret_cast<char*>(&group), at, bytes);
        return group;
    }

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t m_h;
};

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
    // blanks, A to Z lowered. False, adding nothing, for any other text. Made where the lines'
    // keys are made, a key a line: no call of its own for a key of up to two groups, the usual id.
    [[gnu::always_inline]] bool AddIfAscii(std::string_view utf8)
    {
        const std::size_t size = sys::characters::WithoutEndBlanks(utf8).size();
        if (size > 2 * kWordBytes) [[unlikely]]
            return AddLongIfAscii(utf8.substr(0, size));
        // The first group, and the bytes after it read as the group that ends with them, shifted
        // down to the place the group of them alone has; both written whole, lowered: the buffer
        // has room for two groups beyond the key.
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        if (size >= kWordBytes) {
            first = IdKeyHash::GroupAt(utf8.data(), kWordBytes);
            if (size > kWordBytes)
                second = IdKeyHash::GroupAt(utf8.data() + size - kWordBytes, kWordBytes)
                         >> (8 * (2 * kWordBytes - size));
        } else {
            first = IdKeyHash::GroupAt(utf8.data(), size);
        }
        if (sys::ascii::BeyondAscii(first | second))
            return false;
        first = sys::ascii::CasedEight(first, false);
        second = sys::ascii::CasedEight(second, false);
        char* const out = Room(size);
        std::memcpy(out, &first, sizeof first);
        std::memcpy(out + kWordBytes, &second, sizeof second);
        IdKeyHash hash(size, false);
        if (size > 0)
            hash.Add(first);
        if (size > kWordBytes)
            hash.Add(second);
        Added(size, hash.Value(), false);
        return true;
    }
    // Adds a key already in its FilterKey form.
    void Add(QStringView key);
    // The key added i-th, referring to the buffer until the next Add or Clear, and its hash.
    IdKeyView At(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1].at;
        const End& end = m_ends[i];
        return IdKeyView{std::string_view(m_bytes.get() + begin, end.at - begin), end.wide, end.hash};
    }
    std::size_t HashAt(std::size_t i) const { return m_ends[i].hash; }

private:
    struct End {
        std::size_t at;  // where the key ends in the buffer
        std::size_t hash;
        bool wide;
    };
    static constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
    // The buffer's first size: the keys of a few thousand lines.
    static constexpr std::size_t kFirstBytes = std::size_t(1) << 16;
    // Room for bytes more in the buffer, and two groups beyond them; where they go.
    char* Room(std::size_t bytes)
    {
        if (m_used + bytes + 2 * kWordBytes > m_capacity) [[unlikely]]
            Grow(m_used + bytes + 2 * kWordBytes);
        return m_bytes.get() + m_used;
    }
    // Ends the key of size bytes just written at the end of the buffer.
    void Added(std::size_t size, std::size_t hash, bool wide)
    {
        m_used += size;
        m_ends.push_back({m_used, hash, wide});
    }
    // AddIfAscii for a key of more than two groups, a group at a time.
    bool AddLongIfAscii(std::string_view key);
    // Room for needed bytes in all, the bytes used kept; none of the new room is cleared.
    void Grow(std::size_t needed);

    std::unique_ptr<char[]> m_bytes;  // the buffer, its first m_used bytes the keys'
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    std::vector<End> m_ends;
};

// Id keys (FilterKey texts) to their entries, for the millions of ids of a large file, at a few
// dozen bytes an id: an open table of eight-byte slots (the high half of the key's hash and the
// entry's number) in one array, so a look-up touches one place of memory and reads a key's text
// only when that half of its hash matches; beside each entry, the place of its key's text, and
// apart, the low half of its key's hash, so the table grows without hashing a key again; the key texts
// themselves packed one after another in large blocks (IdKey's form: a byte a character for plain
// ASCII), never one allocation a key. Entries never move once made.
class IdIndex {
public:
    IdIndex();

    // The entry of a key, made (no row, not taken) when there is none: one probe finds it or the
    // slot it is made in. Inline: the import asks for one a line.
    [[gnu::always_inline]] IdEntry& Entry(const IdKeyView& key)
    {
        Slot& slot = m_slots[SlotOf(key)];
        if (slot.entry != 0)
            return m_held[slot.entry - 1].entry;
        return Made(slot, key);
    }
    IdEntry& Entry(const QString& key) { return Entry(IdKey(key)); }
    // Asks for the memory of the slot of a key of this hash ahead of its look-up: a million ids'
    // table is read at random, and a look-up that waits for memory costs more than all the rest
    // of it. Only a hint; the look-up is the same without it.
    void Prefetch(std::size_t hash) const { __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]); }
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
    std::size_t Size() const { return m_held.Size(); }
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
    std::size_t KeyBlocks() const { return m_keys.Blocks(); }

    static constexpr std::size_t kFirstSlots = 16;
    // A key's head in its block: its length in bytes, the top bit set for a wide key.
    static constexpr std::uint32_t kWideHead = std::uint32_t(1) << 31;

    struct Slot {
        std::uint32_t tag = 0;    // the high half of the key's hash
        std::uint32_t entry = 0;  // index + 1; 0 for an empty slot
    };
    // An entry as the index holds it, beside the place of its key's text (KeyTexts): what a
    // look-up reads, in one place of memory. Sixteen bytes: the low half of the key's hash, which
    // only growing the table reads, is kept apart (m_hashLows), for beside these it would take
    // eight bytes, padded, where it needs four (15 MiB more for four million ids).
    struct Held {
        IdEntry entry;
        std::uint64_t place;
    };
    static_assert(sizeof(Held) == 16 && std::is_trivially_default_constructible_v<Held>);

    // The keys' bytes, one after another in blocks that never move: each as its head (length and
    // form), then its bytes. A key is found by its place: block number and offset.
    class KeyTexts {
    public:
        std::size_t Blocks() const { return m_blocks.size(); }
        // Adds a key; gives its place.
        [[gnu::always_inline]] std::uint64_t Add(const IdKeyView& key)
        {
            const std::size_t length = key.bytes.size();
            const std::size_t needed = length + kKeyHeadBytes;
            if (m_used + needed > m_blockSize) [[unlikely]]
                NewBlock(needed);
            char* const at = static_cast<char*>(m_blocks.back().Data()) + m_used;
            const std::uint32_t head = std::uint32_t(length) | (key.wide ? kWideHead : 0);
            std::memcpy(at, &head, sizeof head);
            sys::CopyShort(at + kKeyHeadBytes, key.bytes.data(), length);
            const std::uint64_t place = (std::uint64_t(m_blocks.size() - 1) << 32) | m_used;
            m_used += needed;
            return place;
        }
        // Whether the key at place is this one.
        bool Holds(std::uint64_t place, const IdKeyView& key) const;
        void Clear();

    private:
        // A block of room for at least needed bytes; raises for a key too long to be held.
        void NewBlock(std::size_t needed);

        // The first block in small pages, for the keys of a small file; the next ones in huge pages.
        std::vector<MappedMemory> m_blocks;
        std::size_t m_used = 0;       // of the last block
        std::size_t m_blockSize = 0;  // of the last block
    };

    // The table's slots in memory mapped for them: fresh pages are zero already, so neither making
    // nor growing the table writes each slot empty; a large table, read at random, in huge pages.
    class SlotTable {
    public:
        SlotTable() = default;
        // Raises bad_alloc when the memory cannot be had.
        explicit SlotTable(std::size_t count);
        std::size_t size() const { return m_size; }
        Slot& operator[](std::size_t i) { return Slots()[i]; }
        const Slot& operator[](std::size_t i) const { return Slots()[i]; }
        const Slot* begin() const { return Slots(); }
        const Slot* end() const { return Slots() + m_size; }

    private:
        Slot* Slots() const { return static_cast<Slot*>(m_memory.Data()); }

        MappedMemory m_memory;
        std::size_t m_size = 0;
    };

    static std::uint32_t TagOf(std::size_t hash) { return std::uint32_t(std::uint64_t(hash) >> 32); }
    // The slot of the key, or the empty slot where it would go.
    [[gnu::always_inline]] std::size_t SlotOf(const IdKeyView& key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        const std::uint32_t tag = TagOf(key.hash);
        for (std::size_t at = key.hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.entry == 0 || (slot.tag == tag && m_keys.Holds(m_held[slot.entry - 1].place, key)))
                return at;
        }
    }
    // The entry of a key just found missing, made in its empty slot; in the slot it then has when
    // one more entry would fill the table beyond half.
    [[gnu::always_inline]] IdEntry& Made(Slot& emptySlot, const IdKeyView& key)
    {
        Slot* slot = &emptySlot;
        if (Size() >= m_growAt) [[unlikely]]
            slot = &GrownFor(key);
        m_held.PushBack(Held{IdEntry{}, m_keys.Add(key)});
        m_hashLows.PushBack(std::uint32_t(std::uint64_t(key.hash)));
        *slot = Slot{TagOf(key.hash), std::uint32_t(Size())};
        return m_held.Back().entry;
    }
    static constexpr std::size_t kMostEntries = 0xFFFFFFFFu;
    // The empty slot of a missing key in the table grown for one entry more; raises when the
    // index holds the most entries it can number.
    Slot& GrownFor(const IdKeyView& key);
    [[noreturn]] static void TooMany();
    void Grow(std::size_t slotCount);

    SlotTable m_slots;  // a power of two, at most half full, never empty
    // How many entries the table holds before the next one grows it (half its slots), or before
    // the next one is one too many.
    std::size_t m_growAt = 0;
    KeyTexts m_keys;
    MappedArray<Held> m_held;  // by entry
    // By entry, the low half of its key's hash; with its slot's tag, the whole hash.
    MappedArray<std::uint32_t> m_hashLows;
};

}  // namespace engine
