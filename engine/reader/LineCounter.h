#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// A count of a file's lines, kept as the 32-bit line numbers of the run record are. It stops at
// the largest number it holds instead of overflowing: the lines of a file longer than that are
// all counted as its last, never as a negative number or one of the first lines again.
class LineCounter {
public:
    static constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

    LineCounter& operator++()
    {
        m_count += m_count < kLargest ? 1 : 0;
        return *this;
    }
    void Reset(std::int32_t count = 0) { m_count = count; }
    std::int32_t Value() const { return m_count; }
    operator std::int32_t() const { return m_count; }

private:
    std::int32_t m_count = 0;
};

}  // namespace engine
