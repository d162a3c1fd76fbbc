#pragma once

// Makes the spell checker ("DWSpell.DWEXSpellCheck") known to the class registry.
void RegisterDwexSpell();
