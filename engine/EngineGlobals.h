#pragma once

// The global objects of the import and export engine: the code helper and the code translator
// of the run under way. A run dialog renews both before every run, so each run works on the
// codes and translation items as they stood when it began.

#include <memory>

namespace engine {
class CCodeHelper;
class CCodeTranslator;
}  // namespace engine

extern std::shared_ptr<engine::CCodeHelper> gobjCodeHelper;
extern std::shared_ptr<engine::CCodeTranslator> gobjCodeTranslator;

namespace engine {

// Releases the code helper and translator of the last run and loads new ones from the link and
// staging databases. A failed load leaves them in place and without data (see each class).
void RenewCodeObjects();

}  // namespace engine
