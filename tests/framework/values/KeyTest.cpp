#include "framework/values/CDwexKey.h"

#include "platform/system/LocalTime.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <gtest/gtest.h>

namespace {

// Starts two key makers at once, sharing one time file, and gives what each made.
std::array<QStringList, 2> KeysOfTwoProcesses(const QString& kind, int count, const QStringList& options = {})
{
    const QTemporaryDir folder;
    const QStringList arguments =
        QStringList{kind, QString::number(count), folder.filePath(QStringLiteral("keytext"))} + options;
    std::array<QProcess, 2> makers;
    for (QProcess& maker : makers) {
        maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        maker.start(QStringLiteral(KEY_MAKER_CHILD), arguments);
    }
    for (QProcess& maker : makers) {
        while (!maker.canReadLine() && maker.waitForReadyRead(30000)) {
        }
        EXPECT_EQ(maker.readLine().trimmed(), QByteArray("ready"));
    }
    // Written through at once: a write QProcess only buffers would reach the second maker when
    // the test next waits on it, after the first had made all its keys.
    for (QProcess& maker : makers) {
        maker.write("go\n");
        EXPECT_TRUE(maker.waitForBytesWritten(30000));
    }
    std::array<QStringList, 2> keys;
    for (std::size_t i = 0; i < makers.size(); ++i) {
        EXPECT_TRUE(makers[i].waitForFinished(120000));
        EXPECT_EQ(makers[i].exitCode(), 0);
        keys[i] = QString::fromLatin1(makers[i].readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(keys[i].size(), count);
    }
    return keys;
}

// The place of the first key whose date and time digits (all but the two random ones) are not
// a larger number than the key's before it; -1 when each rises above the last.
qsizetype FirstNotRising(const QStringList& keys)
{
    const auto dateAndTime = [](const QString& key) { return key.chopped(2); };
    for (qsizetype i = 1; i < keys.size(); ++i) {
        const QString before = dateAndTime(keys[i - 1]);
        const QString made = dateAndTime(keys[i]);
        if (made.size() < before.size() || (made.size() == before.size() && made <= before))
            return i;
    }
    return -1;
}

// How many keys repeat one made before them.
qsizetype Repeats(const QStringList& keys)
{
    return keys.size() - QSet<QString>(keys.begin(), keys.end()).size();
}

// The first few keys both processes made, one a line; empty when none.
std::string MadeByBoth(const std::array<QStringList, 2>& keys)
{
    QSet<QString> first(keys[0].begin(), keys[0].end());
    EXPECT_EQ(first.size(), keys[0].size()) << "a key made twice within one process";
    QStringList both;
    for (const QString& key : keys[1])
        if (first.contains(key) && both.size() < 5)
            both << key;
    return both.join(QLatin1Char('\n')).toStdString();
}

TEST(FrameworkDwexKey, DatePartAndLengthAcrossTheDates)
{
    const struct {
        const char* name;
        QDate date;
        QString datePart;
        int length;
    } cases[] = {
        {"2 January 2011", QDate(2011, 1, 2), QStringLiteral("94028"), 16},
        {"31 December of a leap year", QDate(2024, 12, 31), QStringLiteral("99150"), 16},
        {"the day after", QDate(2025, 1, 1), QStringLiteral("99151"), 16},
        {"117th day of 2027", QDate(2027, 4, 27), QStringLiteral("99999"), 16},
        {"118th day of 2027", QDate(2027, 4, 28), QStringLiteral("910000"), 17},
        {"before 2010", QDate(2009, 2, 1), QStringLiteral("9032"), 16},
        {"past the 16-bit count", QDate(2089, 12, 31), QStringLiteral("932939"), 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CDwexKey::DatePart(c.date), c.datePart);
        const sys::ScopedClock clock([&] { return QDateTime(c.date, QTime(14, 5, 9, 123)); });
        CDwexKey key;
        const QString made = key.CreateUniqueKey();
        EXPECT_EQ(made.size(), c.length) << made.toStdString();
        EXPECT_TRUE(made.startsWith(c.datePart + QStringLiteral("140509123"))) << made.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(made).hasMatch());
    }
}

TEST(FrameworkDwexKey, WaitsForTheClockToMoveOn)
{
    // The clock stands still for five readings after the first key, then moves one millisecond.
    int readings = 0;
    const QDateTime start(QDate(2026, 12, 14), QTime(9, 0, 0, 0));
    const sys::ScopedClock clock([&] {
        ++readings;
        return readings < 8 ? start : start.addMSecs(1);
    });
    CDwexKey key;
    const QString first = key.CreateUniqueKey();
    const QString second = key.CreateUniqueKey();
    EXPECT_EQ(first.mid(5, 9), QStringLiteral("090000000"));
    EXPECT_EQ(second.mid(5, 9), QStringLiteral("090000001"));
    EXPECT_GE(readings, 8);
}

// A clock that reads the given moments one after another, one a reading, in London's time.
sys::LocalTime::Source LondonClock(std::vector<QDateTime> readings)
{
    return [readings = std::move(readings), next = std::size_t{0}]() mutable {
        const QDateTime reading = readings.at(std::min(next++, readings.size() - 1));
        return reading.toTimeZone(QTimeZone("Europe/London"));
    };
}

// The milliseconds from start, one a reading, count of them.
std::vector<QDateTime> MillisecondsFrom(const QDateTime& start, int count)
{
    std::vector<QDateTime> readings;
    for (int i = 0; i < count; ++i)
        readings.push_back(start.addMSecs(i));
    return readings;
}

// When the clocks go back in London (02:00 BST on 25 October 2026 becomes 01:00 GMT) local
// time repeats an hour: keys made one a millisecond across the change never repeat a date and
// time text and always rise, and they stay on the clock wherever the clock allows.
TEST(FrameworkDwexKey, KeysAcrossTheAutumnClockChangeNeverRepeatAndAlwaysRise)
{
    ASSERT_TRUE(QTimeZone("Europe/London").isValid());
    const QDateTime change(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC);
    constexpr int kKeys = 2000;
    std::vector<QDateTime> bothHours = MillisecondsFrom(change.addSecs(-3600), kKeys / 2);
    for (const QDateTime& reading : MillisecondsFrom(change, 2 * kKeys))
        bothHours.push_back(reading);
    const struct {
        const char* name;
        std::vector<QDateTime> readings;
        const char* firstTime;
        const char* lastTime;
        bool restarted = false;  // the second half made by a new key maker sharing the time file
    } cases[] = {
        // From 01:59:59.000 BST the clock reads 01:00:00.000 GMT: the text goes on from 02:00.
        {"straight across the change", MillisecondsFrom(change.addMSecs(-kKeys / 2), 2 * kKeys), "015959000",
         "020000999"},
        // Keys at the start of the first 01:00 and again at the start of the second: the clock
        // reads less than a second behind the last key, so the keys wait until it is past.
        {"at the start of both hours", bothHours, "010000000", "010001999"},
        // A program started in the second hour learns the last key from the time file.
        {"by a program started again in the second hour", bothHours, "010000000", "010001999", true},
    };
    const QString datePart = CDwexKey::DatePart(QDate(2026, 10, 25));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sys::ScopedClock clock(LondonClock(c.readings));
        const QTemporaryDir folder;
        const QString timeFile = folder.filePath(QStringLiteral("keytext"));
        auto key = std::make_unique<CDwexKey>(timeFile);
        QStringList keys;
        for (int i = 0; i < kKeys; ++i) {
            if (c.restarted && i == kKeys / 2)
                key = std::make_unique<CDwexKey>(timeFile);
            keys << key->CreateUniqueKey();
        }
        EXPECT_EQ(Repeats(keys), 0);
        EXPECT_EQ(FirstNotRising(keys), -1);
        for (const QString& made : keys)
            ASSERT_TRUE(made.size() == 16 && made.startsWith(datePart)) << made.toStdString();
        EXPECT_EQ(keys.first().mid(5, 9), QLatin1String(c.firstTime));
        EXPECT_EQ(keys.last().mid(5, 9), QLatin1String(c.lastTime));
    }
}

