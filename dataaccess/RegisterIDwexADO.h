#pragma once

// Registers the classes of IDwexADO in com::ClassRegistry: the engines ("IDwexADO.clsVfpAdo",
// ...) and text builders ("IDwexADO.clsVfpStr", ...) by ProgID and class id, and the two
// interface classes IcDataAccess and IcStrBuild as not creatable. Safe to call more than once.
void RegisterIDwexADO();
