/*
 * Calls the connected hook for the active form; null when unconnected.
 */
#include "framework/state/ActiveFormHook.h"

namespace framework {

QWidget* ActiveFormHook::activeForm()
{
    return connected() ? connected()() : nullptr;
}

}  // namespace framework
