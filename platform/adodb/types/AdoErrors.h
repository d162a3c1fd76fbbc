#pragma once

#include "platform/component/ComError.h"

#include <QString>
#include <cstdint>

namespace adodb {

// The layer's and its providers' error numbers are those of the one table.
namespace errors = com::errors;

// Raises a ComError with the layer's own source name.
[[noreturn]] void RaiseError(std::int32_t number, const QString& description,
                             const QString& source = QStringLiteral("ADODB"));

// The layer's common errors, with the platform's texts.
[[noreturn]] void RaiseObjectClosed();
[[noreturn]] void RaiseItemNotFound(const QString& nameOrIndex);

}  // namespace adodb
