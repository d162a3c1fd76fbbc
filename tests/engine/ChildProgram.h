#pragma once

#include "framework/values/ErrorTrapHook.h"

#include <QString>

namespace enginetest {

// The program's objects in a child process that a test starts: the environment of a program
// folder, the key maker (sharing the folder's key time file, as the program does), the embedded
// database's data-access objects, and a trap that tells every failure on the error output as
// "trapped <class>.<procedure>: <number> <description>" and tries none again. For the child's
// whole run.
class ChildProgram {
public:
    explicit ChildProgram(const QString& programFolder);

private:
    framework::ScopedErrorTrapHook m_trap;
};

}  // namespace enginetest
