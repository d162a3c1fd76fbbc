/*
 * Hands freed heap memory back to the system through glibc's malloc_trim, and does nothing when
 * built against another C library.
 */
#include "platform/system/FreeMemory.h"

#include <malloc.h>

namespace sys {

void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    // A pad of 0 leaves no free space untrimmed at the top of the heap.
    malloc_trim(0);
#endif
}

}  // namespace sys
