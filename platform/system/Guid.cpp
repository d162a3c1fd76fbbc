#include "platform/system/Guid.h"

#include "platform/system/LocalTime.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <mutex>
#include <random>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sys {

namespace {

Guid::RandomSource& installedRandom()
{
    static Guid::RandomSource source;
    return source;
}

// Seeded with 256 bits from the system's entropy: processes started at once draw apart.
std::mt19937_64 seededEngine()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
}

std::uint64_t nextRandom()
{
    if (const auto& source = installedRandom())
        return source();
    static std::mutex lock;
    static std::mt19937_64 engine = seededEngine();
    const std::lock_guard guard(lock);
    return engine();
}

// 100-nanosecond intervals since 1582-10-15, the UUID epoch.
constexpr std::uint64_t kGregorianOffset = 0x01B21DD213814000ULL;

template <std::size_t N>
void putBigEndian(std::array<std::uint8_t, N>& bytes, std::size_t offset, std::uint64_t value, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
}

// The 16 upper-case hexadecimal digits of eight bytes, in their order.
void putHexDigits(const std::uint8_t* eight, char* out)
{
#if defined(__SSE2__)
    // Every byte's two nibbles side by side, made digits all at once: '0' on, and seven more
    // from 10 on, where 'A' follows '9' + 1.
    const __m128i value = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(eight));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i nibbles =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(value, 4), nibble), _mm_and_si128(value, nibble));
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters));
#else
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < 8; ++i) {
        out[2 * i] = kDigits[eight[i] >> 4];
        out[2 * i + 1] = kDigits[eight[i] & 0x0F];
    }
#endif
}

// The digits of eight bytes into out in groups of so many bytes, a dash between two groups;
// gives the end of the text.
template <std::size_t Groups>
char* putGrouped(const std::uint8_t* eight, char* out, const std::size_t (&groups)[Groups])
{
    char digits[16];
    putHexDigits(eight, digits);
    const char* from = digits;
    for (std::size_t g = 0; g < Groups; ++g) {
        if (g > 0)
            *out++ = '-';
        std::memcpy(out, from, 2 * groups[g]);
        out += 2 * groups[g];
        from += 2 * groups[g];
    }
    return out;
}

// The memory-order text of bytes 0 to 7, "XXXXXXXX-XXXX-XXXX-", into out (19 characters).
void putFirstHalf(const std::uint8_t* eight, char* out)
{
    *putGrouped(eight, out, {4, 2, 2}) = '-';
}

// The memory-order text of bytes 8 to 15, "XXXX-XXXXXXXXXXXX", into out (17 characters).
void putSecondHalf(const std::uint8_t* eight, char* out)
{
    putGrouped(eight, out, {2, 6});
}

constexpr std::size_t kSecondHalf = 19;  // where the text of bytes 8 to 15 begins

// What every sequential id of the process shares: drawn once, at the first id. The last
// timestamp handed out is taken by compare-and-swap, so ids made on several threads at once each
// get a timestamp of their own, every one after the last.
struct SequenceState {
    SequenceState()
    {
        const std::uint16_t clockSequence = static_cast<std::uint16_t>(nextRandom() & 0x3FFF);
        // A node of our own, with the multicast bit set as for a host without a usable MAC: the
        // process id in the low 32 bits, so that two processes running at once never share a
        // node whatever their random draws, and 15 random bits above it for hosts apart.
        const std::uint64_t process = static_cast<std::uint32_t>(::getpid());
        const std::uint64_t node = ((nextRandom() & 0xFFFFULL) << 32) | process | 0x010000000000ULL;
        // The variant in the clock sequence's high bits, where a time-based GUID structure has it.
        const std::uint64_t clockSeq = clockSequence | 0x8000;
        putBigEndian(lastEight, 0, (clockSeq << 48) | (node & 0xFFFFFFFFFFFFULL), 8);
        putSecondHalf(lastEight.data(), lastEightText.data());
    }

    // Bytes 8 to 15 of every id: the clock sequence, then the node; and their text.
    std::array<std::uint8_t, 8> lastEight{};
    std::array<char, 17> lastEightText{};
    std::atomic<std::uint64_t> lastTimestamp{0};
};

