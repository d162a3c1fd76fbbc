#pragma once

#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Memory mapped from the kernel for one large array: zero when handed out, each page made only
// when first written. Asked for huge pages, the kernel backs it with pages of two MiB where it can
// (where transparent huge pages are given on request): an array read at random, such as a hash
// table of a million keys, then misses the page translations far less often, and filling it takes
// a page fault every two MiB rather than every four KiB.
class MappedMemory {
public:
    static constexpr std::size_t kHugePageBytes = std::size_t(1) << 21;

    MappedMemory() = default;
    // Raises bad_alloc when the memory cannot be had.
    MappedMemory(std::size_t bytes, bool hugePages);
    ~MappedMemory();
    MappedMemory(MappedMemory&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
    {
    }
    MappedMemory& operator=(MappedMemory&& other) noexcept
    {
        MappedMemory(std::move(other)).Swap(*this);
        return *this;
    }
    MappedMemory(const MappedMemory&) = delete;
    MappedMemory& operator=(const MappedMemory&) = delete;

    void* Data() const { return m_data; }

private:
    void Swap(MappedMemory& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_bytes, other.m_bytes);
    }

    void* m_data = nullptr;
    std::size_t m_bytes = 0;  // as mapped
};

// A growing array of plain values in blocks that never move: the first ones small and doubling,
// each in small pages, for the few values of a small file; once they hold a huge page's worth,
// blocks of a huge page each, in huge pages (MappedMemory).
template <typename T>
class MappedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    std::size_t Size() const { return m_size; }
    void PushBack(T value)
    {
        if (m_next == m_blockEnd)
            NewBlock();
        *m_next++ = value;
        ++m_size;
    }
    T& operator[](std::size_t index)
    {
        const auto [block, offset] = Locate(index);
        return Block(block)[offset];
    }
    const T& operator[](std::size_t index) const
    {
        const auto [block, offset] = Locate(index);
        return Block(block)[offset];
    }
    // The last value; the array must not be empty.
    T& Back() { return m_next[-1]; }
    void Clear()
    {
        m_blocks.clear();
        m_size = 0;
        m_next = m_blockEnd = nullptr;
    }

private:
    // Values a huge page holds, a power of two; the small blocks hold that many in all, the first
    // kFirst of them, each next one as many as all before it.
    static constexpr std::size_t kPerBlock = MappedMemory::kHugePageBytes / sizeof(T);
    static_assert((kPerBlock & (kPerBlock - 1)) == 0);
    static constexpr unsigned kSmallBlocks = 7;
    static constexpr std::size_t kFirst = kPerBlock >> (kSmallBlocks - 1);

    static std::size_t BlockLength(std::size_t block)
    {
        return block == 0 ? kFirst : block < kSmallBlocks ? kFirst << (block - 1) : kPerBlock;
    }
    static std::pair<std::size_t, std::size_t> Locate(std::size_t index)
    {
        if (index >= kPerBlock)
            return {kSmallBlocks - 1 + index / kPerBlock, index % kPerBlock};
        if (index < kFirst)
            return {0, index};
        const std::size_t block = std::size_t(std::bit_width(index / kFirst));
        return {block, index - (kFirst << (block - 1))};
    }
    T* Block(std::size_t block) const { return static_cast<T*>(m_blocks[block].Data()); }
    void NewBlock()
    {
        const std::size_t block = m_blocks.size();
        m_blocks.emplace_back(BlockLength(block) * sizeof(T), block >= kSmallBlocks);
        m_next = Block(block);
        m_blockEnd = m_next + BlockLength(block);
    }

    std::vector<MappedMemory> m_blocks;
    std::size_t m_size = 0;
    T* m_next = nullptr;  // where value m_size goes
    T* m_blockEnd = nullptr;
};

}  // namespace engine
