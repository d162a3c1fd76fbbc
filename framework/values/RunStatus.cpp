/*
 * Turns an import status, or a run's counts of lines and failures, into the short result code that
 * the run log stores.
 */
#include "framework/values/RunStatus.h"

namespace framework::basApplication {

QString GetImportStatus(ImportStatus peImportStatus)
{
    switch (peImportStatus) {
    case ImportStatus::Success: return QStringLiteral("ISA");
    case ImportStatus::Partial: return QStringLiteral("ISP");
    case ImportStatus::Failed: return QStringLiteral("IFA");
    case ImportStatus::FailingFields: return QStringLiteral("IFO");
    default: return QStringLiteral("ISU");
    }
}

bool GetSuccessStatus(ImportStatus peImportStatus)
{
    return peImportStatus == ImportStatus::Success;
}

QString GetSuccessEndStatus(std::int32_t total, std::int32_t failures)
{
    // Zero failures is tested first, so an empty run (0 of 0) gives "ISA", not "IFA"; 3 failures
    // of 5 give "ISP", and so would 7 of 5.
    if (failures == 0)
        return QStringLiteral("ISA");
    if (failures == total)
        return QStringLiteral("IFA");
    if (failures > 0)
        return QStringLiteral("ISP");
    return {};
}
}  // namespace framework::basApplication
