#pragma once

namespace fuzz {

// Creates the Qt application a target needs, once, from libFuzzer's arguments; it lives until
// the target ends.
void StartApplication(int* argc, char*** argv);

}  // namespace fuzz
