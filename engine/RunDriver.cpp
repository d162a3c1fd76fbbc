/*
 * Runs a file list's loop under the error trap and, when an error broke a file off half way, hands
 * that file to brokenOff under the trap as well.
 */
#include "engine/RunDriver.h"

#include "engine/RunSelection.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/RecordReading.h"
#include "platform/adodb/Recordset.h"

namespace engine {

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
            if (!runFile(fileUnderWay)) {
                // One failed file makes the whole run false, even after earlier files succeeded.
                ranSome = false;
                return;
            }
        }
    });
    // ran is false with fileUnderWay set only when an error left runFile while its file was still
    // open.
    if (!ran && fileUnderWay)
        framework::runReported(procedure, className, brokenOff);
    return ran && ranSome;
}

}  // namespace engine
