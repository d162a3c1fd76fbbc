/*
 * Tests for the key maker. Single-process tests fix the clock through a scoped clock and check
 * each key's form, date part and length. Two-process tests start two copies of a child program
 * that share one time file. Each copy prints "ready" and then waits, so both are released
 * together; the test then checks that no key appears in both outputs.
 */
#include "framework/values/CDwexKey.h"

#include "platform/system/LocalTime.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// Starts two key makers at once, sharing one time file, and gives what each made.
std::array<QStringList, 2> KeysOfTwoProcesses(const QString& kind, int count, const QStringList& options = {})
{
    // The time file lives in this folder, which is deleted when the function returns, after both
    // children have finished.
    const QTemporaryDir folder;
    const QStringList arguments =
        QStringList{kind, QString::number(count), folder.filePath(QStringLiteral("keytime"))} + options;
    std::array<QProcess, 2> makers;
    for (QProcess& maker : makers) {
        // The children's error output goes straight to the test's own, so a child's usage message
        // or crash shows in the log.
        maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        maker.start(QStringLiteral(KEY_MAKER_CHILD), arguments);
    }
    for (QProcess& maker : makers) {
        // Waits at most 30 seconds per read for the "ready" line; a timeout ends the loop and
        // fails the check below instead of hanging.
        while (!maker.canReadLine() && maker.waitForReadyRead(30000)) {
        }
        EXPECT_EQ(maker.readLine().trimmed(), QByteArray("ready"));
    }
    // "go" is written only after both have said "ready", so neither starts making keys before the
    // other is waiting too.
    for (QProcess& maker : makers)
        maker.write("go\n");
    std::array<QStringList, 2> keys;
    for (std::size_t i = 0; i < makers.size(); ++i) {
        EXPECT_TRUE(makers[i].waitForFinished(120000));
        EXPECT_EQ(makers[i].exitCode(), 0);
        // Each key ends with a newline, so SkipEmptyParts drops the empty piece after the last
        // one; 1000 keys give 1000 entries.
        keys[i] = QString::fromLatin1(makers[i].readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(keys[i].size(), count);
    }
    return keys;
}

// Keys both processes made.
QStringList MadeByBoth(const std::array<QStringList, 2>& keys)
{
    // The set collapses duplicates, so its size equals the list's only when the first process made
    // each key once.
    QSet<QString> first(keys[0].begin(), keys[0].end());
    EXPECT_EQ(first.size(), keys[0].size()) << "a key made twice within one process";
    // The result keeps the second process's order and may repeat a key the second process made
    // twice.
    QStringList both;
    for (const QString& key : keys[1])
        if (first.contains(key))
            both << key;
    return both;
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
    // The made key is the date part, then the time as hhmmsszzz, then digits: 5 + 9 + 2 = 16
    // characters, or 6 + 9 + 2 = 17. "before 2010" has a four-character date part and still 16, so
    // three digits follow, the same count RandomDigits gives when after2010 is false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CDwexKey::DatePart(c.date), c.datePart);
        // While clock lives, the key maker reads this fixed afternoon time, 14:05:09.123.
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
        // The first seven readings give the same millisecond and the eighth moves on by one. The
        // second key can only end in 001 if CreateUniqueKey kept reading until the clock changed,
        // which readings >= 8 confirms.
        return readings < 8 ? start : start.addMSecs(1);
    });
    CDwexKey key;
    const QString first = key.CreateUniqueKey();
    const QString second = key.CreateUniqueKey();
    // mid(5, 9) is the hhmmsszzz part after a five-character date part, here 09:00:00.000.
    EXPECT_EQ(first.mid(5, 9), QStringLiteral("090000000"));
    EXPECT_EQ(second.mid(5, 9), QStringLiteral("090000001"));
    EXPECT_GE(readings, 8);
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
        // previous starts empty, which sorts before any id, so the first comparison always holds.
        EXPECT_LT(previous, id) << "ids sort in the order they were made";
        previous = id;
    }
    const QString random = key.GetNewID();
    // Unlike the sequential form, a random id has 4 as the first digit of its third group.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(random)
                    .hasMatch())
        << random.toStdString();
}

}  // namespace

namespace {

// Two processes at full speed, in the same milliseconds: a hundred random endings alone would
// give a key to both within a second; the shared time file gives each millisecond to one.
TEST(FrameworkDwexKey, TwoProcessesNeverMakeTheSameUniqueKey)
{
    // Each process makes 1000 unique keys as fast as it can, so both run through the same
    // milliseconds.
    const std::array<QStringList, 2> keys = KeysOfTwoProcesses(QStringLiteral("unique"), 1000);
    EXPECT_EQ(MadeByBoth(keys), QStringList());
    const QRegularExpression form(QStringLiteral("^\\d{16,17}$"));
    for (const QStringList& made : keys)
        for (const QString& key : made)
            ASSERT_TRUE(form.match(key).hasMatch()) << key.toStdString();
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
        // 100000 ids per process, and only the first five shared ids are printed if any are found.
        const std::array<QStringList, 2> keys = KeysOfTwoProcesses(QString::fromLatin1(c.kind), 100000, c.options);
        EXPECT_EQ(MadeByBoth(keys).mid(0, 5), QStringList());
        // Only the first id of the first process is checked against the 8-4-4-4-12 upper-case
        // form.
        ASSERT_TRUE(form.match(keys[0].value(0)).hasMatch()) << keys[0].value(0).toStdString();
    }
}

}  // namespace
