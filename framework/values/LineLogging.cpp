#include "framework/values/LineLogging.h"

#include "framework/values/ErrorTrapHook.h"

namespace framework::basApplication {

namespace {
const QString kModule = QStringLiteral("basApplication");
}  // namespace

void AddInvalidLine(IFileLineLog& file, const QString& message, const QString& lineText, std::int32_t lineNumber,
                    bool lineRecorded, ImportStatus /*status*/)
{
    runReported(QStringLiteral("AddInvalidLine"), kModule, [&] {
        if (!lineRecorded)
            file.AddFileLine(lineText, lineNumber);
        file.AddFileLineMessage(message);
    });
}

void AddLineError(IFileLineLog& file, ImportStatus status, std::int16_t failures)
{
    runReported(QStringLiteral("AddLineError"), kModule, [&] { file.AddFileLineResult(status, failures); });
}

void AddInvalidField(IFileLineLog& /*file*/, const QString& /*first*/, const QString& /*second*/,
                     const QString& /*third*/, std::int32_t /*number*/, const QString& /*fourth*/,
                     ImportStatus /*status*/)
{
    // Field failures are logged through AddInvalidLine; this entry point records nothing.
}
}  // namespace framework::basApplication
