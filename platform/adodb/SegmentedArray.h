#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace adodb {

// A growing array of plain values in segments that double in size and never move: growth
// copies nothing and frees nothing, so a large set read row by row peaks at what it holds, and
// the untouched end of the last segment costs no memory until it is written.
template <typename T>
class SegmentedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t Size() const { return m_size; }

    void PushBack(T value)
    {
        if (m_size == Capacity())
            m_segments.push_back(std::make_unique_for_overwrite<T[]>(SegmentLength(m_segments.size())));
        (*this)[m_size++] = value;
    }

    T& operator[](std::size_t index)
    {
        const auto [segment, offset] = Locate(index);
        return m_segments[segment][offset];
    }
    const T& operator[](std::size_t index) const
    {
        const auto [segment, offset] = Locate(index);
        return m_segments[segment][offset];
    }

    // Keeps the first count values; the segments stay for later growth.
    void Truncate(std::size_t count)
    {
        if (count < m_size)
            m_size = count;
    }

    void Clear()
    {
        m_segments.clear();
        m_size = 0;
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

    std::vector<std::unique_ptr<T[]>> m_segments;
    std::size_t m_size = 0;
};

}  // namespace adodb
