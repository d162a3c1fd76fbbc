#pragma once

// Registers the repair component "dwexrepair.crepair" in com::ClassRegistry by ProgID and class
// id, and its interface as not creatable. Safe to call more than once.
void RegisterDwexRepair();
