#pragma once

#include "tests/engine/PlainDatabase.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace enginetest {

// Runs work while holding, a connection that took the staging database's write lock, keeps it;
// it commits once work has returned, or most on at the latest (4 seconds unless told). Gives what
// work gave and whether work returned while the lock was still held.
template <typename Work>
std::pair<bool, bool> WhileLockHeldUntilDone(PlainDatabase& holding, Work&& work,
                                             std::chrono::milliseconds most = std::chrono::seconds(4))
{
    std::mutex guard;
    std::condition_variable done;
    bool returned = false;
    bool released = false;
    std::thread holder([&] {
        std::unique_lock lock(guard);
        done.wait_for(lock, most, [&] { return returned; });
        released = true;
        holding.Rows(QStringLiteral("COMMIT"));
    });
    const bool result = work();
    bool whileHeld = false;
    {
        const std::lock_guard lock(guard);
        whileHeld = !released;
        returned = true;
    }
    done.notify_one();
    holder.join();
    return {result, whileHeld};
}

}  // namespace enginetest
