#include "framework/values/FieldFormats.h"

#include "framework/values/DateConversion.h"
#include "framework/values/EditorValues.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/ProperName.h"
#include "framework/values/clsDateHandler.h"
#include "platform/system/AsciiCase.h"
#include "platform/system/CharacterText.h"
#include "platform/system/MonthFirstDate.h"
#include "platform/system/NumberGrammar.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace framework::basApplication {

namespace {

const QString kModule = QStringLiteral("basApplication");

const clsDateHandler& dateHandler()
{
    static const clsDateHandler handler;
    return handler;
}

// Whether the text is empty once trimmed of its blanks (the space alone, as every value's trim).
bool isBlank(QStringView text)
{
    return sys::characters::WithoutBlanks(text).isEmpty();
}

bool isPlainDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Whether the text holds the character; looked through in place, as a field is short.
bool holds(QStringView text, char16_t unit)
{
    const std::u16string_view units = sys::characters::Units(text);
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// The digits of a number text written at least `width` digits wide, rounded to a whole
// number as the platform's "00000000" formatting does; any other text stays as it is.
QString zeroPadded(const QString& value, int width)
{
    // Plain digits, the usual flat-file date, need no rounding: drop the leading zeros and pad.
    const QStringView plain = QStringView(value).trimmed();
    if (!plain.isEmpty() && plain.size() <= 15 && isPlainDigits(plain)) {
        qsizetype first = 0;
        while (first + 1 < plain.size() && plain[first] == QLatin1Char('0'))
            ++first;
        const QStringView significant = plain.mid(first);
        QString padded(std::max<qsizetype>(0, width - significant.size()), QLatin1Char('0'));
        return padded.append(significant);
    }
    if (!sys::NumericText::isNumeric(value))
        return value;
    const double number = std::round(sys::NumericText::value(value));
    const QString digits = QString::number(std::fabs(number), 'f', 0).rightJustified(width, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

// The date that plain digits (at most 15 of them) stand for once padded to width with zeros:
// month, day and the last two or four digits as the year, as the date reader reads that text.
// Read in place, as every date field of an import comes this way; nothing for any other text.
std::optional<QDate> plainDigitDate(QStringView digits, int width, bool shortYear)
{
    if (digits.isEmpty() || digits.size() > 15 || !isPlainDigits(digits))
        return std::nullopt;
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    const QStringView significant = digits.mid(first);
    const qsizetype pad = std::max<qsizetype>(0, width - significant.size());
    const qsizetype size = pad + significant.size();
    const auto number = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype k = from; k < from + count; ++k)
            value = value * 10 + (k < pad ? 0 : significant[k - pad].unicode() - u'0');
        return value;
    };
    const int written = number(size - (shortYear ? 2 : 4), shortYear ? 2 : 4);
    // Four digits below 100 are no year to the reader.
    if (!shortYear && written < 100)
        return QDate();
    return QDate(shortYear ? sys::MonthFirstDate::windowYear(written) : written, number(0, 2), number(2, 2));
}

}  // namespace

RebuiltDate RebuildDigitDate(const QString& value, const QString& format)
{
    const bool shortYear = format == QLatin1String("MMDDYY");
    // "mmddyy" written as a number loses its leading zero; pad it back to six digits, not eight.
    const QStringView trimmed = QStringView(value).trimmed();
    const auto digitCount = trimmed.size() - trimmed.count(QLatin1Char('-'));
    const int width = shortYear && digitCount <= 6 ? 6 : 8;
    if (const std::optional<QDate> date = plainDigitDate(trimmed, width, shortYear); date && date->isValid()) {
        // The short form reads back as the same date exactly when its year lies in the window.
        const int year = date->year();
        return {DateConversion::format(*date, sys::MonthFirstDate::windowYear(year % 100) != year), true};
    }
    const QString digits = zeroPadded(value, width);
    const QStringView month = QStringView(digits).left(2);
    const QStringView day = QStringView(digits).mid(2, 2);
    const QStringView year = shortYear ? QStringView(digits).right(2) : QStringView(digits).right(4);
    const auto text = [&] {
        QString joined;
        joined.reserve(month.size() + day.size() + year.size() + 2);
        return joined.append(month).append(QLatin1Char('/')).append(day).append(QLatin1Char('/')).append(year);
    };
    if (digits.size() >= 6 && isPlainDigits(digits)) {
        // Two digits of month, two of day and the year's digits: read as the date reader reads
        // "mm/dd/yyyy", without writing that text first.
        const std::optional<int> number = sys::MonthFirstDate::yearOf(year);
        const QDate date = number ? QDate(*number, month.toInt(), day.toInt()) : QDate();
        if (!date.isValid())
            return {text(), false};
        // The short form reads back as the same date exactly when its year lies in the window.
        return {DateConversion::format(date, sys::MonthFirstDate::windowYear(*number % 100) != *number), true};
    }
    const QDateTime date = DateConversion::parse(text());
    if (!date.isValid())
        return {text(), false};
    const int parsedYear = date.date().year();
    return {DateConversion::format(date.date(), sys::MonthFirstDate::windowYear(parsedYear % 100) != parsedYear),
            false};
}

QString GetFormatedFieldValue(QString& value, const QString& format, const QString& dataType, std::int16_t /*length*/)
{
    return FieldFormatter(format, dataType).Format(value);
}

FieldFormatter::FieldFormatter(const QString& format, const QString& dataType)
    : m_format(format), m_type(FieldKindOf(dataType))
{
    if (m_type == Type::Char) {
        // An empty or unknown word gives "" for every value.
        const QStringView word = QStringView(format).trimmed();
        if (word == QLatin1String("NCASE"))
            m_case = Case::Keep;
        else if (word == QLatin1String("LCASE"))
            m_case = Case::Lower;
        else if (word == QLatin1String("UCASE"))
            m_case = Case::Upper;
        else if (word == QLatin1String("PCASE"))
            m_case = Case::Proper;
        else if (word == QLatin1String("EXTPHONE"))
            m_case = Case::Phone;
        else if (word == QLatin1String("EXTSSN"))
            m_case = Case::Ssn;
    }
    m_slashDateFormat = m_type == Type::SmallDateTime && format.contains(QLatin1Char('/'));
    m_keepsStarted = m_case == Case::Keep || m_slashDateFormat || m_type == Type::Other;
    m_keepsUnpadded = m_type == Type::Number;
}

QString FieldFormatter::Format(QString& value) const
{
    return Format(value, false);
}

QString FieldFormatter::FormatAccepted(QString& value) const
{
    return Format(value, true);
}

QStringView FieldFormatter::FormatAcceptedUnquotedOther(QStringView value, QString& made) const
{
    // The words that leave an accepted value as it is, trim it or change the case of its ASCII
    // letters; every other one formats a copy of it as FormatAccepted does.
    switch (m_type) {
    case Type::Char:
        if (m_case == Case::None || isBlank(value))
            return {};
        if (m_case == Case::Keep)
            return value;
        if (m_case == Case::Upper || m_case == Case::Lower) {
            // The buffer is written from its start and may be longer than the value. One still
            // shared, or standing on another's text, is not written into.
            if (!made.isDetached() || made.size() < value.size())
                made = QString(std::max(value.size(), made.size()), Qt::Uninitialized);
            char16_t* const cased = reinterpret_cast<char16_t*>(made.data());
            // Only ASCII letters change case one for one.
            if (!sys::ascii::Cased(sys::characters::Units(value), cased, m_case == Case::Upper))
                return FormatCopy(value, made);
            return QStringView(cased, value.size());
        }
        break;
    case Type::SmallDateTime:
        // The validator has read the value as a date of the format's own "/" form.
        if (m_slashDateFormat)
            return value;
        break;
    case Type::Number:
        if (value.isEmpty())
            break;
        return value.front().isSpace() || value.back().isSpace() ? value.trimmed() : value;
    case Type::Other: return value;
    }
    return FormatCopy(value, made);
}

std::optional<std::string_view> FieldFormatter::FormatAscii(std::string_view value, std::string& made) const
{
    if (m_type == Type::Other)
        return value;
    if (m_type != Type::Char)
        return std::nullopt;
    if (m_case == Case::None || sys::characters::WithoutBlanks(value).empty())
        return std::string_view();
    switch (m_case) {
    case Case::Keep: return value;
    case Case::Lower:
    case Case::Upper:
        // The buffer only grows: the value is its first bytes.
        if (made.size() < value.size())
            made.resize(value.size());
        sys::ascii::Cased(value, made.data(), m_case == Case::Upper);
        return std::string_view(made.data(), value.size());
    case Case::Proper: return ProperNameAscii(value, made);
    case Case::Phone: return PhoneDigitsAscii(value, made);
    case Case::Ssn:
    case Case::None: break;
    }
    return std::nullopt;
}

QStringView FieldFormatter::FormatCopy(QStringView value, QString& made) const
{
    // Standing on the value's own characters: a step that changes the text copies it first.
    QString copy = QString::fromRawData(value.data(), value.size());
    made = FormatAccepted(copy);
    return made;
}

QString FieldFormatter::Format(QString& value, bool accepted) const
{
    return runTrapped(QStringLiteral("GetFormatedFieldValue"), kModule, QString(), [&]() -> QString {
        // Looked for first: a value seldom holds one, and removing costs more than looking.
        const bool quoted = holds(value, u'\'');
        if (quoted)
            value.remove(QLatin1Char('\''));
        // The validator of the same words has checked this very text as a date or a number (it
        // lets the empty text pass unchecked).
        const bool checked = accepted && !quoted && !value.isEmpty();
        switch (m_type) {
        case Type::Char:
            if (m_case == Case::None || isBlank(value))
                return {};
            switch (m_case) {
            case Case::Keep: return value;
            case Case::Lower: return sys::characters::Cased(value, false);
            case Case::Upper: return sys::characters::Cased(value, true);
            case Case::Proper: return ProperName(value);
            case Case::Phone: return MorVoskPhoneNumber(value);
            case Case::Ssn: return MorVoskSSN(value);
            case Case::None: break;
            }
            return {};
        case Type::SmallDateTime:
            if (!m_slashDateFormat) {
                RebuiltDate rebuilt = RebuildDigitDate(value, m_format);
                value = std::move(rebuilt.text);
                if (rebuilt.isDate)
                    return value;
            }
            if (checked)
                return value;
            return dateHandler().ValidDateCheck(value) ? value : QString();
        // A text the number check passed is a number once trimmed.
        case Type::Number: return checked ? value.trimmed() : NumberOrZero(value);
        case Type::Other: break;
        }
        return value;
    });
}

QString MorVoskPhoneNumber(const QString& value)
{
    return runTrapped(QStringLiteral("MorVoskPhoneNumber"), kModule, QString(), [&]() -> QString {
        const QString trimmed = value.trimmed();
        if (trimmed.isEmpty())
            return {};
        QString digits(trimmed.size(), Qt::Uninitialized);
        qsizetype kept = 0;
        for (const QChar c : trimmed) {
            switch (c.unicode()) {
            case u'(':
            case u')':
            case u'-':
            case u' ':
            case u'/':
            case u'\\': break;
            default: digits[kept++] = c;
            }
        }
        digits.truncate(kept);
        return sys::NumericText::isNumeric(digits) ? digits : QString();
    });
}

std::string_view PhoneDigitsAscii(std::string_view value, std::string& made)
{
    // MorVoskPhoneNumber's steps on bytes: QString::trimmed's white space of ASCII, the same
    // signs dropped, the same number grammar.
    value = sys::characters::WithoutSpaces(value);
    // The buffer only grows: the digits are its first bytes.
    if (made.size() < value.size())
        made.resize(value.size());
    std::size_t kept = 0;
    for (const char c : value) {
        switch (c) {
        case '(':
        case ')':
        case '-':
        case ' ':
        case '/':
        case '\\': break;
        default: made[kept++] = c;
        }
    }
    const std::string_view digits(made.data(), kept);
    return sys::NumberGrammar::IsNumber(digits) ? digits : std::string_view();
}

QString MorVoskSSN(const QString& value)
{
    return runTrapped(QStringLiteral("MorVoskSSN"), kModule, QString(), [&]() -> QString {
        const QString trimmed = value.trimmed();
        const auto isFormatted = [&] {
            // "###-##-####"
            return trimmed.size() == 11 && trimmed[3] == QLatin1Char('-') && trimmed[6] == QLatin1Char('-')
                   && isPlainDigits(QStringView(trimmed).left(3)) && isPlainDigits(QStringView(trimmed).mid(4, 2))
                   && isPlainDigits(QStringView(trimmed).mid(7));
        };
        if (trimmed.isEmpty() || isFormatted())
            return trimmed;
        if (!sys::NumericText::isNumeric(trimmed) || trimmed.size() < 9)
            return {};
        // "###-##-####": the last four digits, the two before them, and all the rest first.
        // A number written in plain digits keeps its leading zeros, as an SSN may begin with 0.
        QString digits = trimmed;
        bool negative = false;
        if (!isPlainDigits(trimmed)) {
            const double number = std::round(sys::NumericText::value(trimmed));
            negative = number < 0;
            digits = QString::number(std::fabs(number), 'f', 0);
        }
        const qsizetype n = digits.size();
        const qsizetype middle = std::max<qsizetype>(0, n - 6);
        const QStringView all(digits);
        QString text;
        text.reserve(n + 3);
        if (negative)
            text.append(QLatin1Char('-'));
        return text.append(all.left(middle))
            .append(QLatin1Char('-'))
            .append(all.mid(middle, std::max<qsizetype>(0, n - 4 - middle)))
            .append(QLatin1Char('-'))
            .append(all.right(4));
    });
}
}  // namespace framework::basApplication
