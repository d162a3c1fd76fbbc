/*
 * Files id keys so that each key is hashed once and its text read only on a tag match. IdKeyHash
 * hashes a key eight bytes at a time, either when an IdKey is made or while PackedIdKeys lowers a
 * line's key into its shared buffer. KeyTexts stores each key behind a four-byte head in blocks.
 * SlotOf compares a slot's tag first and calls Holds only when it matches. Grow rebuilds the slots
 * from each slot's tag and each entry's stored low hash half, so key texts and entry numbers never
 * move.
 */
#include "engine/import/IdIndex.h"

#include "platform/system/AsciiText.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
// Rebuilds the hash IdKey made from its two halves: tag 0x1 and low 0x2 give 0x100000002.
std::size_t WholeHash(std::uint32_t tag, std::uint32_t low)
{
    return std::size_t((std::uint64_t(tag) << 32) | low);
}
}  // namespace

void IdIndex::KeyTexts::NewBlock(std::size_t needed)
{
    // The length must stay below the head's wide bit, or the key would read back as wide.
    if (needed - kKeyHeadBytes >= kWideHead)
        throw std::length_error("id key too long");
    // A key larger than a standard block gets a block of its own size, head included.
    m_blockSize = std::max(kKeyBlockBytes, needed);
    m_blocks.emplace_back(m_blockSize, !m_blocks.empty());
    m_used = 0;
}

bool IdIndex::KeyTexts::Holds(std::uint64_t place, const IdKeyView& key) const
{
    // The place's high half is the block number and its low half the offset, as KeyTexts::Add
    // built it.
    const char* const at = static_cast<const char*>(m_blocks[std::size_t(place >> 32)].Data()) + std::uint32_t(place);
    std::uint32_t head;
    std::memcpy(&head, at, sizeof head);
    const std::size_t length = key.bytes.size();
    // One compare checks length and form together, so equal bytes in narrow and wide form differ.
    return head == (std::uint32_t(length) | (key.wide ? kWideHead : 0))
           && (length == 0 || std::memcmp(at + kKeyHeadBytes, key.bytes.data(), length) == 0);
}

void IdIndex::KeyTexts::Clear()
{
    m_blocks.clear();
    // A block size of 0 makes the next Add open a new block.
    m_used = m_blockSize = 0;
}

std::size_t IdKey::HashOf(std::string_view key, bool wide)
{
    IdKeyHash hash(key.size(), wide);
    std::size_t at = 0;
    // The last short group is padded with zeros; the size seeds the hash, so a trailing zero byte
    // still changes it.
    for (; at + sizeof(std::uint64_t) <= key.size(); at += sizeof(std::uint64_t))
        hash.Add(IdKeyHash::GroupAt(key.data() + at, sizeof(std::uint64_t)));
    if (at < key.size())
        hash.Add(IdKeyHash::GroupAt(key.data() + at, key.size() - at));
    return hash.Value();
}

IdKey::IdKey(std::string_view keyBytes, bool isWide) : IdKeyView{keyBytes, isWide, HashOf(keyBytes, isWide)} {}

IdKey::IdKey(QStringView key) : IdKeyView{{}, !sys::ascii::IsAscii(key), 0}
{
    if (wide) {
        held = QByteArray(reinterpret_cast<const char*>(key.utf16()), key.size() * qsizetype(sizeof(char16_t)));
    } else {
        held.resize(key.size());
        std::transform(key.begin(), key.end(), held.data(), [](QChar c) { return char(c.unicode()); });
    }
    bytes = std::string_view(held.constData(), std::size_t(held.size()));
    hash = HashOf(bytes, wide);
}

void PackedIdKeys::Grow(std::size_t needed)
{
    // Doubling keeps the cost of growth in proportion to the bytes added.
    const std::size_t capacity = std::max({needed, m_capacity * 2, kFirstBytes});
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_used > 0)
        std::memcpy(grown.get(), m_bytes.get(), m_used);
    m_bytes = std::move(grown);
    m_capacity = capacity;
}

