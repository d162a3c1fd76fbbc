#pragma once

#include "framework/values/IFileLineLog.h"

#include <QString>
#include <cstdint>

namespace engine {

// The per-file run record as the flat-file reader and writer use it: the line logging of the
// field helpers, and besides it the validation type, the start of line logging, the line total
// and the import name of a staging field. The run log's file record fills it.
class IFileReadLog : public framework::IFileLineLog {
public:
    // The validation type ("RF" file read) that lines logged from now on carry.
    virtual void SetValidationType(const QString& strValidationType) = 0;
    // Starts the logging of lines that have the given number of fields.
    virtual bool StartFileLine(std::int16_t intRequiredFieldNumber) = 0;
    // The number of lines read from the first line to read on.
    virtual void SetTotalLineNumber(std::int32_t lngTotalLineNumber) = 0;
    // Appends a message to the notes of the file.
    virtual void AddMessage(const QString& strMessage) = 0;
    // The import name of the staging field whose column is strFieldName; the name itself when
    // there is none.
    virtual QString GetImpFieldName(const QString& strFieldName) = 0;
};

}  // namespace engine
