/*
 * Tests sys::Guid: newSequential ids carry a counted timestamp, version 1 and the RFC 4122
 * variant, and newRandom ids carry version 4. toText writes the braced platform form, with its
 * first three fields byte-reversed. toMemoryOrderText and toMemoryOrderChars write the sixteen
 * bytes in order. Most tests freeze LocalTime's clock with a ScopedClock, so ids made in one
 * millisecond are ordered by the counter alone.
 */
#include "platform/system/Guid.h"
#include "platform/system/LocalTime.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace sys;

TEST(GuidTest, PlatformTextHasBracesAndUpperCaseHex)
{
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(form.match(Guid::toText(Guid::newSequential())).hasMatch());
        EXPECT_TRUE(form.match(Guid::toText(Guid::newRandom())).hasMatch());
    }
}

TEST(GuidTest, PlatformTextReadsTheFirstThreeFieldsLittleEndian)
{
    GuidBytes bytes{};
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    // With bytes 01 to 10 in order, the field 01 02 03 04 is written 04030201 and the next two
    // fields swap their byte pairs, while the last eight bytes stay as they lie.
    EXPECT_EQ(Guid::toText(bytes), QStringLiteral("{04030201-0605-0807-090A-0B0C0D0E0F10}"));
    EXPECT_EQ(Guid::toMemoryOrderText(bytes), QStringLiteral("01020304-0506-0708-090A-0B0C0D0E0F10"));
}

TEST(GuidTest, MemoryOrderTextWritesEveryByteAsItsTwoUpperCaseDigits)
{
    // Every byte value at every place, against the digits Qt writes for it.
    for (int value = 0; value < 256; ++value) {
        GuidBytes bytes{};
        QString expected;
        for (int i = 0; i < 16; ++i) {
            // Since 37 * i is a fixed offset at each place and value runs over all 256, each place
            // takes each byte value once across the loop.
            bytes[i] = static_cast<std::uint8_t>((value + 37 * i) & 0xFF);
            if (i == 4 || i == 6 || i == 8 || i == 10)
                expected += u'-';
            expected += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
        }
        const GuidText chars = Guid::toMemoryOrderChars(bytes);
        ASSERT_EQ(std::string(chars.data(), chars.size()), expected.toStdString()) << value;
    }
}

TEST(GuidTest, ANewIdsCharactersAreTheTextOfTheBytesItWouldHaveBeenMadeAs)
{
    // The timestamp in the first eight bytes, read back from where the layout puts its bits.
    const auto timestampOf = [](const GuidBytes& bytes) {
        std::uint64_t high = 0;
        for (int i = 0; i < 8; ++i)
            high = high << 8 | bytes[i];
        // Bytes 0 to 7 read big-endian into one word, and its top 48 bits, byte 6 and the low
        // nibble of byte 7 are packed together, leaving out byte 7's high nibble, which holds the
        // version.
        return ((high >> 16) << 12) | (((high >> 8) & 0xFF) << 4) | (high & 0x0F);
    };
    const QDateTime frozen(QDate(2026, 12, 14), QTime(8, 30, 0, 123));
    // With all three ids in one frozen millisecond, their timestamps can differ only by the
    // per-call count.
    const ScopedClock clock([&] { return frozen; });
    const GuidBytes before = Guid::newSequential();
    const GuidText chars = Guid::newSequentialChars();
    const GuidBytes after = Guid::newSequential();
    // Dropping the dashes leaves 32 hex digits, which fromHex turns back into 16 bytes.
    const QByteArray hex = QByteArray(chars.data(), qsizetype(chars.size())).replace('-', QByteArray());
    const QByteArray decoded = QByteArray::fromHex(hex);
    ASSERT_EQ(decoded.size(), 16);
    GuidBytes made{};
    std::copy(decoded.begin(), decoded.end(), made.begin());
    // Writing those bytes again gives the same characters, so newSequentialChars writes the text
    // of a real id.
    EXPECT_EQ(Guid::toMemoryOrderChars(made), chars);
    // One interval after the id before it and one before the next; the rest as every id has it.
    EXPECT_EQ(timestampOf(made), timestampOf(before) + 1);
    EXPECT_EQ(timestampOf(after), timestampOf(made) + 1);
    EXPECT_EQ(made[7] >> 4, 1);
    EXPECT_TRUE(std::equal(made.begin() + 8, made.end(), before.begin() + 8));
}

