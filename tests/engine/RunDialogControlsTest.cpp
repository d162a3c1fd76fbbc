// The repaints the run dialogs' controls allow while a run holds the window.
#include "engine/RunDialogControls.h"
#include "platform/ui/ScriptedUi.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using namespace std::chrono_literals;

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
        QTreeWidget list;
        QPushButton start;
        QLabel action;
        QProgressBar bar;
        QLabel processAction;
        engine::RunDialogControls controls(list, start, action, bar, processAction);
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

}  // namespace
}  // namespace enginetest
