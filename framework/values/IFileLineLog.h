#pragma once

#include "framework/values/ImportStatus.h"

#include <QString>
#include <cstdint>

namespace framework {

// The run record of one imported or exported file, as the line-logging helpers of
// basApplication use it. The engine's file record (CIFile) implements it.
class IFileLineLog {
public:
    virtual ~IFileLineLog() = default;

    // Starts the record of a rejected line with its text and physical line number.
    virtual bool AddFileLine(const QString& strLineText, std::int32_t lngLineNumber) = 0;
    // Appends a message to the notes of the line recorded last.
    virtual void AddFileLineMessage(const QString& strMessage) = 0;
    // Records the status of the line recorded last and adds to the file's failure count.
    virtual void AddFileLineResult(ImportStatus peImportStatus, std::int16_t intFailNumber) = 0;
};

}  // namespace framework
