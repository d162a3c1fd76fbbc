#include "engine/IdIndex.h"

#include "platform/system/AsciiCase.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"
#include "platform/system/ShortCopy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
constexpr std::size_t kFirstSlots = 16;

// A key's hash made a group of eight bytes at a time (the last group's missing bytes 0), each
// group multiplied into the hash, then the bits mixed (MurmurHash3's finalizer): the table takes
// the low bits, and ids that differ in a digit or two must not crowd into neighbouring slots. Ids
// are short: a general string hash costs several times as much for them. A wide key starts apart
// from a narrow one.
class KeyHash {
public:
    KeyHash(std::size_t size, bool wide) : m_h((std::uint64_t(size) * 2 + (wide ? 1 : 0)) * kMultiplier) {}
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

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t m_h;
};

// The group of the bytes at (fewer than eight: the rest 0).
std::uint64_t GroupAt(const char* at, std::size_t bytes)
{
    std::uint64_t group = 0;
    if (bytes >= sizeof group)
        std::memcpy(&group, at, sizeof group);
    else
        sys::CopyShort(reinterpret_cast<char*>(&group), at, bytes);
    return group;
}

// A key's head in its block: its length in bytes, the top bit set for a wide key.
constexpr std::uint32_t kWideHead = std::uint32_t(1) << 31;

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

// The keys' bytes, one after another in blocks that never move: each as its head (length and
// form), then its bytes. A key is found by its place: block number and offset.
class IdIndex::KeyTexts {
public:
    std::size_t Size() const { return m_places.Size(); }
    std::size_t Blocks() const { return m_blocks.size(); }

    void Add(const IdKeyView& key)
    {
        const std::size_t length = key.bytes.size();
        if (length >= kWideHead)
            throw std::length_error("id key too long");
        const std::size_t needed = length + kKeyHeadBytes;
        if (m_blocks.empty() || m_used + needed > m_blockSize) {
            m_blockSize = std::max(kKeyBlockBytes, needed);
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockSize));
            m_used = 0;
        }
        char* const at = m_blocks.back().get() + m_used;
        const std::uint32_t head = std::uint32_t(length) | (key.wide ? kWideHead : 0);
        std::memcpy(at, &head, sizeof head);
        sys::CopyShort(at + kKeyHeadBytes, key.bytes.data(), length);
        m_places.PushBack((std::uint64_t(m_blocks.size() - 1) << 32) | m_used);
        m_used += needed;
    }

    // Whether the key at index is this one.
    bool Holds(std::size_t index, const IdKeyView& key) const
    {
        const std::uint64_t place = m_places[index];
        const char* const at = m_blocks[std::size_t(place >> 32)].get() + std::uint32_t(place);
        std::uint32_t head;
        std::memcpy(&head, at, sizeof head);
        const std::size_t length = key.bytes.size();
        return head == (std::uint32_t(length) | (key.wide ? kWideHead : 0))
               && (length == 0 || std::memcmp(at + kKeyHeadBytes, key.bytes.data(), length) == 0);
    }

    void Clear()
    {
        m_blocks.clear();
        m_places.Clear();
        m_used = m_blockSize = 0;
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = 0;       // of the last block
    std::size_t m_blockSize = 0;  // of the last block
    sys::SegmentedArray<std::uint64_t> m_places;
};

std::size_t IdKey::HashOf(std::string_view key, bool wide)
{
    KeyHash hash(key.size(), wide);
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= key.size(); at += sizeof(std::uint64_t))
        hash.Add(GroupAt(key.data() + at, sizeof(std::uint64_t)));
    if (at < key.size())
        hash.Add(GroupAt(key.data() + at, key.size() - at));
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

char* PackedIdKeys::Room(std::size_t bytes)
{
    const std::size_t needed = m_used + bytes + kWordBytes;
    if (needed > m_bytes.size())
        m_bytes.resize(std::max(needed, m_bytes.size() * 2));
    return m_bytes.data() + m_used;
}

bool PackedIdKeys::AddIfAscii(std::string_view utf8)
{
    const std::size_t size = sys::characters::WithoutEndBlanks(utf8).size();
    // Lowered and hashed a group at a time, each group written whole: the buffer has room
    // beyond the key for the last. Only a key of plain ASCII is kept.
    char* const out = Room(size);
    KeyHash hash(size, false);
    std::uint64_t all = 0;
    const auto add = [&](std::size_t at, std::uint64_t group) {
        all |= group;
        const std::uint64_t lowered = sys::ascii::CasedEight(group, false);
        std::memcpy(out + at, &lowered, sizeof lowered);
        hash.Add(lowered);
    };
    std::size_t at = 0;
    for (; at + kWordBytes <= size; at += kWordBytes)
        add(at, GroupAt(utf8.data() + at, kWordBytes));
    // The last bytes of a key of a group or more are read as the group that ends with them,
    // shifted down to the place the group of them alone has.
    if (at < size && size >= kWordBytes)
        add(at, GroupAt(utf8.data() + size - kWordBytes, kWordBytes) >> (8 * (kWordBytes - (size - at))));
    else if (at < size)
        add(at, GroupAt(utf8.data() + at, size - at));
    if (sys::ascii::BeyondAscii(all))
        return false;
    m_used += size;
    m_ends.push_back({m_used, hash.Value(), false});
    return true;
}

void PackedIdKeys::Add(QStringView key)
{
    const IdKey made(key);
    std::memcpy(Room(made.bytes.size()), made.bytes.data(), made.bytes.size());
    m_used += made.bytes.size();
    m_ends.push_back({m_used, made.hash, made.wide});
}

IdIndex::IdIndex() : m_keys(std::make_unique<KeyTexts>()) {}
IdIndex::~IdIndex() = default;
IdIndex::IdIndex(IdIndex&&) noexcept = default;
IdIndex& IdIndex::operator=(IdIndex&&) noexcept = default;

inline std::size_t IdIndex::SlotOf(const IdKeyView& key) const
{
    const std::size_t mask = m_slots.size() - 1;
    const std::uint32_t tag = TagOf(key.hash);
    for (std::size_t at = key.hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.entry == 0 || (slot.tag == tag && m_keys->Holds(slot.entry - 1, key)))
            return at;
    }
}

IdEntry& IdIndex::Entry(const IdKeyView& key)
{
    if ((Size() + 1) * 2 > m_slots.size())
        Grow(std::max(kFirstSlots, m_slots.size() * 2));
    Slot& slot = m_slots[SlotOf(key)];
    if (slot.entry == 0) {
        if (Size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many ids");
        m_keys->Add(key);
        m_entries.PushBack(IdEntry{});
        m_hashLows.PushBack(LowOf(key.hash));
        slot = Slot{TagOf(key.hash), std::uint32_t(Size())};
        return m_entries.Back();
    }
    return m_entries[slot.entry - 1];
}

std::size_t IdIndex::KeyBlocks() const
{
    return m_keys->Blocks();
}

const IdEntry* IdIndex::Find(const QString& key) const
{
    if (m_slots.empty())
        return nullptr;
    const Slot& slot = m_slots[SlotOf(IdKey(key))];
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
