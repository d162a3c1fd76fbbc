#pragma once

// The global objects of the import and export engine: the code helper and the code translator
// of the run under way. A run dialog renews both before every run, so each run works on the
// codes and translation items as they stood when it began.

#include <QString>
#include <memory>

namespace engine {
class CCodeHelper;
class CCodeTranslator;
}  // namespace engine

extern std::shared_ptr<engine::CCodeHelper> gobjCodeHelper;
extern std::shared_ptr<engine::CCodeTranslator> gobjCodeTranslator;

// The settings of the file being imported, which the import driver sets before each file: what
// to do with a line whose id is new ("A" adds it, "S" skips it) and with one whose id the
// staging table holds ("U" updates the row, "S" skips it), and the record-selection filter that
// narrows the file's lines ("" keeps them all).
extern QString gstrAddAction;
extern QString gstrUpdAction;
extern QString gstrRecordSelectFilter;

namespace engine {

// Releases the code helper and translator of the last run and loads new ones from the link and
// staging databases. A failed load leaves them in place and without data (see each class).
void RenewCodeObjects();

}  // namespace engine
