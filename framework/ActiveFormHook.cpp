/*
 * Asks the connected function for the active form; null when nothing is connected.
 */
#include "framework/ActiveFormHook.h"

namespace framework {

QWidget* ActiveFormHook::activeForm()
{
    return connected() ? connected()() : nullptr;
}

}  // namespace framework
