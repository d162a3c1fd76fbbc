#pragma once

#include "platform/system/CharacterText.h"

#include <QStringView>
#include <string_view>

namespace framework::basApplication {

// Whether a field's value is empty: blank, or the empty date "/  /" once trimmed. The first test
// of an imported field, and of a value a default takes the place of. A blank is the space alone
// (sys::characters::IsPaddingBlank), as every trim of a value takes it: a value of a tab or a
// no-break space is a value, required or not.

// The trimmed value is "" or "/  /": FieldValueIsEmpty once its first character shows nothing.
bool TrimmedValueIsEmpty(QStringView value);
// Whether the value shows at its first character that it is neither blank nor an empty date
// ("/  /"): the first test of an imported field, which most values pass. Of characters, or of the
// bytes of an ASCII text.
template <typename Char>
bool ShowsValueAtStart(std::basic_string_view<Char> value)
{
    return !value.empty() && !sys::characters::IsPaddingBlank(value.front()) && value.front() != Char('/');
}
inline bool ShowsValueAtStart(QStringView value)
{
    return ShowsValueAtStart(sys::characters::Units(value));
}
// The trimmed value is "" or "/  /".
inline bool FieldValueIsEmpty(QStringView value)
{
    return !ShowsValueAtStart(value) && TrimmedValueIsEmpty(value);
}

}  // namespace framework::basApplication
