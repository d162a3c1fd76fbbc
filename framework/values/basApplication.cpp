#include "framework/values/basApplication.h"

#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/clsDateHandler.h"
#include "platform/adodb/ColumnLimits.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/NumberRange.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/system/AsciiCase.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/LocalTime.h"
#include "platform/system/MonthFirstDate.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace framework {

QStringList gastrNameDelimiters;

namespace basApplication {

namespace {

using Type = adodb::DataTypeEnum;

const QString kModule = QStringLiteral("basApplication");
const QString kCrLf = QStringLiteral("\r\n");

const QStringList& standardDelimiters()
{
    static const QStringList delimiters = {QStringLiteral(" "), QStringLiteral("&"), QStringLiteral("-"),
                                           QStringLiteral("/"), QStringLiteral("'"), QStringLiteral("#"),
                                           QStringLiteral("\\"), QStringLiteral("(")};
    return delimiters;
}

const clsDateHandler& dateHandler()
{
    static const clsDateHandler handler;
    return handler;
}

com::ComError indexOutOfBounds(const QString& procedure)
{
    return com::ComError(com::errors::IndexOutOfBounds, kModule + QLatin1Char('.') + procedure);
}

// Whether the text is empty once trimmed; most texts show they are not by their first character.
bool isBlank(QStringView text)
{
    return text.isEmpty() || (text.front().isSpace() && text.trimmed().isEmpty());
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
template <typename Char>
bool holds(std::basic_string_view<Char> text, char16_t unit)
{
    return std::find(text.begin(), text.end(), Char(unit)) != text.end();
}
bool holds(QStringView text, char16_t unit)
{
    return holds(sys::characters::Units(text), unit);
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

// Each part between two delimiters gets a capital first letter and, with lowerRest, small
// letters after it; the same as splitting, casing each part and joining, for ASCII text.
void casePartsInPlace(QString& text, QChar delimiter, bool lowerRest)
{
    bool atStart = true;
    for (QChar& c : text) {
        if (c == delimiter) {
            atStart = true;
        } else if (atStart) {
            c = sys::ascii::Upper(c);
            atStart = false;
        } else if (lowerRest) {
            c = sys::ascii::Lower(c);
        }
    }
}

QString upperFirst(const QString& part, bool lowerRest)
{
    if (part.isEmpty())
        return part;
    if (sys::ascii::IsAscii(part)) {
        // Plain ASCII changes case letter by letter, in one copy.
        QString cased = part;
        cased[0] = sys::ascii::Upper(cased[0]);
        for (qsizetype i = 1; lowerRest && i < cased.size(); ++i)
            cased[i] = sys::ascii::Lower(cased[i]);
        return cased;
    }
    // The first character may be a surrogate pair: it changes case whole.
    const qsizetype first = sys::characters::PairAt(part, 0) ? 2 : 1;
    QString cased;
    cased.reserve(part.size());
    sys::characters::AppendCased(QStringView(part).first(first), true, cased);
    if (lowerRest)
        sys::characters::AppendCased(QStringView(part).mid(first), false, cased);
    else
        cased += QStringView(part).mid(first);
    return cased;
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

// A flat-file date of digits (format word without "/") rebuilt as a date text: the digits
// are split month, day, year and the date written "mm/dd/yy". A year that two digits would
// read back as another century keeps its four digits, so no date changes on the way.
// isDate tells that the text holds a date of the reader's numeric form, which the date
// check then accepts as well.
struct RebuiltDate {
    QString text;
    bool isDate = false;
};

RebuiltDate rebuildDigitDate(const QString& value, const QString& format)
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
    return {DateConversion::format(date.date(), sys::MonthFirstDate::windowYear(parsedYear % 100) != parsedYear), false};
}

com::ComError overflow()
{
    return com::ComError(com::errors::Overflow, kModule + QStringLiteral(".ConvertImportedFieldValue"));
}

}  // namespace

// --- editor form helpers ---

namespace {
// ReturnFieldValue without its error trap, for the callers that set one. Taken by value, so
// that a value read for it is handed on without a copy.
sys::Variant fieldValue(adodb::DataTypeEnum adoType, sys::Variant value)
{
    if (!value.isMissing() && adoType != Type::DBDate && adoType != Type::DBTimeStamp)
        return value;
    const bool missing = value.isMissing();
    switch (adoType) {
    case Type::Integer:
    case Type::Currency: return missing ? sys::Variant(0) : value;
    case Type::Boolean:
    case Type::TinyInt: return missing ? sys::Variant(false) : value;
    case Type::Char: return missing ? sys::Variant(QString()) : value;
    case Type::DBDate: {
        if (dateHandler().IsDateFieldEmpty(value))
            return clsDateHandler::EmptyFormDate;
        const QDateTime date = DateConversion::fromVariant(value);
        return date.isValid() ? DateConversion::format(date.date(), false) : value.toString();
    }
    case Type::DBTimeStamp:
        if (missing ||
            (value.kind() == sys::Variant::Kind::String && value.toString() == clsDateHandler::EmptyFormDateTime))
            return sys::Variant(sys::LocalTime::now().date());
        return value;
    default: return missing ? sys::Variant(QString()) : value;
    }
}
}  // namespace

sys::Variant ReturnFieldValue(const adodb::Field& field)
{
    return runTrapped(QStringLiteral("ReturnFieldValue"), kModule, sys::Variant(),
                      [&] { return fieldValue(field.Type(), field.Value()); });
}

sys::Variant ReturnFieldValue(adodb::DataTypeEnum adoType, const sys::Variant& value)
{
    return runTrapped(QStringLiteral("ReturnFieldValue"), kModule, sys::Variant(),
                      [&] { return fieldValue(adoType, value); });
}

QString ReturnFieldText(const adodb::Field& field, bool unpadded)
{
    return runTrapped(QStringLiteral("ReturnFieldValue"), kModule, QString(), [&] {
        return fieldValue(field.Type(), unpadded ? field.UnpaddedValue() : field.Value()).toString();
    });
}

QString NumberOrZero(const QString& text)
{
    const QString trimmed = text.trimmed();
    return sys::NumericText::isNumeric(trimmed) ? trimmed : QStringLiteral("0");
}

QString DeleteMessageText(const QStringList& headers, const QStringList& rowTexts, int columnsToShow)
{
    const auto at = [](const QStringList& list, int index) {
        if (index < 0 || index >= list.size())
            throw indexOutOfBounds(QStringLiteral("GetDeleteMessage"));
        return list.at(index);
    };
    QString text = QStringLiteral("Are you sure you want to delete this record?") + kCrLf;
    const QString first = at(rowTexts, 0).trimmed();
    if (!first.isEmpty())
        text += kCrLf + at(headers, 0) + QStringLiteral(": ") + first;
    for (int column = 2; column <= columnsToShow; ++column) {
        const QString header = at(headers, column - 1);
        const QString value = at(rowTexts, column - 1).trimmed();
        if (!value.isEmpty())
            text += kCrLf + header + QStringLiteral(": ") + value;
    }
    return text;
}

QString ProperName(const QString& name)
{
    return runTrapped(QStringLiteral("ProperName"), kModule, QString(), [&] {
        QString current = name.trimmed();
        if (current.isEmpty())
            return current;
        const QStringList& delimiters = gastrNameDelimiters.isEmpty() ? standardDelimiters() : gastrNameDelimiters;
        // The ASCII signs the name holds, found in one pass: casing never adds or drops one.
        std::bitset<128> signs;
        for (const QChar c : current) {
            if (c.unicode() < 0x80)
                signs.set(c.unicode());
        }
        const auto holds = [&](const QString& delimiter) {
            const QChar single = delimiter.front();
            if (delimiter.size() == 1 && single.unicode() < 0x80 && !single.isLetter())
                return signs.test(single.unicode());
            return delimiter.size() == 1 ? current.contains(single) : current.contains(delimiter, Qt::CaseSensitive);
        };
        const bool hadSpace = signs.test(' ');
        // Plain ASCII names change case letter by letter in place; others part by part.
        const bool ascii = sys::ascii::IsAscii(current);
        bool anyDelimiter = false;
        for (const QString& delimiter : delimiters) {
            if (delimiter.isEmpty() || !holds(delimiter))
                continue;
            anyDelimiter = true;
            // After the space pass a later pass only raises first letters, so "AB-CD EF"
            // becomes "Ab-Cd Ef" and not "Ab-cd ef".
            const bool lowerRest = delimiter == QLatin1String(" ") || !hadSpace;
            if (delimiter.size() == 1 && ascii) {
                casePartsInPlace(current, delimiter.front(), lowerRest);
                continue;
            }
            QStringList parts = current.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
            for (QString& part : parts)
                part = upperFirst(part, lowerRest);
            current = parts.join(delimiter);
        }
        if (anyDelimiter)
            return current;
        if (current.startsWith(QLatin1String("MC")) && current.size() > 2)
            return QStringLiteral("Mc") + upperFirst(current.mid(2), true);
        return upperFirst(current, true);
    });
}

bool GetNameDelimeters()
{
    gastrNameDelimiters = standardDelimiters();
    return true;
}

// --- field values of the import and export engine ---

bool TrimmedValueIsEmpty(QStringView value)
{
    const QStringView trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed == clsDateHandler::EmptyTrimmedDate;
}

QString GetFormatedFieldValue(QString& value, const QString& format, const QString& dataType,
                              std::int16_t /*length*/)
{
    return FieldFormatter(format, dataType).Format(value);
}

FieldKind FieldKindOf(const QString& dataType)
{
    if (dataType == QLatin1String("CHAR"))
        return FieldKind::Char;
    if (dataType == QLatin1String("SMALLDATETIME"))
        return FieldKind::SmallDateTime;
    if (dataType == QLatin1String("DECIMAL") || dataType == QLatin1String("MONEY"))
        return FieldKind::Number;
    return FieldKind::Other;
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

void FieldFormatter::CasedAscii(std::string_view value, char* out) const
{
    sys::ascii::Cased(value, out, m_case == Case::Upper);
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
                RebuiltDate rebuilt = rebuildDigitDate(value, m_format);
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

QString MorVoskSSN(const QString& value)
{
    return runTrapped(QStringLiteral("MorVoskSSN"), kModule, QString(), [&]() -> QString {
        const QString trimmed = value.trimmed();
        const auto isFormatted = [&] {
            // "###-##-####"
            return trimmed.size() == 11 && trimmed[3] == QLatin1Char('-') && trimmed[6] == QLatin1Char('-') &&
                   isPlainDigits(QStringView(trimmed).left(3)) && isPlainDigits(QStringView(trimmed).mid(4, 2)) &&
                   isPlainDigits(QStringView(trimmed).mid(7));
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

QString AppendString(const QString& first, const QString& second, const QString& separator)
{
    const QString head = first.trimmed();
    const QString tail = second.trimmed();
    return head.isEmpty() ? tail : head + separator + tail;
}

QStringView FittedLongerText(QStringView value, int size)
{
    if (size < 0)
        throw com::ComError(com::errors::InvalidProcedureCall, kModule + QStringLiteral(".ConvertImportedFieldValue"));
    adodb::ColumnLimits limits;
    limits.characters = size;
    if (limits.HoldsText(value))
        return value;
    const QStringView kept = sys::characters::Left(value, size);
    if (!sys::characters::WithoutEndBlanks(value.sliced(kept.size())).isEmpty())
        throw overflow();
    return kept;
}

namespace {
// The day of a text with a "/" that readDigits read as read, a day of the calendar whose month
// is no more than 12; 12/30/1899 is a day like any other.
template <typename Char>
std::optional<std::int64_t> slashDayOf(std::basic_string_view<Char> /*value*/, const DateConversion::DigitDate& read)
{
    return sys::calendar::DaysSince1970(read.year, read.month, read.day);
}

// UsualImportedDay of a text that readDigits read as read.
template <typename Char>
std::optional<std::int64_t> usualDayOf(std::basic_string_view<Char> value, const DateConversion::DigitDate& read)
{
    // What the date checks of ConvertImportedFieldValue make of such a text, read at once.
    if (read.separator != u'/' || read.leading > 12 || !read.IsDate())
        return std::nullopt;
    return slashDayOf(value, read);
}

// The date check of a slash-format date of digits that readDigits read as read, answered as
// the date check answers it, without its error trap or a text made for it; one read with a "/"
// holds one.
template <typename Char>
bool isValidDigitDate(std::basic_string_view<Char> value, const DateConversion::DigitDate& read)
{
    return (read.separator == u'/' || holds(value, u'/')) && clsDateHandler::ValidDigitDateCheck(read);
}
}  // namespace

std::optional<std::int64_t> UsualImportedDay(QStringView value)
{
    const std::optional<DateConversion::DigitDate> read = DateConversion::readDigits(value);
    return read ? usualDayOf(sys::characters::Units(value), *read) : std::nullopt;
}

ImportedKind ImportedKindOf(adodb::DataTypeEnum adoType)
{
    if (IsImportedNumberType(adoType))
        return ImportedKind::Number;
    switch (adoType) {
    case Type::Binary:
    case Type::LongVarChar:
    case Type::LongVarWChar: return ImportedKind::WholeText;
    case Type::Boolean:
    case Type::TinyInt: return ImportedKind::Logical;
    case Type::DBDate:
    case Type::DBTimeStamp: return ImportedKind::Date;
    default: return ImportedKind::Text;
    }
}

sys::Variant ConvertImportedLogical(QStringView value, const QString& valueType, const QString& elementValue)
{
    return runTrapped(QStringLiteral("ConvertImportedFieldValue"), kModule, sys::Variant(), [&]() -> sys::Variant {
        // Upper case one character for one, as every stored value is cased. The import's own
        // rule of what is true: a logical column written to takes its own words
        // (adodb::ValueRules::Coerce), and the record selection's truth rule the platform's.
        const QString yes = elementValue.trimmed();
        if (valueType == QLatin1String("LOGYES") && !yes.isEmpty())
            return sys::characters::Upper(value.trimmed()) == sys::characters::Upper(yes);
        return sys::characters::Upper(value).contains(QLatin1Char('Y'));
    });
}

sys::Variant ConvertImportedDate(QStringView read)
{
    return runTrapped(QStringLiteral("ConvertImportedFieldValue"), kModule, sys::Variant(), [&]() -> sys::Variant {
        // An empty date is no date, not an invalid one: it is stored as Null at once, never taken
        // for an invalid one (which would stop an unattended run on a message box for every one).
        const QString value = read.toString();
        if (read.trimmed().isEmpty() || dateHandler().HoldsNoDate(value))
            return sys::Variant::null();
        // A date the check passes silently is read once; any other text meets the check.
        if (const QDateTime date = dateHandler().ValidDate(value); date.isValid())
            return sys::Variant(date);
        if (!dateHandler().IsDateValid(value, clsDateHandler::EmptyFormDate, QStringLiteral("Invalid date.")))
            return sys::Variant::null();
        const QDateTime date = DateConversion::parse(value);
        return date.isValid() ? sys::Variant(date) : sys::Variant::null();
    });
}

sys::Variant ConvertImportedFieldValue(adodb::DataTypeEnum adoType, const QString& value,
                                       const QString& /*format: a number's column, not its format word, decides*/,
                                       const QString& valueType, const QString& elementValue, std::int16_t definedSize)
{
    // The value itself when the column takes it whole, shared rather than copied.
    struct ValueSink {
        const QString& value;
        sys::Variant converted;
        void Text(QStringView text) { converted = text.size() == value.size() ? value : text.toString(); }
        void Day(std::int64_t day) { converted = sys::Variant(sys::calendar::MidnightOf(day)); }
        void Value(sys::Variant typed) { converted = std::move(typed); }
    } sink{value, {}};
    ConvertImported(ImportedKindOf(adoType), adoType, value, valueType, elementValue, definedSize, sink);
    return std::move(sink.converted);
}

// Digits with one "." among or after them at most, the usual number: a number's text whatever
// else a number's text may hold.
bool IsPlainDecimal(QStringView text)
{
    std::optional<sys::NumericText::PlainDecimal> number;
    return sys::NumericText::readPlainDecimal(text, number);
}

bool IsImportedNumberType(adodb::DataTypeEnum adoType)
{
    return adoType == Type::Integer || adoType == Type::Double || adoType == Type::Currency || adoType == Type::Numeric;
}

sys::Variant ConvertImportedNumber(adodb::DataTypeEnum adoType, QStringView value)
{
    // A text that is no number counts as 0, as its NumberOrZero text does. The number is read
    // exactly. A numeric column, whose width and decimals are its own, rounds it and holds it to
    // its range when it is written: it takes a number of at most 15 significant digits as a
    // double, whose shortest text is the number again, and a longer one as its text, which the
    // column's rule reads exactly. Any other column's rule is its type's, met here.
    const std::optional<sys::DecimalNumber> number = sys::DecimalNumber::Read(value);
    if (adoType == Type::Numeric) {
        if (!number)
            return sys::Variant(0.0);
        return number->SignificantDigits() <= 15 ? sys::Variant(number->ToDouble()) : sys::Variant(number->Text());
    }
    adodb::ColumnInfo column;
    column.type = adoType;
    const adodb::NumberRange range = adodb::NumberRange::Of(column);
    const adodb::NumberRange::Fit fit = range.Fitted(number.value_or(sys::DecimalNumber()));
    switch (fit.kind) {
    case adodb::NumberRange::Fit::Kind::Integer: return sys::Variant(fit.integer);
    case adodb::NumberRange::Fit::Kind::Real: return sys::Variant(fit.real);
    case adodb::NumberRange::Fit::Kind::Beyond:
    case adodb::NumberRange::Fit::Kind::Inexact: break;
    }
    throw com::ComError(com::errors::Overflow, kModule + QStringLiteral(".ConvertImportedFieldValue"),
                        range.Refusal(QStringLiteral("The"), value.trimmed().toString(), fit.kind));
}

QString GetFieldDataTypeDesc(adodb::DataTypeEnum adoType)
{
    switch (adoType) {
    case Type::Integer:
    case Type::Double:
    case Type::Currency:
    case Type::Numeric: return QStringLiteral("NUMBER");
    case Type::Boolean:
    case Type::TinyInt: return QStringLiteral("BIT");
    case Type::DBDate: return QStringLiteral("SMALLDATETIME");
    default: return QStringLiteral("CHAR");
    }
}

bool IsFieldValueValid(QString& value, const QString& format, const QString& dataType, std::int16_t length)
{
    const FieldValidator validator(format, dataType, length);
    if (value.isEmpty() || FieldKindOf(dataType) != FieldKind::SmallDateTime || format.contains(QLatin1Char('/')))
        return validator.IsValid(value);
    return runTrapped(QStringLiteral("IsFieldValueValid"), kModule, false, [&] {
        RebuiltDate rebuilt = rebuildDigitDate(value, format);
        value = std::move(rebuilt.text);
        return rebuilt.isDate || dateHandler().ValidDateCheck(value);
    });
}

namespace {
// The kind a value is checked as: a whole number ("INT") is checked as a number too, so that a
// text that is no number is refused, not stored as 0. Formatting leaves it as it is.
FieldKind checkedKindOf(const QString& dataType)
{
    return dataType == QLatin1String("INT") ? FieldKind::Number : FieldKindOf(dataType);
}
}  // namespace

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

bool FieldValidator::IsValidReadingDay(std::string_view ascii, std::optional<std::int64_t>& usualDay) const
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
        if (read->leading > 12 || !read->IsDate())
            return false;
        usualDay = slashDayOf(value, *read);
        return true;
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
            return dateHandler().ValidDateCheck(text);
        const RebuiltDate rebuilt = rebuildDigitDate(text, m_format);
        return rebuilt.isDate || dateHandler().ValidDateCheck(rebuilt.text);
    });
}

QString AppendMessage(const QString& message, const QString& text, bool newLine)
{
    const QString head = message.trimmed();
    const QString tail = text.trimmed();
    if (head.isEmpty())
        return tail;
    return head + (newLine ? kCrLf : QStringLiteral(" ")) + tail;
}

QString GetImportStatus(ImportStatus peImportStatus)
{
    switch (peImportStatus) {
    case ImportStatus::Success: return QStringLiteral("ISA");
    case ImportStatus::Partial: return QStringLiteral("ISP");
    case ImportStatus::Failed: return QStringLiteral("IFA");
    case ImportStatus::FailingFields: return QStringLiteral("IFO");
    default: return QStringLiteral("ISU");
    }
}

bool IsValidNumber(const QString& value)
{
    return sys::NumericText::isNumeric(value);
}

QString GetFileDefFieldName(std::int32_t peFileDefField)
{
    switch (peFileDefField) {
    case 0: return QStringLiteral("dl_fileid");
    case 1: return QStringLiteral("dl_desc");
    case 2: return QStringLiteral("dllocation");
    case 3: return QStringLiteral("dl_order");
    default: return {};
    }
}

bool GetSuccessStatus(ImportStatus peImportStatus)
{
    return peImportStatus == ImportStatus::Success;
}

QString GetSuccessEndStatus(std::int32_t total, std::int32_t failures)
{
    if (failures == 0)
        return QStringLiteral("ISA");
    if (failures == total)
        return QStringLiteral("IFA");
    if (failures > 0)
        return QStringLiteral("ISP");
    return {};
}

void AddInvalidLine(IFileLineLog& file, const QString& message, const QString& lineText, std::int32_t lineNumber,
                    bool lineRecorded, ImportStatus /*status*/)
{
    runReported(QStringLiteral("AddInvalidLine"), kModule, [&] {
        if (!lineRecorded)
            file.AddFileLine(lineText, lineNumber);
        file.AddFileLineMessage(message);
    });
}

void AddLineError(IFileLineLog& file, ImportStatus status, std::int16_t failures)
{
    runReported(QStringLiteral("AddLineError"), kModule, [&] { file.AddFileLineResult(status, failures); });
}

void AddInvalidField(IFileLineLog& /*file*/, const QString& /*first*/, const QString& /*second*/,
                     const QString& /*third*/, std::int32_t /*number*/, const QString& /*fourth*/,
                     ImportStatus /*status*/)
{
    // Field failures are logged through AddInvalidLine; this entry point records nothing.
}

QString ConvertFieldType(const QString& dataType)
{
    if (dataType == QLatin1String("MEMO"))
        return QStringLiteral("M");
    if (dataType == QLatin1String("SMALLDATETIME"))
        return QStringLiteral("D");
    if (dataType == QLatin1String("MONEY") || dataType == QLatin1String("DECIMAL") || dataType == QLatin1String("INT"))
        return QStringLiteral("Y");
    if (dataType == QLatin1String("BIT"))
        return QStringLiteral("L");
    return QStringLiteral("C");
}

std::int16_t ConvertFieldLength(const QString& typeLetter, std::int16_t length)
{
    if (typeLetter == QLatin1String("M"))
        return 4;
    if (typeLetter == QLatin1String("D") || typeLetter == QLatin1String("Y"))
        return 8;
    if (typeLetter == QLatin1String("L"))
        return 1;
    return length;
}

bool CopyRecord(adodb::Recordset& source, adodb::Recordset& target)
{
    return runTrapped(QStringLiteral("CopyRecord"), kModule, false, [&] {
        adodb::Fields& from = source.Fields();
        adodb::Fields& to = target.Fields();
        for (int index = 0; index < from.Count(); ++index) {
            const adodb::Field& field = from.Item(index);
            to.Item(field.Name()).SetValue(field.Value());
        }
        return true;
    });
}

}  // namespace basApplication

}  // namespace framework
