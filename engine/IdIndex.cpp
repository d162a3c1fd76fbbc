#include "engine/IdIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
constexpr std::size_t kFirstSlots = 16;

// A key's hash: its characters taken four at a time, each group multiplied into the hash, then
// the bits mixed (MurmurHash3's finalizer): the table takes the low bits, and ids that differ in
// a digit or two must not crowd into neighbouring slots. Ids are short: a general string hash
// costs several times as much for them.
std::size_t HashOf(QStringView key)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    constexpr qsizetype kGroup = sizeof(std::uint64_t) / sizeof(char16_t);
    const char16_t* const chars = key.utf16();
    const qsizetype size = key.size();
    std::uint64_t h = std::uint64_t(size) * kMultiplier;
    const auto add = [&h](std::uint64_t group) {
        h = (h ^ group) * kMultiplier;
        h ^= h >> 32;
    };
    qsizetype at = 0;
    for (; at + kGroup <= size; at += kGroup) {
        std::uint64_t group;
        std::memcpy(&group, chars + at, sizeof group);
        add(group);
    }
    if (at < size) {
        std::uint64_t group = 0;
        for (int shift = 0; at < size; ++at, shift += 16)
            group |= std::uint64_t(chars[at]) << shift;
        add(group);
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return std::size_t(h);
}

std::uint32_t TagOf(std::size_t hash)
{
    return std::uint32_t(std::uint64_t(hash) >> 32);
}

std::uint32_t LowOf(std::size_t hash)
{
    return std::uint32_t(std::uint64_t(hash));
}

std::size_t WholeHash(std::uint32_t tag, std::uint32_t low)
{
    return std::size_t((std::uint64_t(tag) << 32) | low);
}
}  // namespace

// The key texts, one after another in blocks that never move: each as its length in two
// characters, then its characters. A key is found by its place: block number and offset.
class IdIndex::KeyTexts {
public:
    std::size_t Size() const { return m_places.Size(); }
    std::size_t Blocks() const { return m_blocks.size(); }

    void Add(QStringView key)
    {
        const std::size_t length = std::size_t(key.size());
        if (length > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("id key too long");
        const std::size_t needed = length + 2;
        if (m_blocks.empty() || m_used + needed > m_blockSize) {
            m_blockSize = std::max(kKeyBlockChars, needed);
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(m_blockSize));
            m_used = 0;
        }
        char16_t* const at = m_blocks.back().get() + m_used;
        at[0] = char16_t(length & 0xFFFF);
        at[1] = char16_t(length >> 16);
        // An empty key has no characters to copy (and may have no storage at all).
        if (length > 0)
            std::memcpy(at + 2, key.utf16(), length * sizeof(char16_t));
        m_places.PushBack((std::uint64_t(m_blocks.size() - 1) << 32) | m_used);
        m_used += needed;
    }

    QStringView At(std::size_t index) const
    {
        const std::uint64_t place = m_places[index];
        const char16_t* const at = m_blocks[std::size_t(place >> 32)].get() + std::uint32_t(place);
        return QStringView(at + 2, qsizetype(std::size_t(at[0]) | (std::size_t(at[1]) << 16)));
    }

    void Clear()
    {
        m_blocks.clear();
        m_places.Clear();
        m_used = m_blockSize = 0;
    }

private:
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    std::size_t m_used = 0;       // of the last block
    std::size_t m_blockSize = 0;  // of the last block
    sys::SegmentedArray<std::uint64_t> m_places;
};

IdKey::IdKey(QString key) : held(std::move(key)), text(held), hash(HashOf(text)) {}
IdKey::IdKey(QStringView key) : text(key), hash(HashOf(text)) {}

IdIndex::IdIndex() : m_keys(std::make_unique<KeyTexts>()) {}
IdIndex::~IdIndex() = default;
IdIndex::IdIndex(IdIndex&&) noexcept = default;
IdIndex& IdIndex::operator=(IdIndex&&) noexcept = default;

std::size_t IdIndex::SlotOf(QStringView key, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.entry == 0 || (slot.tag == tag && m_keys->At(slot.entry - 1) == key))
            return at;
    }
}

IdEntry& IdIndex::Entry(IdKey key)
{
    if ((Size() + 1) * 2 > m_slots.size())
        Grow(std::max(kFirstSlots, m_slots.size() * 2));
    Slot& slot = m_slots[SlotOf(key.text, key.hash)];
    if (slot.entry == 0) {
        if (Size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many ids");
        m_keys->Add(key.text);
        m_entries.PushBack(IdEntry{});
        m_hashLows.PushBack(LowOf(key.hash));
        slot = Slot{TagOf(key.hash), std::uint32_t(Size())};
    }
    return m_entries[slot.entry - 1];
}

std::size_t IdIndex::KeyBlocks() const
{
    return m_keys->Blocks();
}

void IdIndex::Prefetch(const IdKey& key) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[key.hash & (m_slots.size() - 1)]);
}

const IdEntry* IdIndex::Find(const QString& key) const
{
    if (m_slots.empty())
        return nullptr;
    const Slot& slot = m_slots[SlotOf(key, HashOf(key))];
    return slot.entry == 0 ? nullptr : &m_entries[slot.entry - 1];
}

void IdIndex::Reserve(std::size_t count)
{
    if (count * 2 > m_slots.size())
        Grow(std::bit_ceil(std::max(kFirstSlots, count * 2)));
}

void IdIndex::Grow(std::size_t slotCount)
{
    // Every key's place is found again from its whole hash, its slot's tag and the low half kept
    // by entry: no key text is read or hashed.
    std::vector<Slot> grown(slotCount);
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : m_slots) {
        if (slot.entry == 0)
            continue;
        std::size_t at = WholeHash(slot.tag, m_hashLows[slot.entry - 1]) & mask;
        while (grown[at].entry != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_slots = std::move(grown);
}

void IdIndex::Clear()
{
    m_slots.clear();
    m_keys->Clear();
    m_entries.Clear();
    m_hashLows.Clear();
}

}  // namespace engine
