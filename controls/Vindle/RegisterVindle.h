#pragma once

namespace vindle {

// Registers the code file picker in the class registry under its program identifier and class id.
void RegisterVindle();

}  // namespace vindle
