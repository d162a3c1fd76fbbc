#pragma once

#include "engine/run/StagingTransaction.h"
#include "framework/values/ErrorTrapHook.h"

#include <QString>
#include <utility>

namespace engine {

// A run's error message with one more reason on a line of its own.
inline QString JoinedMessage(const QString& message, const QString& reason)
{
    return message.isEmpty() ? reason : message + QStringLiteral("\r\n") + reason;
}

// Why a write of the run log failed when another program held the staging database past the
// run's wait: said in words, not in SQLite's.
inline const QString StagingDatabaseHeld = QStringLiteral("the MORVIK Solvan database is held by another program");

// Hands a failed write of the run log to the error trap, unless it failed only because another
// program held the staging database past the run's wait: that is no fault to report, and the run
// says it in words. Answers as the trap does (false for a hold: the wait is spent).
inline bool TrapUnlessHeld(const com::ComError& error, const QString& procedure, const QString& className, int attempt)
{
    if (StagingTransaction::LockTaken(error))
        return false;
    return framework::ErrorTrapHook::trap(error, procedure, className, attempt);
}

// Runs a write of the run log as framework::runTrapped runs a step, and keeps in failure the
// description of what the write raised when it did not succeed in the end ("" when it did), so
// the run can tell its user why its log is incomplete. A hold past the run's wait is kept as
// StagingDatabaseHeld and not trapped.
template <typename Step>
bool RunLogWrite(const QString& procedure, const QString& className, QString& failure, Step&& step)
{
    failure.clear();
    const auto noteAndTrap = [&failure](const com::ComError& error, const QString& inProcedure, const QString& inClass,
                                        int attempt) {
        failure = StagingTransaction::LockTaken(error) ? StagingDatabaseHeld : error.description();
        return TrapUnlessHeld(error, inProcedure, inClass, attempt);
    };
    return framework::runTrappedWith(noteAndTrap, procedure, className, false, true, [&] {
        const bool written = std::forward<Step>(step)();
        if (written)
            failure.clear();
        return written;
    });
}

}  // namespace engine
