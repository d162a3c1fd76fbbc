// The run's wait for whatever holds the staging database: every wait of a run takes what it
// waited from the run's one wait, whatever it waits for, and a failure that is no hold is never
// waited out.
#include "engine/run/StagingWait.h"
#include "engine/run/StagingTransaction.h"
#include "platform/adodb/recordset/Connection.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/LockHolder.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/engine/RunLogSupport.h"

#include <QFileInfo>
#include <chrono>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using namespace std::chrono_literals;
using engine::StagingTransaction;
using engine::StagingWait;

// The waits of a run, each waiting here for a holder that lets go once the wait has tried again
// kTries times: by then it has waited at least kTries - 1 pauses of 100 ms between its tries.
constexpr int kTries = 5;
constexpr auto kWaitedAtLeast = (kTries - 1) * 100ms;

struct WaitCase {
    const char* name;
    QStringList holding;  // what the holder runs before the wait begins
    // Runs the wait with waiting called before each further try; whether it ended as it should
    // once the holder let go.
    std::function<bool(StagingWait, const std::function<void()>&)> wait;
};

void PrintTo(const WaitCase& c, std::ostream* out)
{
    *out << c.name;
}

class StagingWaitTest : public EngineFixture, public ::testing::WithParamInterface<WaitCase> {};
class StagingWaitEndTest : public EngineFixture {};

TEST_P(StagingWaitTest, EveryWaitOfARunTakesWhatItWaitedFromTheRunsWait)
{
    const WaitCase& c = GetParam();
    ExecuteStaging(QStringLiteral("CREATE TABLE written (x I)"));
    PlainDatabase holder(StagingDatabase());
    for (const QString& statement : c.holding)
        ASSERT_FALSE(holder.Value(statement).startsWith(QLatin1String("error: "))) << statement.toStdString();
    const StagingWait run(60s);
    int tries = 0;
    const auto waiting = [&] {
        if (++tries == kTries) {
            EXPECT_EQ(holder.Rows(QStringLiteral("COMMIT")), QStringList());
        }
    };
    EXPECT_TRUE(c.wait(run, waiting));
    EXPECT_GE(tries, kTries);
    EXPECT_LE(run.Left(), 60s - kWaitedAtLeast) << "the wait was not taken from the run's";
    EXPECT_FALSE(run.IsWaiting());
}

bool BeginBehindAWriter(StagingWait wait, const std::function<void()>& waiting)
{
    StagingTransaction transaction;
    return transaction.Begin(wait, waiting) == StagingTransaction::Start::Waited;
}

bool ReadBehindAWholeHold(StagingWait wait, const std::function<void()>& waiting)
{
    return StagingTransaction::WaitUntilReadable(wait, waiting);
}

bool CommitBehindAReader(StagingWait wait, const std::function<void()>& waiting)
{
    StagingTransaction transaction;
    if (transaction.Begin(StagingWait(0ms)) != StagingTransaction::Start::Begun)
        return false;
    transaction.Connection()->Execute(QStringLiteral("INSERT INTO written VALUES (1)"));
    transaction.Commit(wait, waiting);
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, StagingWaitTest,
    ::testing::Values(WaitCase{"BeginBehindAWriter", {"BEGIN IMMEDIATE"}, BeginBehindAWriter},
                      WaitCase{"ReadBehindAWholeHold", {"BEGIN EXCLUSIVE"}, ReadBehindAWholeHold},
                      WaitCase{"CommitBehindAReader", {"BEGIN", "SELECT count(*) FROM written"}, CommitBehindAReader}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

// A staging database that cannot be written, with the journal of a write that never ended
// beside it in a folder that cannot be written either, fails a begin at once: it is no other
// program's hold, and nothing of the run's wait goes on it.
TEST_F(StagingWaitEndTest, ABeginOnADatabaseThatCannotBeWrittenFailsWithoutWaiting)
{
    ASSERT_EQ(LeaveHotJournal(StagingDatabase()), QString());
    const ReadOnlyFile database(StagingDatabase());
    const ReadOnlyFile folder(QFileInfo(StagingDatabase()).absolutePath());
    if (!database.Effective() || !folder.Effective())
        GTEST_SKIP() << "the file system lets this process write a read-only folder";
    const StagingWait run(5s);
    int tries = 0;
    StagingTransaction transaction;
    EXPECT_EQ(transaction.Begin(run, [&] { ++tries; }), StagingTransaction::Start::Failed);
    EXPECT_EQ(tries, 0);
    EXPECT_GT(run.Left(), 4s);
}

// A stopped wait ends at its next try, and every later wait of the run at its first. The holder
// lets go after a second and a half at the latest: a stop that left the wait its time would wait
// for that and begin, and is told as soon.
TEST_F(StagingWaitEndTest, AStoppedWaitEndsAtItsNextTry)
{
    PlainDatabase holder(StagingDatabase());
    ASSERT_EQ(holder.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const StagingWait run(60s);
    int tries = 0;
    StagingTransaction transaction;
    StagingTransaction::Start started = StagingTransaction::Start::Begun;
    const auto [stopped, whileHeld] = WhileLockHeldUntilDone(
        holder,
        [&] {
            started = transaction.Begin(run, [&] {
                if (++tries == 2)
                    run.Stop();
            });
            return run.Stopped();
        },
        1500ms);
    EXPECT_EQ(started, StagingTransaction::Start::Busy);
    EXPECT_TRUE(whileHeld) << "the stopped wait went on until the holder let go";
    EXPECT_TRUE(stopped);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(run.Left(), 0ms);
    ASSERT_EQ(holder.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const auto [later, laterWhileHeld] = WhileLockHeldUntilDone(
        holder, [&] { return transaction.Begin(run, [&] { ++tries; }) == StagingTransaction::Start::Busy; },
        1500ms);
    EXPECT_TRUE(later);
    EXPECT_TRUE(laterWhileHeld);
    EXPECT_EQ(tries, 2);
}

}  // namespace
}  // namespace enginetest
