/*
 * Tracks a run's shared wait budget: copies share one State, and each live Taken counts itself as
 * waiting and spends elapsed time from it at every Left and at its end. Stop zeroes what is left.
 */
#include "engine/run/StagingWait.h"

#include <algorithm>

namespace engine {

StagingWait::StagingWait(std::chrono::milliseconds total)
    : m_state(std::make_shared<State>(State{std::max<Clock::duration>(total, Clock::duration::zero())}))
{
}

std::chrono::milliseconds StagingWait::Left() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_state->left);
}

void StagingWait::Spend(Clock::duration waited) const
{
    m_state->left = std::max(m_state->left - std::max(waited, Clock::duration::zero()), Clock::duration::zero());
}

void StagingWait::Stop() const
{
    m_state->stopped = true;
    m_state->left = Clock::duration::zero();
}

StagingWait::Taken::Taken(const StagingWait& wait) : m_wait(wait), m_mark(Clock::now())
{
    ++m_wait.m_state->waiting;
}

StagingWait::Taken::~Taken()
{
    // Charges the time since the last look, so the final stretch is spent too.
    Left();
    --m_wait.m_state->waiting;
}

std::chrono::milliseconds StagingWait::Taken::Left()
{
    const Clock::time_point now = Clock::now();
    m_wait.Spend(now - m_mark);
    m_mark = now;
    return m_wait.Left();
}

}  // namespace engine
