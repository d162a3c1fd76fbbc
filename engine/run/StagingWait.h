#pragma once

#include <chrono>
#include <memory>

namespace engine {

// The time a run may wait, in all, for whatever holds the staging database: another writer's
// lock, or another program's read that keeps a commit from landing. Every wait of the run (for
// the database to be read, for the lock of a file's writes, for a commit, for a write of the run
// log) takes what it waits from what is left as it goes (see StagingWait::Taken), so a run never
// waits longer than its wait however many writes it makes, what is left reads true while a wait
// is under way, and a wait that is stopped ends at its next try. Copies share what is left.
class StagingWait {
public:
    using Clock = std::chrono::steady_clock;

    // A wait of this length, of its own: a length given where a wait is asked is one.
    StagingWait(std::chrono::milliseconds total);

    // What is left to wait; never below zero.
    std::chrono::milliseconds Left() const;
    // Takes the time waited from what is left.
    void Spend(Clock::duration waited) const;
    // Ends the run's waiting: nothing is left, and the wait under way ends at its next try.
    void Stop() const;
    // Whether the wait was stopped.
    bool Stopped() const { return m_state->stopped; }
    // Whether a wait of the run is under way.
    bool IsWaiting() const { return m_state->waiting > 0; }

    // One wait under way, from its construction to its end: it takes the time since its last
    // look from the run's wait at each look, and at its end.
    class Taken {
    public:
        explicit Taken(const StagingWait& wait);
        ~Taken();
        Taken(const Taken&) = delete;
        Taken& operator=(const Taken&) = delete;

        // What is left of the run's wait once the time since the last look is taken from it.
        std::chrono::milliseconds Left();

    private:
        const StagingWait& m_wait;
        Clock::time_point m_mark;
    };

private:
    struct State {
        Clock::duration left;
        int waiting = 0;
        bool stopped = false;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace engine
