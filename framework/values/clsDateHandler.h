#pragma once

#include "framework/values/DateConversion.h"
#include "platform/system/Variant.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace adodb {
class Field;
}  // namespace adodb

namespace framework {

// Converts dates between record-set values, "mm/dd/yy" form texts and flat-file texts,
// decides which texts count as no date, validates date texts and compares dates. One
// instance serves the whole program (the global gobjDateHandler); it keeps no state.
class clsDateHandler {
public:
    // The texts that stand for no date.
    static const QString EmptyFormDate;       // "  /  /  "
    static const QString EmptyTrimmedDate;    // "/  /"
    static const QString EmptyMaskedDate;     // "__/__/__  "
    static const QString ZeroDateTime;        // "12:00:00 AM"
    static const QString ZeroDate;            // "12/30/1899"
    static const QString EmptyFormDateTime;   // "  /  /       :  :   AM"

    // True for the empty-date value itself; otherwise the text must be a month-first date
    // with a month of at most 12 before its first "/". A rejected date shows strMessage in an
    // "Invalid data" box. A date written without "/" is refused without a box.
    bool IsDateValid(const QString& strDate, const QString& strEmptyDateValue = {},
                     const QString& strMessage = {}) const;
    // The date of a text IsDateValid passes as a date, without a box (a month-first date with
    // its "/"); an invalid QDateTime for any other text. Reads the text once.
    QDateTime ValidDate(const QString& strDate) const;
    // Record-set value to form text: the mask for no date, else "mm/dd/yy" or "mm/dd/yyyy".
    QString RSDateInFORM(const sys::Variant& dDate, const QString& strDateMask = {}, bool blnLongYear = false,
                         bool blnReturnEmptyDate = false) const;
    // Form text to record-set value: Null (or "  /  /  " as text) for the mask or the empty
    // text, else the value unchanged.
    sys::Variant FORMDateInRS(const sys::Variant& dDate, const QString& strDateMask = {},
                              bool blnReturnString = false) const;
    // Whether a date field's value is no date: Null, Empty, zero, "12:00:00 AM", "12/30/1899".
    bool IsDateFieldEmpty(const adodb::Field& fldDate) const;
    bool IsDateFieldEmpty(const sys::Variant& fieldValue) const;
    // Exactly one of the empty-date texts (no trimming).
    bool IsDateEmpty(const QString& strDate) const;
    // Whether a text holds no date at all: the empty text or a blank mask of one (no trimming).
    // Unlike IsDateEmpty, the zero date's texts are the day 12/30/1899 and midnight, which the
    // import stores as they are.
    bool HoldsNoDate(const QString& strDate) const;
    // Bounds included; an empty text anywhere gives blnIsOkEmptyDate. Raises type mismatch (13)
    // for a text that is neither empty nor a date.
    bool BetweenDate(const QString& strCheckMe, const QString& strFrom, const QString& strTo,
                     bool blnIsOkEmptyDate = false) const;
    // "" for an empty date, else "mm/dd/yy" or "mm/dd/yyyy". Raises 13 for no date.
    QString FormatDate(const sys::Variant& strDateToFormat, bool blnLongDate = false) const;
    // Operator codes: 0 =, 1 <, 2 <=, 3 >, 4 >=, 5 <>; any other gives False. Raises 13.
    bool CompareDates(const QString& strCheckMe, const QString& strCheckAgainst, std::int32_t meOperator = 0,
                      bool blnIsOkEmptyDate = false) const;
    QDateTime MaxDate(const QDateTime& dFirstDate, const QDateTime& dSecondDate) const;
    // The earlier of two dates; a zero date (12/30/1899) stands for none, so the other one wins.
    QDateTime MinDate(const QDateTime& dFirstDate, const QDateTime& dSecondDate) const;
    // A date text whose number before the first "/" or "-" is at most 12. Shows nothing.
    bool ValidDateCheck(const QString& strDate) const;
    // ValidDateCheck of a text of digits, read as readDigits reads it: no trap is needed.
    static bool ValidDigitDateCheck(const DateConversion::DigitDate& read);
    bool DateTimeIsEmpty(const QString& strDateTime) const;

private:
    QDateTime toDate(const QString& text) const;
};

// The date handler under its other name.
using CDateHandler = clsDateHandler;

}  // namespace framework
