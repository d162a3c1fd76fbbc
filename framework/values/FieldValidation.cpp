#include "framework/values/FieldValidation.h"

#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/FieldFormats.h"
#include "framework/values/ImportedValueConversion.h"
#include "framework/values/clsDateHandler.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <utility>

namespace framework::basApplication {

namespace {

const QString kModule = QStringLiteral("basApplication");

// The date check of a date text, which shows nothing (the date handler keeps no state).
bool passesDateCheck(const QString& text)
{
    return clsDateHandler().ValidDateCheck(text);
}

// Whether the text holds the character; looked through in place, as a field is short.
template <typename Char>
bool holds(std::basic_string_view<Char> text, char16_t unit)
{
    return std::find(text.begin(), text.end(), Char(unit)) != text.end();
}

// The characters of a text given as its characters, or as the bytes of an ASCII text, for the
// steps that read characters alone.
QStringView characters(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}
QString characters(std::string_view ascii)
{
    return QString::fromLatin1(ascii.data(), qsizetype(ascii.size()));
}
// The same as a text of its own, for the steps that take a QString: characters stand as they are.
QString textOf(std::u16string_view text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}
QString textOf(std::string_view ascii)
{
    return characters(ascii);
}

// The date check of a slash-format date of digits that readDigits read as read, answered as
// the date check answers it, without its error trap or a text made for it; one read with a "/"
// holds one.
template <typename Char>
bool isValidDigitDate(std::basic_string_view<Char> value, const DateConversion::DigitDate& read)
{
    return (read.separator == u'/' || holds(value, u'/')) && clsDateHandler::ValidDigitDateCheck(read);
}

// The kind a value is checked as: a whole number ("INT") is checked as a number too, so that a
// text that is no number is refused, not stored as 0. Formatting leaves it as it is.
FieldKind checkedKindOf(const QString& dataType)
{
    return dataType == QLatin1String("INT") ? FieldKind::Number : FieldKindOf(dataType);
}
}  // namespace

bool IsFieldValueValid(QString& value, const QString& format, const QString& dataType, std::int16_t length)
{
    const FieldValidator validator(format, dataType, length);
    if (value.isEmpty() || FieldKindOf(dataType) != FieldKind::SmallDateTime || format.contains(QLatin1Char('/')))
        return validator.IsValid(value);
    return runTrapped(QStringLiteral("IsFieldValueValid"), kModule, false, [&] {
        RebuiltDate rebuilt = RebuildDigitDate(value, format);
        value = std::move(rebuilt.text);
        return rebuilt.isDate || passesDateCheck(value);
    });
}

FieldValidator::FieldValidator(const QString& format, const QString& dataType, std::int16_t length)
    : m_format(format), m_type(checkedKindOf(dataType)), m_length(length),
      m_slashDateFormat(m_type == Type::SmallDateTime && format.contains(QLatin1Char('/')))
{
}

bool FieldValidator::IsValidOfType(QStringView value) const
{
    return IsValidOfTypeOf(sys::characters::Units(value));
}

bool FieldValidator::IsValidOfType(std::string_view ascii) const
{
    return IsValidOfTypeOf(ascii);
}

template <typename Char>
bool FieldValidator::IsValidOfTypeOf(std::basic_string_view<Char> value) const
{
    switch (m_type) {
    case Type::Char: return sys::characters::Fit(value, m_length);
    case Type::SmallDateTime: return IsValidDate(value);
    // Reading a number's text raises nothing, so it needs no error trap.
    case Type::Number: {
        std::optional<sys::NumericText::PlainDecimal> number;
        return sys::NumericText::readPlainDecimal(value, number) || sys::NumericText::isNumeric(characters(value));
    }
    case Type::Other: break;
    }
    return true;
}

bool FieldValidator::IsValidReadingDay(QStringView value, std::optional<std::int64_t>& usualDay) const
{
    return IsValidReadingDayOf(sys::characters::Units(value), usualDay);
}

bool FieldValidator::IsValidReadingDayOfAscii(std::string_view ascii, std::optional<std::int64_t>& usualDay) const
{
    return IsValidReadingDayOf(ascii, usualDay);
}

template <typename Char>
bool FieldValidator::IsValidReadingDayOf(std::basic_string_view<Char> value,
                                         std::optional<std::int64_t>& usualDay) const
{
    usualDay.reset();
    if (value.empty() || m_type != Type::SmallDateTime || !m_slashDateFormat)
        return IsValidText(value);
    // The usual form is read here at once; any other is read part by part.
    std::optional<DateConversion::DigitDate> read = DateConversion::readUsualDigits(value);
    if (!read)
        read = DateConversion::readDigits(value);
    if (!read)
        return IsValidDate(value);
    if (read->separator == u'/') {
        // The date check and the day asked of a date with a "/" are one check of its day.
        usualDay = UsualDayOf(*read);
        return usualDay.has_value();
    }
    // A date of another separator names no usual day.
    return isValidDigitDate(value, *read);
}

template <typename Char>
bool FieldValidator::IsValidDate(std::basic_string_view<Char> value) const
{
    if (m_slashDateFormat) {
        // A date of digits alone, the usual field.
        if (const std::optional<DateConversion::DigitDate> read = DateConversion::readDigits(value))
            return isValidDigitDate(value, *read);
        if (!holds(value, u'/'))
            return false;
    }
    return runTrapped(QStringLiteral("IsFieldValueValid"), kModule, false, [&] {
        const QString text = textOf(value);
        if (m_slashDateFormat)
            return passesDateCheck(text);
        const RebuiltDate rebuilt = RebuildDigitDate(text, m_format);
        return rebuilt.isDate || passesDateCheck(rebuilt.text);
    });
}
}  // namespace framework::basApplication
