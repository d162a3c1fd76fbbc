/*
 * Implements the date handler's conversions and checks on top of DateConversion's reader and
 * formatter. The text tests (IsDateEmpty, HoldsNoDate, DateTimeIsEmpty) compare against the fixed
 * empty-date constants exactly. BetweenDate, CompareDates and FormatDate first send empty texts to
 * an early answer and only then parse, raising type mismatch for any other non-date. The trapped
 * methods pass runTrapped their procedure name, kClassName and a fallback value (false, an empty
 * string or an empty Variant). The only stored value is the cached zero date inside
 * IsDateFieldEmpty.
 */
#include "framework/values/clsDateHandler.h"

#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/component/ComError.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/MonthFirstDate.h"
#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

namespace framework {

namespace {

// The class name the trapped procedures report, also carried by IsDateValid's raised error; toDate
// and FormatDate raise with the bare "clsDateHandler".
const QString kClassName = QStringLiteral("Tool Class: clsDateHandler");

// The number a text holds before the first occurrence of a separator. Plain digits, the
// usual month of a date, are read without the general number reader.
double numberBefore(const QString& text, QChar separator)
{
    // indexOf gives -1 when the separator is absent, and left(-1) keeps the whole text. For
    // "07/04/2003" the head is "07", read as 7.
    const QStringView head = QStringView(text).left(text.indexOf(separator));
    // At most 9 digits, so the hand-built int stays below 999,999,999 and cannot overflow.
    if (!head.isEmpty() && head.size() <= 9) {
        int number = 0;
        for (const QChar c : head) {
            // Any non-digit, such as a leading space or sign in " 7/", hands the head to
            // leadingNumber instead.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return sys::NumericText::leadingNumber(head);
            number = number * 10 + (c.unicode() - u'0');
        }
        return number;
    }
    return sys::NumericText::leadingNumber(head);
}

// The text form of a record-set value, as the zero-date tests compare it.
bool isZeroDateText(const QString& text)
{
    // An exact comparison: "12/30/1899 " with a trailing space is not a zero-date text.
    return text == clsDateHandler::ZeroDateTime || text == clsDateHandler::ZeroDate;
}

}  // namespace

const QString clsDateHandler::EmptyFormDate = QStringLiteral("  /  /  ");
const QString clsDateHandler::EmptyTrimmedDate = QStringLiteral("/  /");
const QString clsDateHandler::EmptyMaskedDate = QStringLiteral("__/__/__  ");
const QString clsDateHandler::ZeroDateTime = QStringLiteral("12:00:00 AM");
const QString clsDateHandler::ZeroDate = QStringLiteral("12/30/1899");
const QString clsDateHandler::EmptyFormDateTime = QStringLiteral("  /  /       :  :   AM");

bool clsDateHandler::IsDateValid(const QString& strDate, const QString& strEmptyDateValue,
                                 const QString& strMessage) const
{
    return runTrapped(QStringLiteral("IsDateValid"), kClassName, false, [&] {
        // Tested before any parsing, so the empty-date value passes though it is no date; with the
        // default empty value, an empty strDate passes.
        if (strDate == strEmptyDateValue)
            return true;
        const auto refuse = [&] {
            ui::UiService::current().msgBox(strMessage, ui::MsgBox::OKOnly | ui::MsgBox::Information,
                                            QStringLiteral("Invalid data"));
            return false;
        };
        if (!DateConversion::isDate(strDate))
            return refuse();
        // A date such as "Jan 2, 2003" has no month number before a "/": taking it fails, and the
        // failure goes to the trap.
        if (!strDate.contains(QLatin1Char('/')))
            throw com::ComError(com::errors::InvalidProcedureCall, kClassName);
        // A text DateConversion accepts but with more than 12 before its first "/", such as
        // "13/01/2000", gets the box and false.
        return numberBefore(strDate, QLatin1Char('/')) <= 12 ? true : refuse();
    });
}

QDateTime clsDateHandler::ValidDate(const QString& strDate) const
{
    // Applies IsDateValid's tests without a box or trap; a text without "/" gives an invalid
    // QDateTime here rather than raising.
    const QDateTime date = DateConversion::parse(strDate);
    if (date.isValid() && strDate.contains(QLatin1Char('/')) && numberBefore(strDate, QLatin1Char('/')) <= 12)
        return date;
    return {};
}

QString clsDateHandler::RSDateInFORM(const sys::Variant& dDate, const QString& strDateMask, bool blnLongYear,
                                     bool /*blnReturnEmptyDate*/) const
{
    return runTrapped(QStringLiteral("RSDateInFORM"), kClassName, QString(), [&] {
        const QString text = dDate.toString();
        // A missing value, an empty text or a zero-date text all give back the mask itself, empty
        // by default.
        if (dDate.isMissing() || text.isEmpty() || isZeroDateText(text))
            return strDateMask;
        const QDateTime date = DateConversion::fromVariant(dDate);
        // A text that holds no date is shown as it stands, as the platform's formatting does.
        return date.isValid() ? DateConversion::format(date.date(), blnLongYear) : text;
    });
}

sys::Variant clsDateHandler::FORMDateInRS(const sys::Variant& dDate, const QString& strDateMask,
                                          bool blnReturnString) const
{
    return runTrapped(QStringLiteral("FORMDateInRS"), kClassName, sys::Variant(), [&] {
        const QString text = dDate.toString();
        // With the default empty mask, only an empty text counts as no date; any other value is
        // returned as given, unparsed.
        if (text == strDateMask || text.isEmpty())
            return blnReturnString ? sys::Variant(EmptyFormDate) : sys::Variant::null();
        return dDate;
    });
}

bool clsDateHandler::IsDateFieldEmpty(const adodb::Field& fldDate) const
{
    return runTrapped(QStringLiteral("IsDateFieldEmpty"), kClassName, false,
                      [&] { return IsDateFieldEmpty(fldDate.Value()); });
}

bool clsDateHandler::IsDateFieldEmpty(const sys::Variant& fieldValue) const
{
    return runTrapped(QStringLiteral("IsDateFieldEmpty"), kClassName, false, [&] {
        if (fieldValue.isMissing())
            return true;
        if (fieldValue.kind() == sys::Variant::Kind::Date) {
            // A date reads as "12/30/1899" or "12:00:00 AM" exactly when it falls on the zero
            // date within its first second; tested without writing it out.
            static const QDateTime zeroDate = sys::MonthFirstDate::zeroDate();
            const QDateTime date = fieldValue.toDateTime();
            const QTime time = date.time();
            // 12/30/1899 at 00:00:00.500 counts as empty, since only hour, minute and second are
            // compared; 00:00:01 does not.
            return (date.isValid() && date.date() == sys::calendar::ZeroDate() && time.hour() == 0 && time.minute() == 0
                    && time.second() == 0)
                   || date == zeroDate;
        }
        if (isZeroDateText(fieldValue.toString()))
            return true;
        // Example: Integer 0 is empty, but the String "0" is not, because only an empty string
        // counts.
        switch (fieldValue.kind()) {
        case sys::Variant::Kind::String: return fieldValue.toString().isEmpty();
        case sys::Variant::Kind::Integer:
        case sys::Variant::Kind::Double:
        case sys::Variant::Kind::Boolean: return fieldValue.toDouble() == 0.0;
        case sys::Variant::Kind::Date: return fieldValue.toDateTime() == sys::MonthFirstDate::zeroDate();
        default: return false;
        }
    });
}

bool clsDateHandler::IsDateEmpty(const QString& strDate) const
{
    // Adds the two zero-date texts to what HoldsNoDate accepts.
    return HoldsNoDate(strDate) || isZeroDateText(strDate);
}

bool clsDateHandler::HoldsNoDate(const QString& strDate) const
{
    return strDate.isEmpty() || strDate == EmptyFormDate || strDate == EmptyTrimmedDate || strDate == EmptyMaskedDate;
}

QDateTime clsDateHandler::toDate(const QString& text) const
{
    const QDateTime date = DateConversion::parse(text);
    if (!date.isValid())
        throw com::ComError(com::errors::TypeMismatch, QStringLiteral("clsDateHandler"));
    return date;
}

bool clsDateHandler::BetweenDate(const QString& strCheckMe, const QString& strFrom, const QString& strTo,
                                 bool blnIsOkEmptyDate) const
{
    // Checked before any parse, so an empty bound never raises: ("06/30/2000", "", "12/31/2099",
    // true) gives true.
    if (IsDateEmpty(strCheckMe) || IsDateEmpty(strFrom) || IsDateEmpty(strTo))
        return blnIsOkEmptyDate;
    const QDateTime check = toDate(strCheckMe);
    // Bounds are inclusive. The && stops early, so strTo is parsed, and may raise, only when check
    // is not before strFrom; a strFrom after strTo always gives false.
    return toDate(strFrom) <= check && check <= toDate(strTo);
}

QString clsDateHandler::FormatDate(const sys::Variant& strDateToFormat, bool blnLongDate) const
{
    // Empty texts and zero-date texts both format as "".
    if (IsDateEmpty(strDateToFormat.toString()))
        return {};
    const QDateTime date = DateConversion::fromVariant(strDateToFormat);
    if (!date.isValid())
        throw com::ComError(com::errors::TypeMismatch, QStringLiteral("clsDateHandler"));
    return DateConversion::format(date.date(), blnLongDate);
}

bool clsDateHandler::CompareDates(const QString& strCheckMe, const QString& strCheckAgainst,
                                  std::int32_t meOperator, bool blnIsOkEmptyDate) const
{
    if (IsDateEmpty(strCheckMe) || IsDateEmpty(strCheckAgainst))
        return blnIsOkEmptyDate;
    const QDateTime check = toDate(strCheckMe);
    const QDateTime against = toDate(strCheckAgainst);
    switch (meOperator) {
    case 0: return check == against;
    case 1: return check < against;
    case 2: return check <= against;
    case 3: return check > against;
    case 4: return check >= against;
    case 5: return check != against;
    default: return false;
    }
}

QDateTime clsDateHandler::MaxDate(const QDateTime& dFirstDate, const QDateTime& dSecondDate) const
{
    // Ties return the first date; unlike MinDate, a zero date takes part as an ordinary date.
    return dFirstDate >= dSecondDate ? dFirstDate : dSecondDate;
}

QDateTime clsDateHandler::MinDate(const QDateTime& dFirstDate, const QDateTime& dSecondDate) const
{
    // Only the date part is formatted (long year) and matched against the empty texts, so
    // 12/30/1899 at any time counts as none. When both are zero dates, the second is returned.
    if (IsDateEmpty(DateConversion::format(dFirstDate.date(), true)))
        return dSecondDate;
    if (IsDateEmpty(DateConversion::format(dSecondDate.date(), true)))
        return dFirstDate;
    return dFirstDate <= dSecondDate ? dFirstDate : dSecondDate;
}

bool clsDateHandler::ValidDateCheck(const QString& strDate) const
{
    return runTrapped(QStringLiteral("ValidDateCheck"), kClassName, false, [&] {
        // A date of digits has one separator throughout, and the number before it is at hand.
        if (const std::optional<DateConversion::DigitDate> read = DateConversion::readDigits(strDate))
            return ValidDigitDateCheck(*read);
        if (strDate.isEmpty() || !DateConversion::isDate(strDate))
            return false;
        if (strDate.contains(QLatin1Char('/')) && numberBefore(strDate, QLatin1Char('/')) > 12)
            return false;
        // A year-first text such as "2000-01-13", if it reaches this test, is refused since 2000
        // is above 12.
        if (strDate.contains(QLatin1Char('-')) && numberBefore(strDate, QLatin1Char('-')) > 12)
            return false;
        return true;
    });
}

bool clsDateHandler::ValidDigitDateCheck(const DateConversion::DigitDate& read)
{
    // Only "/" and "-" dates get the month limit; other separators need IsDate alone.
    const bool checksLeading = read.separator == QLatin1Char('/') || read.separator == QLatin1Char('-');
    return read.IsDate() && !(checksLeading && read.leading > 12);
}

bool clsDateHandler::DateTimeIsEmpty(const QString& strDateTime) const
{
    const QString trimmed = strDateTime.trimmed();
    // EmptyFormDateTime is compared untrimmed, since trimming would strip its leading spaces.
    return trimmed.isEmpty() || trimmed == ZeroDateTime || strDateTime == EmptyFormDateTime;
}

}  // namespace framework
