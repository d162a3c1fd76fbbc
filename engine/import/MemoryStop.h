#pragma once

#include "framework/values/ErrorTrapHook.h"

#include <QString>

namespace engine {

// Whether memory ran out in a step of a file's import, wherever the error trap caught it (the run
// log's line record among them): no failure of one line or one record, but the end of the file.
// While the file's steps are under way, memory running out is raised on, past every step that
// would trap it and go on, up to the file's end.
class MemoryStop {
public:
    // The handler the trap calls while the file is imported: it notes memory running out, then
    // hands the failure to outer, the handler connected before it (none: the debug output).
    framework::ErrorTrapHook::Handler Watching(framework::ErrorTrapHook::Handler outer);

    bool RanOut() const { return m_ranOut; }
    void Reset() { m_ranOut = false; }
    // Whether the file's steps are under way.
    void SetStopping(bool stopping) { m_stopping = stopping; }

private:
    bool m_ranOut = false;
    bool m_stopping = false;
};

}  // namespace engine
