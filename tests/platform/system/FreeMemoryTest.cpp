/*
 * Measures resident memory after testsupport::FreedSmallBlocks(100), then calls
 * sys::ReturnFreeMemory and expects it to fall by more than 50 × 1024 KiB; the test is skipped
 * under AddressSanitizer.
 */
#include "platform/system/FreeMemory.h"
#include "tests/support/LiveHeap.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

namespace {

TEST(FreeMemoryTest, TheFreedBlocksOfALargeTaskGoBackToTheSystem)
{
    if (testsupport::kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own free lists";
    const auto top = testsupport::FreedSmallBlocks(100);
    const long freed = testsupport::ResidentKiB();
    sys::ReturnFreeMemory();
    const long returned = testsupport::ResidentKiB();
    EXPECT_LT(returned, freed - 50 * 1024) << freed << " KiB before, " << returned << " KiB after";
}

}  // namespace
