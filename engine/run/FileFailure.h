#pragma once

#include "platform/component/ComError.h"

#include <QString>
#include <exception>

namespace engine {

// A failure of the flat-file reader or writer as their callers log it: the lead and the file
// name, then the error's number and description on lines of their own. A failure that is no
// ComError counts as the platform's internal error, raised by source.
QString FileFailureText(const QString& lead, const QString& fileName, const std::exception& failure,
                        const QString& source);
// The failure as a ComError, as FileFailureText reads it.
com::ComError FileFailureError(const std::exception& failure, const QString& source);

}  // namespace engine
