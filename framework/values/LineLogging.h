#pragma once

#include "framework/values/IFileLineLog.h"
#include "framework/values/ImportStatus.h"

#include <QString>
#include <cstdint>

namespace framework::basApplication {

// The lines of a file's run record: a refused line with its messages, and its result. A failure
// goes to the error trap and is reported.

// Records the line (unless lineRecorded says it is the one recorded last) and the message to it.
void AddInvalidLine(IFileLineLog& file, const QString& message, const QString& lineText, std::int32_t lineNumber,
                    bool lineRecorded, ImportStatus status = ImportStatus::Success);
// Records the status of the line recorded last and its count of failures.
void AddLineError(IFileLineLog& file, ImportStatus status, std::int16_t failures);
// Records nothing: a field's failure is logged through AddInvalidLine.
void AddInvalidField(IFileLineLog& file, const QString& first, const QString& second, const QString& third,
                     std::int32_t number, const QString& fourth, ImportStatus status);

}  // namespace framework::basApplication
