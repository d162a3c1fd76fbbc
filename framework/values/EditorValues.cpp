/*
 * Turns the values and texts of a row into what the editors show. ReturnFieldValue puts a type's
 * default in place of a missing value. NumberOrZero, AppendString and AppendMessage clean and join
 * texts. DeleteMessageText builds the delete question, and CopyRecord copies a row by field name.
 * ReturnFieldValue and CopyRecord run under runTrapped, so a failure goes to the connected error
 * trap and ends in an empty Variant or false. Both ReturnFieldValue overloads share the untrapped
 * fieldValue.
 */
#include "framework/values/EditorValues.h"

#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/clsDateHandler.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"
#include "platform/system/LocalTime.h"
#include "platform/system/NumericText.h"

namespace framework::basApplication {

namespace {

using Type = adodb::DataTypeEnum;

const QString kModule = QStringLiteral("basApplication");
const QString kCrLf = QStringLiteral("\r\n");

// Built on the first call and shared by every caller in this file.
const clsDateHandler& dateHandler()
{
    static const clsDateHandler handler;
    return handler;
}

com::ComError indexOutOfBounds(const QString& procedure)
{
    return com::ComError(com::errors::IndexOutOfBounds, kModule + QLatin1Char('.') + procedure);
}

// ReturnFieldValue without its error trap, for the callers that set one. Taken by value, so
// that a value read for it is handed on without a copy.
sys::Variant fieldValue(adodb::DataTypeEnum adoType, sys::Variant value)
{
    // A present value of any type but the two date types passes unchanged, so the non-date cases
    // below only ever see a missing value.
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
        // A value DateConversion cannot read is shown as its own text.
        return date.isValid() ? DateConversion::format(date.date(), false) : value.toString();
    }
    case Type::DBTimeStamp:
        // Only a missing value or the exact empty-form string gives today; any other string passes
        // unchanged.
        if (missing
            || (value.kind() == sys::Variant::Kind::String && value.toString() == clsDateHandler::EmptyFormDateTime))
            return sys::Variant(sys::LocalTime::now().date());
        return value;
    default: return missing ? sys::Variant(QString()) : value;
    }
}
}  // namespace

sys::Variant ReturnFieldValue(const adodb::Field& field)
{
    // Type and Value are read inside the step, so a failure while reading the field also reaches
    // the trap, and a retry reads it again.
    return runTrapped(QStringLiteral("ReturnFieldValue"), kModule, sys::Variant(),
                      [&] { return fieldValue(field.Type(), field.Value()); });
}

sys::Variant ReturnFieldValue(adodb::DataTypeEnum adoType, const sys::Variant& value)
{
    return runTrapped(QStringLiteral("ReturnFieldValue"), kModule, sys::Variant(),
                      [&] { return fieldValue(adoType, value); });
}

QString NumberOrZero(const QString& text)
{
    // "  12 " gives "12" and "abc" gives "0".
    const QString trimmed = sys::characters::WithoutBlanks(text).toString();
    return sys::NumericText::isNumeric(trimmed) ? trimmed : QStringLiteral("0");
}

QString DeleteMessageText(const QStringList& headers, const QStringList& rowTexts, int columnsToShow)
{
    // The ComError thrown here is not caught in this function; it reaches the caller.
    const auto at = [](const QStringList& list, int index) {
        if (index < 0 || index >= list.size())
            throw indexOutOfBounds(QStringLiteral("GetDeleteMessage"));
        return list.at(index);
    };
    QString text = QStringLiteral("Are you sure you want to delete this record?") + kCrLf;
    // rowTexts needs one element even when columnsToShow is below 2. headers[0] is read only when
    // that text is not blank.
    const QString first = at(rowTexts, 0).trimmed();
    if (!first.isEmpty())
        text += kCrLf + at(headers, 0) + QStringLiteral(": ") + first;
    // Columns count from 1, so column 2 reads index 1. Example: headers {"Id","Name","City"}, rows
    // {"7"," ","Rome"} and columnsToShow 3 give the question, a blank line, then "Id: 7" and
    // "City: Rome".
    for (int column = 2; column <= columnsToShow; ++column) {
        // The header is fetched before the value is checked, so a missing header throws even for a
        // blank value.
        const QString header = at(headers, column - 1);
        const QString value = at(rowTexts, column - 1).trimmed();
        if (!value.isEmpty())
            text += kCrLf + header + QStringLiteral(": ") + value;
    }
    return text;
}

QString AppendString(const QString& first, const QString& second, const QString& separator)
{
    const QStringView head = sys::characters::WithoutBlanks(first);
    const QStringView tail = sys::characters::WithoutBlanks(second);
    // The separator is kept when only the second text is blank: "a", "" and ", " give "a, ".
    return head.isEmpty() ? tail.toString() : head.toString() + separator + tail.toString();
}

QString AppendMessage(const QString& message, const QString& text, bool newLine)
{
    // QString::trimmed strips all white space here, unlike the space-only trim in AppendString.
    const QString head = message.trimmed();
    const QString tail = text.trimmed();
    if (head.isEmpty())
        return tail;
    return head + (newLine ? kCrLf : QStringLiteral(" ")) + tail;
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

bool CopyRecord(adodb::Recordset& source, adodb::Recordset& target)
{
    return runTrapped(QStringLiteral("CopyRecord"), kModule, false, [&] {
        adodb::Fields& from = source.Fields();
        adodb::Fields& to = target.Fields();
        // Each source field must have a field of the same name in the target. A retry from the
        // trap starts again at field 0 and writes the fields already copied once more.
        for (int index = 0; index < from.Count(); ++index) {
            const adodb::Field& field = from.Item(index);
            to.Item(field.Name()).SetValue(field.Value());
        }
        return true;
    });
}
}  // namespace framework::basApplication
