/*
 * Runs the full trimmed test that FieldValueIsEmpty falls back on when the value's first character
 * shows nothing.
 */
#include "framework/values/EmptyFieldValue.h"

#include "framework/values/clsDateHandler.h"

namespace framework::basApplication {

bool TrimmedValueIsEmpty(QStringView value)
{
    const QStringView trimmed = sys::characters::WithoutBlanks(value);
    return trimmed.isEmpty() || trimmed == clsDateHandler::EmptyTrimmedDate;
}
}  // namespace framework::basApplication
