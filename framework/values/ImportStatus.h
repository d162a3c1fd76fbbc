#pragma once

#include <cstdint>

namespace framework {

// The status of an import or export run, of a file in it and of a logged line. The run log
// stores it as a result code; a number outside this set still reaches it and reads as unknown.
enum class ImportStatus : std::int32_t {
    Success = 0,
    Partial = 1,
    Failed = 2,
    FailingFields = 3,  // a line with failing fields or an id already imported
    Finished = 4,       // an export that ran to its end
    ExportFailed = 6,
};

}  // namespace framework