TEST(GuidTest, SequentialIdsMadeOnThreadsAtOnceAreAllDistinctAndEachThreadsRise)
{
    // One frozen millisecond: every id is told apart by the counting on alone.
    const QDateTime frozen(QDate(2026, 12, 14), QTime(8, 30, 0, 123));
    const ScopedClock clock([&] { return frozen; });
    constexpr int kThreads = 4, kIds = 20000;
    std::vector<std::vector<GuidBytes>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ids = made[std::size_t(t)]] {
            ids.reserve(kIds);
            for (int i = 0; i < kIds; ++i)
                ids.push_back(Guid::newSequential());
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<GuidBytes> all;
    for (const std::vector<GuidBytes>& ids : made) {
        // Strictly rising: no id at or below the one before it.
        ASSERT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end());
        all.insert(ids.begin(), ids.end());
    }
    // The set drops duplicates, so its size reaches all 80000 ids only if no two threads made the
    // same one.
    EXPECT_EQ(all.size(), std::size_t(kThreads * kIds));
}

TEST(GuidTest, SequentialIdsSortInCreationOrderWithinOneMillisecond)
{
    const QDateTime frozen(QDate(2026, 12, 14), QTime(8, 30, 0, 123));
    const ScopedClock clock([&] { return frozen; });
    const auto charsText = [] {
        const GuidText chars = Guid::newSequentialChars();
        return QString::fromLatin1(chars.data(), qsizetype(chars.size()));
    };
    QString previous = Guid::toMemoryOrderText(Guid::newSequential());
    for (int i = 0; i < 5000; ++i) {
        // Made as bytes and as characters in turn: one count, one text.
        const QString next = i % 2 == 0 ? Guid::toMemoryOrderText(Guid::newSequential()) : charsText();
        // Memory-order texts have one length, upper-case hex and dashes at fixed places, so
        // comparing them as strings compares their bytes in order.
        ASSERT_LT(previous, next) << i;
        previous = next;
    }
}

TEST(GuidTest, SequentialIdsKeepRisingWhenTheClockStepsBack)
{
    QDateTime now(QDate(2026, 12, 14), QTime(8, 30, 0, 500));
    const ScopedClock clock([&] { return now; });
    const QString first = Guid::toMemoryOrderText(Guid::newSequential());
    // Stepping back 200 ms must still give an id above the first, and so must stepping an hour
    // forward afterwards.
    now = now.addMSecs(-200);
    EXPECT_LT(first, Guid::toMemoryOrderText(Guid::newSequential()));
    now = now.addSecs(3600);
    EXPECT_LT(first, Guid::toMemoryOrderText(Guid::newSequential()));
}

TEST(GuidTest, VersionAndVariantStandWhereTheKeyTextExpectsThem)
{
    const GuidBytes sequential = Guid::newSequential();
    EXPECT_EQ(sequential[7] >> 4, 1);          // version 1, high nibble of the third field
    EXPECT_EQ(sequential[8] & 0xC0, 0x80);     // RFC 4122 variant
    // A random id's version digit 4 also shows at index 15 of the platform text, after the brace,
    // eight digits, a dash, four digits and a dash.
    const GuidBytes random = Guid::newRandom();
    EXPECT_EQ(random[7] >> 4, 4);
    EXPECT_EQ(random[8] & 0xC0, 0x80);
    // The platform text shows the version digit first in the third group.
    EXPECT_EQ(Guid::toText(random).mid(15, 1), QStringLiteral("4"));
}

TEST(GuidTest, RandomIdsDiffer)
{
    EXPECT_NE(Guid::toText(Guid::newRandom()), Guid::toText(Guid::newRandom()));
}

TEST(LocalTimeTest, ReplacedClockIsRestored)
{
    const QDateTime fixed(QDate(2027, 4, 28), QTime(0, 0, 0, 1));
    {
        const ScopedClock clock([&] { return fixed; });
        EXPECT_EQ(LocalTime::now(), fixed);
    }
    // Once the scope ends the real clock is back, and five seconds of slack lets a slow run pass.
    EXPECT_LE(qAbs(LocalTime::now().secsTo(QDateTime::currentDateTime())), 5);
}
