#pragma once

namespace sys {

// Hands the heap's freed pages back to the system. The C library keeps what a large task freed
// for later use, so without this a program that once held a large import stays that large.
// Costs a walk over the free blocks: for after a large task, not for a loop.
void ReturnFreeMemory();

}  // namespace sys
