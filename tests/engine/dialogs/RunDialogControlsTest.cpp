// The repaints the run dialogs' controls allow while a run holds the window.
#include "engine/dialogs/RunDialogControls.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/LiveHeap.h"
#include "tests/support/Sanitizers.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using namespace std::chrono_literals;

// The controls of a run dialog, without the dialog.
struct Controls {
    QTreeWidget list;
    QPushButton start;
    QLabel action;
    QProgressBar bar;
    QLabel processAction;
    QPushButton stop;
    engine::RunDialogControls controls{list, start, action, bar, processAction, stop};
};

TEST(RunDialogControlsTest, TheRepaintIntervalHoldsBackAllButTheFirstRepaintOfARun)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        int repaintsPerRun;  // of the four calls below
    };
    // An hour is never over within a run, so the count does not hang on the machine's speed.
    const Case cases[] = {{"no interval: every call", 0ms, 4}, {"an interval: the first call only", 1h, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::ScriptedUi ui;
        Controls dialog;
        engine::RunDialogControls& controls = dialog.controls;
        controls.SetRepaintInterval(c.interval);
        // Each run starts afresh: its first call repaints whatever the last run did.
        for (int run = 1; run <= 2; ++run) {
            controls.RunUnderWay([&] {
                controls.ShowProcessAction(QStringLiteral("Step"));
                controls.StepProgress(1);
                controls.KeepResponsive();
                controls.KeepResponsive();
            });
            EXPECT_EQ(ui.processEventsCalls(), run * c.repaintsPerRun) << "run " << run;
        }
    }
}

TEST(RunDialogControlsTest, WhatARunFreedGoesBackToTheSystemWhenItEnds)
{
    if (testsupport::kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own free lists";
    const ui::ScriptedUi ui;
    Controls dialog;
    engine::RunDialogControls& controls = dialog.controls;
    std::unique_ptr<char[]> top;
    long freed = 0;
    controls.RunUnderWay([&] {
        top = testsupport::FreedSmallBlocks(100);
        freed = testsupport::ResidentKiB();
    });
    const long afterRun = testsupport::ResidentKiB();
    EXPECT_LT(afterRun, freed - 50 * 1024) << freed << " KiB in the run, " << afterRun << " KiB after it";
}

// While the run waits, the step line tells the whole seconds it may still wait, rounded up, in
// words that fit the number; once it no longer waits, the step alone and no stop button.
TEST(RunDialogControlsTest, TheWaitingLineTellsTheSecondsLeft)
{
    const struct {
        std::chrono::milliseconds left;
        const char* told;
    } cases[] = {
        {120000ms, "It waits at most 120 more seconds; Stop waiting ends the run without it."},
        {1001ms, "It waits at most 2 more seconds; Stop waiting ends the run without it."},
        {1000ms, "It waits at most 1 more second; Stop waiting ends the run without it."},
        {1ms, "It waits at most 1 more second; Stop waiting ends the run without it."},
        {0ms, "It waits at most 0 more seconds; Stop waiting ends the run without it."},
    };
    const ui::ScriptedUi ui;
    Controls dialog;
    dialog.controls.ShowProcessAction(QStringLiteral("Waiting"));
    for (const auto& c : cases) {
        dialog.controls.ShowWaiting(c.left);
        EXPECT_EQ(dialog.processAction.text(), QStringLiteral("Waiting\n") + QLatin1String(c.told)) << c.left.count();
        EXPECT_FALSE(dialog.stop.isHidden());
    }
    dialog.controls.ShowWaiting(std::nullopt);
    EXPECT_EQ(dialog.processAction.text(), QStringLiteral("Waiting"));
    EXPECT_TRUE(dialog.stop.isHidden());
}

}  // namespace
}  // namespace enginetest
