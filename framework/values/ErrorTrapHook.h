#pragma once

#include "framework/values/ProgramHook.h"
#include "platform/component/ComError.h"

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace framework {

// Where the framework's helpers hand a failure: the program connects its error trap at
// start-up. The handler answers true when the failing step should be tried again (the trap
// does so for the unspecified failure). attempt counts the tries so far, 0 for a step that is
// never tried again; on the last try the handler reports the failure like any other. With no
// handler connected a failure is only noted on the debug output and never retried.
class ErrorTrapHook
    : public ProgramHook<ErrorTrapHook, std::function<bool(const com::ComError& error, const QString& procedure,
                                                           const QString& className, int attempt)>> {
public:
    static bool trap(const com::ComError& error, const QString& procedure, const QString& className, int attempt);

    // How many times a step that keeps failing with the unspecified failure is tried in all;
    // the program's whole error handling keeps to this one bound.
    static constexpr int MaxRetries = 5;
};

// Connects a handler for its lifetime and restores the one it found.
using ScopedErrorTrapHook = ScopedProgramHook<ErrorTrapHook>;

// A failure that is no ComError, as the trap sees it.
com::ComError asComError(const std::exception& failure, const QString& source);

// The loop every trapped step runs in. A raised failure goes to handle(error, procedure,
// className, attempt), which answers whether to run the step again; attempt counts the tries,
// 0 when the step is never tried again (retry off, or a failure that is no ComError). The step
// runs at most MaxRetries times; when it does not succeed the fallback is the result.
template <typename Result, typename Handle, typename Step>
Result runTrappedWith(Handle&& handle, const QString& procedure, const QString& className, Result fallback,
                      bool retry, Step&& step)
{
    for (int attempt = 1;; ++attempt) {
        bool again = false;
        try {
            return step();
        } catch (const com::ComError& error) {
            again = handle(error, procedure, className, retry ? attempt : 0) && retry;
        } catch (const std::exception& failure) {
            handle(asComError(failure, className), procedure, className, 0);
        }
        if (!again || attempt >= ErrorTrapHook::MaxRetries)
            return fallback;
    }
}

// Runs a step of a procedure under the connected trap: the step runs again while the trap
// asks for it (bounded), otherwise the fallback is the result.
template <typename Result, typename Step>
Result runTrapped(const QString& procedure, const QString& className, Result fallback, Step&& step)
{
    return runTrappedWith(&ErrorTrapHook::trap, procedure, className, std::move(fallback), true,
                          std::forward<Step>(step));
}

// Runs a step that gives no result under the connected trap, as above; true when it ran through.
template <typename Step>
    requires std::is_void_v<std::invoke_result_t<Step&>>
bool runTrapped(const QString& procedure, const QString& className, Step&& step)
{
    return runTrappedWith(&ErrorTrapHook::trap, procedure, className, false, true, [&] {
        step();
        return true;
    });
}

// Runs a step that is never tried again: a raised failure goes to the trap and the step ends,
// whatever the trap answers. True when the step ran through.
template <typename Step>
bool runReported(const QString& procedure, const QString& className, Step&& step)
{
    return runTrappedWith(&ErrorTrapHook::trap, procedure, className, false, false, [&] {
        step();
        return true;
    });
}

}  // namespace framework
