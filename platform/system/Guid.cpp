#include "platform/system/Guid.h"

#include "platform/system/LocalTime.h"

#include <array>
#include <cstring>
#include <mutex>
#include <random>
#include <unistd.h>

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

struct SequenceState {
    std::mutex lock;
    std::uint64_t lastTimestamp = 0;
    std::uint16_t clockSequence = 0;
    std::uint64_t node = 0;
    bool initialised = false;
};

SequenceState& sequenceState()
{
    static SequenceState state;
    return state;
}

void putBigEndian(GuidBytes& bytes, int offset, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
}

}  // namespace

GuidBytes Guid::newSequential()
{
    SequenceState& state = sequenceState();
    const std::lock_guard guard(state.lock);
    if (!state.initialised) {
        state.clockSequence = static_cast<std::uint16_t>(nextRandom() & 0x3FFF);
        // A node of our own, with the multicast bit set as for a host without a usable MAC: the
        // process id in the low 32 bits, so that two processes running at once never share a
        // node whatever their random draws, and 15 random bits above it for hosts apart.
        const std::uint64_t process = static_cast<std::uint32_t>(::getpid());
        state.node = ((nextRandom() & 0xFFFFULL) << 32) | process | 0x010000000000ULL;
        state.initialised = true;
    }
    const std::uint64_t msSinceEpoch = static_cast<std::uint64_t>(LocalTime::nowMSecsSinceEpoch());
    std::uint64_t timestamp = msSinceEpoch * 10000ULL + kGregorianOffset;
    // Within one clock tick (or when the clock steps back) count on by one interval,
    // so every new id still comes after the last.
    if (timestamp <= state.lastTimestamp)
        timestamp = state.lastTimestamp + 1;
    state.lastTimestamp = timestamp;

    // Laid out so that the bytes, read in memory order, rise with time: the text that the key
    // generator makes from them sorts in creation order. The version digit sits in the high
    // nibble of byte 7 and the variant in byte 8, where a time-based GUID structure has them.
    const std::uint16_t clockSeq = static_cast<std::uint16_t>(state.clockSequence | 0x8000);
    GuidBytes bytes{};
    putBigEndian(bytes, 0, timestamp >> 12, 6);
    bytes[6] = static_cast<std::uint8_t>((timestamp >> 4) & 0xFF);
    bytes[7] = static_cast<std::uint8_t>(0x10 | (timestamp & 0x0F));
    putBigEndian(bytes, 8, clockSeq, 2);
    putBigEndian(bytes, 10, state.node, 6);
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
    // Two digits a byte from a table, the dashes at their fixed places: an import makes one for
    // every new row.
    static constexpr auto kPairs = [] {
        constexpr char digits[] = "0123456789ABCDEF";
        std::array<std::array<char, 2>, 256> pairs{};
        for (std::size_t b = 0; b < pairs.size(); ++b)
            pairs[b] = {digits[b >> 4], digits[b & 0x0F]};
        return pairs;
    }();
    GuidText text;
    char* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = '-';
        std::memcpy(out, kPairs[bytes[i]].data(), 2);
        out += 2;
    }
    return text;
}

void Guid::setRandomSource(RandomSource source)
{
    installedRandom() = std::move(source);
}

}  // namespace sys
