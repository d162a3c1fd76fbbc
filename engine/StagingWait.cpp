/*
 * Keeps the wait a run has left in one count that its copies share.
 */
#include "engine/StagingWait.h"

#include <algorithm>

namespace engine {

StagingWait::StagingWait(std::chrono::milliseconds total)
    : m_left(std::make_shared<std::chrono::milliseconds>(std::max(total, std::chrono::milliseconds(0))))
{
}

// A negative wait adds nothing back, and 50 ms left less 80 waited leaves 0.
void StagingWait::Spend(std::chrono::milliseconds waited) const
{
    *m_left = std::max(*m_left - std::max(waited, std::chrono::milliseconds(0)), std::chrono::milliseconds(0));
}

}  // namespace engine