SequenceState& sequenceState()
{
    static SequenceState state;
    return state;
}

// The first eight bytes of a new time-ordered id, as a big-endian number.
inline std::uint64_t nextFirstEight(SequenceState& state)
{
    const std::uint64_t msSinceEpoch = static_cast<std::uint64_t>(LocalTime::nowMSecsSinceEpoch());
    const std::uint64_t reading = msSinceEpoch * 10000ULL + kGregorianOffset;
    // Within one clock tick (or when the clock steps back) count on by one interval,
    // so every new id still comes after the last.
    std::uint64_t last = state.lastTimestamp.load(std::memory_order_relaxed);
    std::uint64_t timestamp;
    do
        timestamp = reading > last ? reading : last + 1;
    while (!state.lastTimestamp.compare_exchange_weak(last, timestamp, std::memory_order_relaxed));
    // Laid out so that the bytes, read in memory order, rise with time: the text that the key
    // generator makes from them sorts in creation order. The version digit sits in the high
    // nibble of byte 7, where a time-based GUID structure has it.
    return ((timestamp >> 12) << 16) | (((timestamp >> 4) & 0xFF) << 8) | 0x10 | (timestamp & 0x0F);
}

// The eight bytes of a big-endian number in their order in memory.
std::array<std::uint8_t, 8> inMemoryOrder(std::uint64_t bigEndian)
{
    static_assert(std::endian::native == std::endian::little, "the number is swapped to big-endian");
    const std::uint64_t swapped = __builtin_bswap64(bigEndian);
    std::array<std::uint8_t, 8> bytes;
    std::memcpy(bytes.data(), &swapped, sizeof swapped);
    return bytes;
}

}  // namespace

GuidBytes Guid::newSequential()
{
    SequenceState& state = sequenceState();
    const std::array<std::uint8_t, 8> first = inMemoryOrder(nextFirstEight(state));
    GuidBytes bytes;
    std::memcpy(bytes.data(), first.data(), 8);
    std::memcpy(bytes.data() + 8, state.lastEight.data(), 8);
    return bytes;
}

GuidText Guid::newSequentialChars()
{
    // Only the first half is new: the second is the text of the bytes every id shares.
    SequenceState& state = sequenceState();
    GuidText text;
    putFirstHalf(inMemoryOrder(nextFirstEight(state)).data(), text.data());
    std::memcpy(text.data() + kSecondHalf, state.lastEightText.data(), state.lastEightText.size());
    return text;
}

GuidBytes Guid::newRandom()
{
    GuidBytes bytes{};
    const std::uint64_t high = nextRandom();
    const std::uint64_t low = nextRandom();
    putBigEndian(bytes, 0, high, 8);
    putBigEndian(bytes, 8, low, 8);
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);  // version 4 (field 3 is little-endian)
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return bytes;
}

QString Guid::toText(const GuidBytes& bytes)
{
    auto hex = [&](int from, int count, bool reversed) {
        QString text;
        for (int i = 0; i < count; ++i) {
            const int index = reversed ? from + count - 1 - i : from + i;
            text += QStringLiteral("%1").arg(bytes[index], 2, 16, QLatin1Char('0'));
        }
        return text;
    };
    // The first three fields are numbers stored little-endian; the text shows them as numbers.
    const QString text = QStringLiteral("{%1-%2-%3-%4-%5}")
                             .arg(hex(0, 4, true), hex(4, 2, true), hex(6, 2, true), hex(8, 2, false), hex(10, 6, false));
    return text.toUpper();
}

QString Guid::toMemoryOrderText(const GuidBytes& bytes)
{
    const GuidText chars = toMemoryOrderChars(bytes);
    return QString::fromLatin1(chars.data(), qsizetype(chars.size()));
}

GuidText Guid::toMemoryOrderChars(const GuidBytes& bytes)
{
    GuidText text;
    putFirstHalf(bytes.data(), text.data());
    putSecondHalf(bytes.data() + 8, text.data() + kSecondHalf);
    return text;
}

void Guid::setRandomSource(RandomSource source)
{
    installedRandom() = std::move(source);
}

}  // namespace sys
