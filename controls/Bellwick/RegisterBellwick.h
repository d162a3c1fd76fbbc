#pragma once

namespace bellwick {

// Registers the calendar picker in the class registry under its program identifier and class id.
void RegisterBellwick();

}  // namespace bellwick
