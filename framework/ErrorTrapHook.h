#pragma once

#include "platform/component/ComError.h"

#include <QString>
#include <exception>
#include <functional>

namespace framework {

// Where the framework's helpers hand a failure: the program connects its error trap at
// start-up. The handler answers true when the failing step should be tried again (the trap
// does so for the unspecified failure). With no handler connected a failure is only noted
// on the debug output and never retried.
class ErrorTrapHook {
public:
    using Handler = std::function<bool(const com::ComError& error, const QString& procedure,
                                       const QString& className)>;

    // Connects a handler and returns the one it replaces; an empty handler disconnects.
    static Handler install(Handler handler);
    static bool trap(const com::ComError& error, const QString& procedure, const QString& className);

    // How many times a step is tried again after the trap asked for it, before giving up.
    static constexpr int MaxRetries = 3;
};

// Connects a handler for its lifetime and restores the one it found.
class ScopedErrorTrapHook {
public:
    explicit ScopedErrorTrapHook(ErrorTrapHook::Handler handler)
        : m_previous(ErrorTrapHook::install(std::move(handler)))
    {
    }
    ~ScopedErrorTrapHook() { ErrorTrapHook::install(std::move(m_previous)); }
    ScopedErrorTrapHook(const ScopedErrorTrapHook&) = delete;
    ScopedErrorTrapHook& operator=(const ScopedErrorTrapHook&) = delete;

private:
    ErrorTrapHook::Handler m_previous;
};

// A failure that is no ComError, as the trap sees it.
com::ComError asComError(const std::exception& failure, const QString& source);

// Runs a step of a procedure. A raised failure goes to the trap with the procedure's and the
// class's name; the step runs again while the trap asks for it (bounded), otherwise the
// fallback is the result.
template <typename Result, typename Step>
Result runTrapped(const QString& procedure, const QString& className, Result fallback, Step&& step)
{
    for (int attempt = 0;; ++attempt) {
        bool retry = false;
        try {
            return step();
        } catch (const com::ComError& error) {
            retry = ErrorTrapHook::trap(error, procedure, className);
        } catch (const std::exception& failure) {
            retry = ErrorTrapHook::trap(asComError(failure, className), procedure, className);
        }
        if (!retry || attempt >= ErrorTrapHook::MaxRetries)
            return fallback;
    }
}

// Runs a step that is never tried again: a raised failure goes to the trap and the step ends,
// whatever the trap answers.
template <typename Step>
void runReported(const QString& procedure, const QString& className, Step&& step)
{
    try {
        step();
    } catch (const com::ComError& error) {
        ErrorTrapHook::trap(error, procedure, className);
    } catch (const std::exception& failure) {
        ErrorTrapHook::trap(asComError(failure, className), procedure, className);
    }
}

}  // namespace framework
