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
    }

    // Bytes 8 to 15 of every id: the clock sequence, then the node.
    std::array<std::uint8_t, 8> lastEight{};
    std::atomic<std::uint64_t> lastTimestamp{0};
};

SequenceState& sequenceState()
{
    static SequenceState state;
    return state;
}

// The 32 upper-case hexadecimal digits of the bytes, in their order.
std::array<char, 32> hexDigits(const GuidBytes& bytes)
{
    std::array<char, 32> digits;
#if defined(__SSE2__)
    // Every byte's two nibbles side by side, made digits sixteen at once: '0' on, and seven
    // more from 10 on, where 'A' follows '9' + 1.
    const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(value, 4), nibble);
    const __m128i low = _mm_and_si128(value, nibble);
    const auto toDigits = [](__m128i nibbles) {
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8(7));
        return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digits.data()), toDigits(_mm_unpacklo_epi8(high, low)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digits.data() + 16), toDigits(_mm_unpackhi_epi8(high, low)));
#else
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        digits[2 * i] = kDigits[bytes[i] >> 4];
        digits[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
#endif
    return digits;
}

}  // namespace

GuidBytes Guid::newSequential()
{
    SequenceState& state = sequenceState();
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
    const std::uint64_t firstEight =
        ((timestamp >> 12) << 16) | (((timestamp >> 4) & 0xFF) << 8) | 0x10 | (timestamp & 0x0F);
    GuidBytes bytes;
    static_assert(std::endian::native == std::endian::little, "the first eight bytes are swapped to big-endian");
    const std::uint64_t inMemoryOrder = __builtin_bswap64(firstEight);
    std::memcpy(bytes.data(), &inMemoryOrder, 8);
    std::memcpy(bytes.data() + 8, state.lastEight.data(), 8);
    return bytes;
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
    // The digits made at once, the dashes put between their groups: an import makes one for
    // every new row.
    const std::array<char, 32> digits = hexDigits(bytes);
    GuidText text;
    char* const out = text.data();
    std::memcpy(out, digits.data(), 8);
    out[8] = '-';
    std::memcpy(out + 9, digits.data() + 8, 4);
    out[13] = '-';
    std::memcpy(out + 14, digits.data() + 12, 4);
    out[18] = '-';
    std::memcpy(out + 19, digits.data() + 16, 4);
    out[23] = '-';
    std::memcpy(out + 24, digits.data() + 20, 12);
    return text;
}

void Guid::setRandomSource(RandomSource source)
{
    installedRandom() = std::move(source);
}

}  // namespace sys
