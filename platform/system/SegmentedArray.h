#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace sys {

// A growing array of plain values in segments that double in size and never move: growth
// copies nothing and frees nothing, so a large set read row by row peaks at what it holds, and
// the untouched end of the last segment costs no memory until it is written.
template <typename T>
class SegmentedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SegmentedArray() = default;
    // A moved-from array is empty: it keeps no place in the segments it gave away.
    SegmentedArray(SegmentedArray&& other) noexcept { *this = std::move(other); }
    SegmentedArray& operator=(SegmentedArray&& other) noexcept
    {
        if (this == &other)
            return *this;
        m_segments = std::move(other.m_segments);
        m_size = std::exchange(other.m_size, 0);
        m_next = std::exchange(other.m_next, nullptr);
        m_segmentEnd = std::exchange(other.m_segmentEnd, nullptr);
        m_last = std::exchange(other.m_last, nullptr);
        m_lastStart = std::exchange(other.m_lastStart, SIZE_MAX);
        other.m_segments.clear();
        return *this;
    }

    std::size_t Size() const { return m_size; }

    void PushBack(T value)
    {
        // Rows are added a column at a time by the million: the next free place is kept at hand.
        if (m_next == m_segmentEnd)
            FindRoom();
        *m_next++ = value;
        ++m_size;
    }

    // The rows a set adds and writes are its last ones: the last segment is found at once.
    T& operator[](std::size_t index)
    {
        if (index >= m_lastStart)
            return m_last[index - m_lastStart];
        const auto [segment, offset] = Locate(index);
        return m_segments[segment][offset];
    }
    const T& operator[](std::size_t index) const
    {
        if (index >= m_lastStart)
            return m_last[index - m_lastStart];
        const auto [segment, offset] = Locate(index);
        return m_segments[segment][offset];
    }

    // The last value; the array must not be empty.
    T& Back() { return m_next ? m_next[-1] : (*this)[m_size - 1]; }

    // Keeps the first count values; the segments stay for later growth.
    void Truncate(std::size_t count)
    {
        if (count < m_size) {
            m_size = count;
            m_next = m_segmentEnd = nullptr;  // found again at the next push
        }
    }

    void Clear()
    {
        m_segments.clear();
        m_size = 0;
        m_next = m_segmentEnd = m_last = nullptr;
        m_lastStart = SIZE_MAX;
    }

private:
    // Segment 0 holds kFirst values, segment k >= 1 holds kFirst << (k - 1): the first k + 1
    // segments hold kFirst << k values.
    static constexpr unsigned kFirstBits = 5;
    static constexpr std::size_t kFirst = std::size_t(1) << kFirstBits;

    static std::size_t SegmentLength(std::size_t segment) { return segment == 0 ? kFirst : kFirst << (segment - 1); }
    std::size_t Capacity() const { return m_segments.empty() ? 0 : kFirst << (m_segments.size() - 1); }

    static std::pair<std::size_t, std::size_t> Locate(std::size_t index)
    {
        const std::size_t high = index >> kFirstBits;
        if (high == 0)
            return {0, index};
        const std::size_t segment = std::size_t(std::bit_width(high));
        return {segment, index - (kFirst << (segment - 1))};
    }

    // Points m_next at the place of value m_size, in a new segment when all are full.
    void FindRoom()
    {
        if (m_size == Capacity()) {
            m_lastStart = Capacity();
            m_segments.push_back(std::make_unique_for_overwrite<T[]>(SegmentLength(m_segments.size())));
            m_last = m_segments.back().get();
        }
        const auto [segment, offset] = Locate(m_size);
        m_next = m_segments[segment].get() + offset;
        m_segmentEnd = m_segments[segment].get() + SegmentLength(segment);
    }

    std::vector<std::unique_ptr<T[]>> m_segments;
    std::size_t m_size = 0;
    T* m_next = nullptr;  // where value m_size goes, or null when not yet found
    T* m_segmentEnd = nullptr;
    // The last segment and the index of its first value (none: past any index).
    T* m_last = nullptr;
    std::size_t m_lastStart = SIZE_MAX;
};

}  // namespace sys