TEST(FrameworkDwexKey, RandomDigitsFromTheNumberText)
{
    const struct {
        double value;
        bool after2010;
        const char* digits;
    } cases[] = {
        {0.7055475, true, "70"},   {0.05, true, "05"},    {1.234e-5, true, "01"},
        {0.7055475, false, "705"}, {0.0, true, "00"},     {0.5, false, "005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CDwexKey::RandomDigits(c.value, c.after2010), QLatin1String(c.digits));
    }
}

TEST(FrameworkDwexKey, SequentialIdForm)
{
    CDwexKey key;
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{2}1[0-9A-F]-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    QString previous;
    for (int i = 0; i < 200; ++i) {
        const QString id = key.GetNewSequentialID();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        EXPECT_LT(previous, id) << "ids sort in the order they were made";
        previous = id;
    }
    const QString random = key.GetNewID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(random)
                    .hasMatch())
        << random.toStdString();
}

}  // namespace

namespace {

// Two processes at full speed, in the same milliseconds: a hundred random endings alone would
// give a key to both within a second; the shared time file gives each date and time to one.
// On one clock both read the same times, so without the file every time would be both's.
TEST(FrameworkDwexKey, TwoProcessesNeverMakeTheSameUniqueKey)
{
    const QDateTime winter(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
    const QDateTime autumnChange(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC);
    const struct {
        const char* name;
        QStringList options;
    } cases[] = {
        {"the real clock", {}},
        {"one clock read by both", {QStringLiteral("clock:%1:UTC").arg(winter.toMSecsSinceEpoch())}},
        {"one clock read by both across the autumn change",
         {QStringLiteral("clock:%1:Europe/London").arg(autumnChange.toMSecsSinceEpoch() - 1000)}},
    };
    const QRegularExpression form(QStringLiteral("^\\d{16,17}$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QStringList, 2> keys = KeysOfTwoProcesses(QStringLiteral("unique"), 2000, c.options);
        EXPECT_EQ(MadeByBoth(keys), "");
        for (const QStringList& made : keys) {
            EXPECT_EQ(FirstNotRising(made), -1);
            for (const QString& key : made)
                ASSERT_TRUE(form.match(key).hasMatch()) << key.toStdString();
        }
    }
}

TEST(FrameworkDwexKey, TwoProcessesNeverMakeTheSameSequentialOrRandomId)
{
    const struct {
        const char* name;
        const char* kind;
        QStringList options;
    } cases[] = {
        {"sequential ids", "sequential", {}},
        // Processes whose random draws agree still make ids apart: the id carries the process.
        {"sequential ids, the same random draws", "sequential", {QStringLiteral("fixed-random")}},
        {"random ids", "random", {}},
    };
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QStringList, 2> keys = KeysOfTwoProcesses(QString::fromLatin1(c.kind), 100000, c.options);
        EXPECT_EQ(MadeByBoth(keys), "");
        ASSERT_TRUE(form.match(keys[0].value(0)).hasMatch()) << keys[0].value(0).toStdString();
    }
}

}  // namespace
