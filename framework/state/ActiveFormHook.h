#pragma once

#include "framework/values/ProgramHook.h"

#include <functional>

class QWidget;

namespace framework {

// Where the framework learns which editor form the main window shows: the program connects it
// at start-up. With nothing connected (a test, a dialog of its own) there is no active form.
class ActiveFormHook : public ProgramHook<ActiveFormHook, std::function<QWidget*()>> {
public:
    static QWidget* activeForm();
};

using ScopedActiveFormHook = ScopedProgramHook<ActiveFormHook>;

}  // namespace framework