void PackedIdKeys::Add(QStringView key)
{
    const IdKey made(key);
    std::memcpy(Room(made.bytes.size()), made.bytes.data(), made.bytes.size());
    Added(made.bytes.size(), made.hash, made.wide);
}

bool PackedIdKeys::AddLongIfAscii(std::string_view key)
{
    // Lowered and hashed a group at a time, each group written whole; the last group read as the
    // one that ends with the key's bytes, shifted down to the place the group of them alone has.
    const std::size_t size = key.size();
    char* const out = Room(size);
    IdKeyHash hash(size, false);
    std::uint64_t all = 0;
    const auto add = [&](std::size_t at, std::uint64_t group) {
        all |= group;
        const std::uint64_t lowered = sys::ascii::CasedEight(group, false);
        std::memcpy(out + at, &lowered, sizeof lowered);
        hash.Add(lowered);
    };
    std::size_t at = 0;
    for (; at + kWordBytes <= size; at += kWordBytes)
        add(at, IdKeyHash::GroupAt(key.data() + at, kWordBytes));
    // For size 20 and at 16, this reads bytes 12 to 19 and shifts out 32 bits, keeping bytes 16 to
    // 19 without reading past the key.
    if (at < size)
        add(at, IdKeyHash::GroupAt(key.data() + size - kWordBytes, kWordBytes) >> (8 * (kWordBytes - (size - at))));
    // The bytes already written are left unclaimed; the next key overwrites them.
    if (sys::ascii::BeyondAscii(all))
        return false;
    Added(size, hash.Value(), false);
    return true;
}

IdIndex::SlotTable::SlotTable(std::size_t count)
    : m_memory(count * sizeof(Slot), count * sizeof(Slot) >= MappedMemory::kHugePageBytes), m_size(count)
{
}

IdIndex::IdIndex()
{
    Grow(kFirstSlots);
}

IdIndex::Slot& IdIndex::GrownFor(const IdKeyView& key)
{
    // m_growAt is capped at kMostEntries, so reaching it here means no entry number is left.
    if (Size() >= kMostEntries)
        TooMany();
    Grow(m_slots.size() * 2);
    // The empty slot found before belongs to the old table, so the key is probed again.
    return m_slots[SlotOf(key)];
}

void IdIndex::TooMany()
{
    throw std::length_error("too many ids");
}

const IdEntry* IdIndex::Find(const QString& key) const
{
    const Slot& slot = m_slots[SlotOf(IdKey(key))];
    return slot.entry == 0 ? nullptr : &m_held[slot.entry - 1].entry;
}

void IdIndex::Reserve(std::size_t count)
{
    // This keeps the table at most half full: a count of 100 gives bit_ceil(200), 256 slots.
    if (count * 2 > m_slots.size())
        Grow(std::bit_ceil(std::max(kFirstSlots, count * 2)));
}

void IdIndex::Grow(std::size_t slotCount)
{
    // Every key's place is found again from its whole hash, its slot's tag and the low half kept
    // by entry: no key text is read or hashed.
    SlotTable grown(slotCount);
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : m_slots) {
        if (slot.entry == 0)
            continue;
        // Keys here are already distinct, so the first empty slot is taken without comparing
        // texts.
        std::size_t at = WholeHash(slot.tag, m_hashLows[slot.entry - 1]) & mask;
        while (grown[at].entry != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_slots = std::move(grown);
    m_growAt = std::min(slotCount / 2, kMostEntries);
}

void IdIndex::Clear()
{
    m_slots = SlotTable();
    m_keys.Clear();
    m_held.Clear();
    m_hashLows.Clear();
    // A table of size 0 would make the probe mask wrap, so the first slots are made again.
    Grow(kFirstSlots);
}

}  // namespace engine
