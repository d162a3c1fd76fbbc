/*
 * Holds the steps that run drivers share: waiting for the staging database within the run's wait,
 * and running a step with error reporting and a handler for an error that broke it off. It also
 * prepares progress and code setup, and walks the file recordset.
 */
#include "engine/drivers/RunDriver.h"

#include "engine/codes/CCodeHelper.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/RunSelection.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/RecordReading.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

#include <utility>

namespace engine {

bool RunDriver::WaitForStagingDatabase(const QString& waiting)
{
    BeginRunWait();
    bool told = false;
    // The callback runs while the wait goes on. std::exchange lets the waiting text go out only on
    // its first call, while ItemsProcessed(0) is emitted on each call.
    return StagingTransaction::WaitUntilReadable(m_runWait, [&] {
        if (!std::exchange(told, true))
            emit CurrentProcessAction(waiting);
        emit ItemsProcessed(0);
    });
}

bool RunDriver::RunReported(const QString& procedure, const QString& className, const std::function<bool()>& run,
                            const std::function<void()>& endBrokenOff)
{
    bool completed = false;
    // A trapped error makes runReported false, so endBrokenOff runs and the result is false
    // whatever run had set.
    if (framework::runReported(procedure, className, [&] { completed = run(); }))
        return completed;
    endBrokenOff();
    return false;
}

std::optional<QString> RunDriver::BeginFiles(std::int64_t files, const QString& settingsAction,
                                             const QString& className)
{
    emit SetProgressBarMax(RunSelection::ProgressBarMax(static_cast<int>(files)));
    emit SetProgressBarCurrent(1);
    emit CurrentAction(settingsAction);
    // A missing helper is an error thrown for the caller's trap; a helper without setup code is a
    // refusal returned as its message.
    if (!gobjCodeHelper)
        throw com::ComError(com::errors::ObjectNotSet, className, QStringLiteral("The code helper was not created."));
    if (!gobjCodeHelper->HasSetupCode())
        return gobjCodeHelper->ErrorMessage();
    return std::nullopt;
}

bool RunDriver::RunEachFile(adodb::Recordset& files, const QString& procedure, const QString& className,
                            const std::function<bool()>& canRun,
                            const std::function<bool(bool& fileUnderWay)>& runFile,
                            const std::function<void()>& brokenOff)
{
    bool ranSome = false;
    bool fileUnderWay = false;
    const bool ran = framework::runReported(procedure, className, [&] {
        for (files.MoveFirst(); !files.IsEOF(); files.MoveNext()) {
            emit SetProgressBarCurrent(1);
            if (!RunSelection::IsSelected(framework::TrimmedFieldText(files, QStringLiteral("dl_fileid"))) || !canRun())
                continue;
            ranSome = true;
            // A failed file stops the loop and clears ranSome, so the result is false.
            if (!runFile(fileUnderWay)) {
                ranSome = false;
                return;
            }
        }
    });
    // brokenOff is called only for an error trapped while a file was under way, and it runs under
    // error reporting itself.
    if (!ran && fileUnderWay)
        framework::runReported(procedure, className, brokenOff);
    // Example: three rows with none selected or complete leave ranSome false, so the result is
    // false.
    return ran && ranSome;
}

}  // namespace engine
