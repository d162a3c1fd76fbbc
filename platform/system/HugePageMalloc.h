#pragma once

namespace sys {

// Large client-side record sets touch hundreds of megabytes of fresh heap; on virtual machines
// the first touch of each 4 KiB page is costly. glibc can back its heap with transparent huge
// pages, but reads that setting only at process start, so the program and its benches restart
// themselves once with it set. Returns only when the restart is not needed or not possible.
void RestartWithHugePageMalloc(char** argv);

}  // namespace sys
