#pragma once

#include "framework/values/ImportStatus.h"

#include <QString>
#include <cstdint>

namespace framework::basApplication {

// The result codes the run log keeps of a run, a file or a line, by its status.

// The code of a status: "ISA" success, "ISP" partial, "IFA" failed, "IFO" failing fields, "ISU"
// any other.
QString GetImportStatus(ImportStatus peImportStatus);
// Whether the status is success.
bool GetSuccessStatus(ImportStatus peImportStatus);
// The code of a run's end by its counts: "ISA" with no failure, "IFA" when every one failed,
// "ISP" when some did; "" for a negative count of failures.
QString GetSuccessEndStatus(std::int32_t total, std::int32_t failures);

}  // namespace framework::basApplication
