#pragma once

#include <utility>

namespace framework {

// A seam through which a lower layer calls what the program connects at start-up: one slot per
// hook class (Hook names it), holding a function. Tests connect their own for a scope.
template <typename Hook, typename Function>
class ProgramHook {
public:
    using Handler = Function;

    // Connects a function and returns the one it replaces; an empty function disconnects.
    static Function install(Function function)
    {
        Function previous = std::move(slot());
        slot() = std::move(function);
        return previous;
    }
    static const Function& connected() { return slot(); }

private:
    static Function& slot()
    {
        static Function function;
        return function;
    }
};

// Connects a function to a hook for its lifetime and restores the one it found.
template <typename Hook>
class ScopedProgramHook {
public:
    explicit ScopedProgramHook(typename Hook::Handler function)
        : m_previous(Hook::install(std::move(function)))
    {
    }
    ~ScopedProgramHook() { Hook::install(std::move(m_previous)); }
    ScopedProgramHook(const ScopedProgramHook&) = delete;
    ScopedProgramHook& operator=(const ScopedProgramHook&) = delete;

private:
    typename Hook::Handler m_previous;
};

}  // namespace framework
