#include "HugePageMalloc.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace sys {

namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb=1";
constexpr const char* kMarker = "TARNWELL_MALLOC_TUNED";
}  // namespace

void RestartWithHugePageMalloc(char** argv)
{
    // The marker stops a second restart whatever the tunables say, so a glibc that ignores the
    // setting never loops.
    if (std::getenv(kMarker) != nullptr)
        return;
    ::setenv(kMarker, "1", 1);
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = current && *current ? std::string(current) + ":" + kTunable : std::string(kTunable);
    ::setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // The restart failed: run on as we are.
}

}  // namespace sys
