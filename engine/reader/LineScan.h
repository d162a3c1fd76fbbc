#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace engine {

// What a line's bytes hold that its reading must know of.
struct LineBytes {
    bool binary = false;       // a binary byte
    bool beyondAscii = false;  // a byte of 0x80 or above: the line may be UTF-8
    bool quoted = false;       // a "'", which formatting removes
    std::size_t sought = 0;    // how many bytes equal the byte sought, when one is
};

// The one reading of a line's bytes, sixteen at a time: what they hold, and how many delimiter
// bytes a delimited line holds; and the search for the next delimiter, where a field is taken
// (FieldEnds). It is the reader's every line, so it is all here, inlined where the reader calls it.
class LineScan {
public:
    // A control character but the tab, or DEL.
    static constexpr bool IsBinary(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

    // Reads the line's bytes once, sixteen at a time: tells what they hold (a "'" being a byte of
    // its own in UTF-8 too) and, when a byte is sought, how many bytes equal it. In UTF-8 a byte
    // below 0x80 is always a character of its own, so a binary byte is a binary character
    // whichever way the line is read. The least and the greatest byte tell whether every byte is
    // printable ASCII, as most lines' are; only a line that holds another byte (a tab, a binary
    // byte or one beyond ASCII) is looked at again for a binary byte.
    [[gnu::always_inline]] static LineBytes Scan(std::string_view bytes, std::optional<unsigned char> sought)
    {
        // Whether a byte is sought is told once a line, not at every sixteen bytes.
        return sought ? ScanFor<true>(bytes, *sought) : ScanFor<false>(bytes, 0);
    }
    // The first byte equal to sought from `from` on, which must stand less than sixteen bytes
    // before the end of what may be read: it is sought sixteen bytes at a time.
    [[gnu::always_inline]] static const char* FindAhead(const char* from, unsigned char sought)
    {
        const auto* in = reinterpret_cast<const unsigned char*>(from);
        for (;; in += sizeof(Sixteen)) {
            if (const std::uint32_t places = LaneBits(SixteenAt(in) == sought); places != 0)
                return reinterpret_cast<const char*>(in) + std::countr_zero(places);
        }
    }
    // How many bytes FindAhead may read past the byte it finds.
    static constexpr std::size_t kFindReadsPast = 15;

private:
    // Sixteen bytes of a line, looked at together: a comparison with them gives all ones in the
    // lanes where it holds.
    using Sixteen = unsigned char __attribute__((vector_size(16)));
    static_assert(sizeof(Sixteen) == kFindReadsPast + 1, "a search reads sixteen bytes at once");

    [[gnu::always_inline]] static Sixteen SixteenAt(const unsigned char* bytes)
    {
        Sixteen sixteen;
        std::memcpy(&sixteen, bytes, sizeof sixteen);
        return sixteen;
    }

    // The lanes of a comparison as two words, the first byte lowest in the first.
    template <typename Lanes>
    static std::array<std::uint64_t, 2> Halves(const Lanes& lanes)
    {
        static_assert(std::endian::native == std::endian::little && sizeof lanes == 16);
        std::array<std::uint64_t, 2> halves{};
        std::memcpy(halves.data(), &lanes, sizeof halves);
        return halves;
    }

    // The lanes of a comparison as sixteen bits, the first byte lowest: the processor's own mask
    // of the bytes' top bits where it has one, else the top bit of each byte of a word gathered
    // into the word's top byte by one multiplication.
    [[gnu::always_inline]] static std::uint32_t LaneBits(const Sixteen& lanes)
    {
#if defined(__SSE2__)
        __m128i mask;
        std::memcpy(&mask, &lanes, sizeof mask);
        return std::uint32_t(_mm_movemask_epi8(mask));
#endif
        constexpr std::uint64_t kTops = 0x8080808080808080ull;
        constexpr std::uint64_t kGather = 0x0002040810204081ull;
        const auto [low, high] = Halves(lanes);
        return std::uint32_t(((low & kTops) * kGather) >> 56) | std::uint32_t(((high & kTops) * kGather) >> 56) << 8;
    }

    // Scan, counting the bytes equal to sought when counts.
    template <bool counts>
    [[gnu::always_inline]] static LineBytes ScanFor(std::string_view bytes, unsigned char sought)
    {
        Sixteen least = Sixteen{} | 0xFF;
        Sixteen greatest{};
        Sixteen quotes{};  // the quotes' lanes, or'ed together
        SoughtCount count;
        LookAtSixteens(bytes, [&](const Sixteen& sixteen, std::size_t, const Sixteen& lanes) {
            least = sixteen < least ? sixteen : least;
            greatest = sixteen > greatest ? sixteen : greatest;
            quotes |= sixteen == '\'';
            if constexpr (counts)
                count.Add(sixteen == sought, lanes);
        });
        const auto [quotesLow, quotesHigh] = Halves(quotes);
        const bool beyondAscii = LaneBits(greatest) != 0;
        const bool unusual = LaneBits((least < 0x20) | (greatest >= 0x7F)) != 0;
        return {unusual && HoldsBinary(bytes), beyondAscii, (quotesLow | quotesHigh) != 0, count.Total()};
    }

    // How many lanes of comparisons hold, of the lanes looked at (all ones in a lane looked at):
    // sixteen lanes at a time summed as numbers by the processor where it can, the lanes of a
    // line's last sixteen too, else counted from their bits.
    class SoughtCount {
    public:
        [[gnu::always_inline]] void Add(const Sixteen& equal, const Sixteen& lanes)
        {
#if defined(__SSE2__)
            __m128i ones;
            const Sixteen looked = equal & lanes & 1;
            std::memcpy(&ones, &looked, sizeof ones);
            m_sums = _mm_add_epi64(m_sums, _mm_sad_epu8(ones, _mm_setzero_si128()));
#else
            m_counted += std::size_t(std::popcount(LaneBits(equal & lanes)));
#endif
        }
        std::size_t Total() const
        {
#if defined(__SSE2__)
            const auto [low, high] = Halves(m_sums);
            return std::size_t(low + high);
#else
            return m_counted;
#endif
        }

    private:
#if defined(__SSE2__)
        __m128i m_sums = _mm_setzero_si128();
#else
        std::size_t m_counted = 0;
#endif
    };
    // The lanes of the first n bytes of sixteen are the sixteen bytes from kLanes + 16 - n; those
    // from the k-th byte on, the sixteen from kLanes + 32 - k: all ones in a lane looked at.
    static constexpr std::array<unsigned char, 48> kLanes = [] {
        std::array<unsigned char, 48> lanes{};
        for (std::size_t i = 0; i < lanes.size(); ++i)
            lanes[i] = i < 16 || i >= 32 ? 0xFF : 0;
        return lanes;
    }();
    static Sixteen FirstLanes(std::size_t n)
    {
        return SixteenAt(kLanes.data() + 16 - n);
    }
    static Sixteen LanesFrom(std::size_t k)
    {
        return SixteenAt(kLanes.data() + 32 - k);
    }

    // Calls look(sixteen, at, lanes) for every sixteen bytes of a line from at, lanes all ones in
    // those looked at for the first time: the last sixteen of a long line overlap
    // those before them, and a short line is padded with blanks, of no lane.
    template <typename Look>
    [[gnu::always_inline]] static void LookAtSixteens(std::string_view bytes, Look&& look)
    {
        const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        std::size_t i = 0;
        const Sixteen every = Sixteen{} | 0xFF;
        for (; i + sizeof(Sixteen) <= size; i += sizeof(Sixteen))
            look(SixteenAt(in + i), i, every);
        if (i < size && size >= sizeof(Sixteen)) {
            const std::size_t at = size - sizeof(Sixteen);
            look(SixteenAt(in + at), at, LanesFrom(i - at));
        } else if (i < size) {
            std::array<unsigned char, sizeof(Sixteen)> last;
            last.fill(' ');
            std::memcpy(last.data(), in + i, size - i);
            look(SixteenAt(last.data()), i, FirstLanes(size - i));
        }
    }

    // Whether any byte of the line is binary.
    [[gnu::always_inline]] static bool HoldsBinary(std::string_view bytes)
    {
        Sixteen binary{};
        LookAtSixteens(bytes, [&](const Sixteen& sixteen, std::size_t, const Sixteen&) {
            binary |= ((sixteen < 0x20) & (sixteen != '\t')) | (sixteen == 0x7F);
        });
        const auto [low, high] = Halves(binary);
        return (low | high) != 0;
    }
};

}  // namespace engine
