#pragma once

#include <chrono>
#include <memory>

namespace engine {

// The time a run may wait, in all, for whatever holds the staging database: another writer's
// lock, or another program's read that keeps a commit from landing. Every wait of the run (for
// the database to be read, for the lock of a file's writes, for a commit, for a write of the run
// log) takes what it waited from what is left, so a run never waits longer than its wait however
// many writes it makes. Copies share what is left.
class StagingWait {
public:
    // A wait of this length, of its own: a length given where a wait is asked is one.
    StagingWait(std::chrono::milliseconds total);

    // What is left to wait; never below zero.
    std::chrono::milliseconds Left() const { return *m_left; }
    // Takes the time waited from what is left.
    void Spend(std::chrono::milliseconds waited) const;

private:
    std::shared_ptr<std::chrono::milliseconds> m_left;
};

}  // namespace engine
