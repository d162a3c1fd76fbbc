#pragma once

#include <QString>
#include <functional>

namespace sys {

// Hands out each millisecond at most once among all the processes that open the same file: the
// last millisecond handed out is kept in the file and read, chosen and written under an
// exclusive lock on it. Without the file (it cannot be opened or created) the choice is made
// all the same, shared with no other process.
class SharedMillisecond {
public:
    // Chooses a millisecond given the last one any process took (0 for none yet).
    using Choose = std::function<qint64(qint64 lastTaken)>;

    explicit SharedMillisecond(const QString& path);
    ~SharedMillisecond();
    SharedMillisecond(const SharedMillisecond&) = delete;
    SharedMillisecond& operator=(const SharedMillisecond&) = delete;

    // Whether other processes share the choice: the file is open.
    bool isShared() const { return m_fd >= 0; }
    // Runs choose under the lock and keeps what it answers as the last millisecond taken.
    qint64 take(const Choose& choose);

private:
    int m_fd = -1;
};

}  // namespace sys
