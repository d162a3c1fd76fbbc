/*
 * Registers the spell checker's ProgId and ClassId with a factory that makes a new DWEXSpellCheck
 * on each call.
 */
#include "libraries/DwexSpell/RegisterDwexSpell.h"

#include "libraries/DwexSpell/DWEXSpellCheck.h"

void RegisterDwexSpell()
{
    using dwexspell::DWEXSpellCheck;
    com::ClassRegistry::instance().registerClass(DWEXSpellCheck::ProgId, DWEXSpellCheck::ClassId,
                                                 [] { return std::make_shared<DWEXSpellCheck>(); });
}
