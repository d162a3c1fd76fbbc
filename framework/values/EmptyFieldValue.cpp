#include "framework/values/EmptyFieldValue.h"

#include "framework/values/clsDateHandler.h"

namespace framework::basApplication {

bool TrimmedValueIsEmpty(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed == clsDateHandler::EmptyTrimmedDate;
}
}  // namespace framework::basApplication
