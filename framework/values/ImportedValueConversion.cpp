#include "framework/values/ImportedValueConversion.h"

#include "framework/values/ErrorTrapHook.h"
#include "framework/values/clsDateHandler.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/adodb/values/NumberRange.h"
#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"

#include <utility>

namespace framework::basApplication {

namespace {

using Type = adodb::DataTypeEnum;

const QString kModule = QStringLiteral("basApplication");

const clsDateHandler& dateHandler()
{
    static const clsDateHandler handler;
    return handler;
}

com::ComError overflow()
{
    return com::ComError(com::errors::Overflow, kModule + QStringLiteral(".ConvertImportedFieldValue"));
}

}  // namespace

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

std::optional<std::int64_t> UsualImportedDay(QStringView value)
{
    const std::optional<DateConversion::DigitDate> read = DateConversion::readDigits(value);
    return read ? UsualDayOf(*read) : std::nullopt;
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

sys::DecimalNumber ImportedNumber(QStringView value)
{
    return sys::DecimalNumber::Read(value).value_or(sys::DecimalNumber());
}

sys::Variant ConvertImportedNumber(adodb::DataTypeEnum adoType, QStringView value)
{
    // A text that is no number counts as 0, as its NumberOrZero text does. The number is read
    // exactly. A numeric column, whose width and decimals are its own, rounds it and holds it to
    // its range when it is written: it takes a number of at most 15 significant digits as a
    // double, whose shortest text is the number again, and a longer one as its text, which the
    // column's rule reads exactly. Any other column's rule is its type's, met here.
    const sys::DecimalNumber number = ImportedNumber(value);
    if (adoType == Type::Numeric)
        return number.SignificantDigits() <= 15 ? sys::Variant(number.ToDouble()) : sys::Variant(number.Text());
    adodb::ColumnInfo column;
    column.type = adoType;
    const adodb::NumberRange range = adodb::NumberRange::Of(column);
    const adodb::NumberRange::Fit fit = range.Fitted(number);
    switch (fit.kind) {
    case adodb::NumberRange::Fit::Kind::Integer: return sys::Variant(fit.integer);
    case adodb::NumberRange::Fit::Kind::Real: return sys::Variant(fit.real);
    case adodb::NumberRange::Fit::Kind::Beyond:
    case adodb::NumberRange::Fit::Kind::Inexact: break;
    }
    throw com::ComError(com::errors::Overflow, kModule + QStringLiteral(".ConvertImportedFieldValue"),
                        range.Refusal(QStringLiteral("The"), value.trimmed().toString(), fit.kind));
}
}  // namespace framework::basApplication
