#include "engine/IdIndex.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

namespace {
constexpr std::size_t kFirstSlots = 16;

// A key's hash with its bits mixed (MurmurHash3's finalizer): the table takes the low bits, and
// ids that differ in a digit or two must not crowd into neighbouring slots.
std::size_t HashOf(const QString& key)
{
    std::uint64_t h = qHash(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return std::size_t(h);
}
}  // namespace

IdKey::IdKey(QString key) : text(std::move(key)), hash(HashOf(text))
{
}

std::size_t IdIndex::SlotOf(const QString& key, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.entry == 0 || (slot.hash == hash && m_keys[slot.entry - 1] == key))
            return at;
    }
}

IdEntry& IdIndex::Entry(IdKey key)
{
    if ((m_keys.size() + 1) * 2 > m_slots.size())
        Grow(std::max(kFirstSlots, m_slots.size() * 2));
    const std::size_t hash = key.hash;
    Slot& slot = m_slots[SlotOf(key.text, hash)];
    if (slot.entry == 0) {
        m_keys.push_back(std::move(key.text));
        m_entries.PushBack(IdEntry{});
        slot = Slot{hash, std::uint32_t(m_keys.size())};
    }
    return m_entries[slot.entry - 1];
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
    // Every key goes again by its kept hash: no key text is read.
    std::vector<Slot> grown(slotCount);
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : m_slots) {
        if (slot.entry == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (grown[at].entry != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_slots = std::move(grown);
}

void IdIndex::Clear()
{
    m_slots.clear();
    m_keys.clear();
    m_entries.Clear();
}

}  // namespace engine
