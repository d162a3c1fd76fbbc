/*
 * Turns each row of an element list into an ElementSetting: code columns are translated to their
 * words through the global code helper, texts are trimmed where the fields need it, and the length
 * is checked as a 16-bit number. The small readers below treat Null in one of two ways: as empty
 * text, or as an InvalidUseOfNull error. The direction, given as ElementFilling, picks which of
 * two format columns the element uses. The record set is left on its first row.
 */
#include "engine/ElementSetting.h"

#include "engine/CCodeHelper.h"
#include "engine/EngineGlobals.h"
#include "framework/values/RecordReading.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/system/NumericText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

// The source named in every ComError raised here.
const QString kSource = QStringLiteral("ElementSetting");

sys::Variant ValueOf(adodb::Recordset& row, const QString& column)
{
    return row.Fields()[column].Value();
}

// A text column, Null read as the empty text.
QString TextOf(adodb::Recordset& row, const QString& column)
{
    const sys::Variant value = ValueOf(row, column);
    // A Null or missing value gives an empty QString, never an error.
    return value.isMissing() ? QString() : value.toString();
}

// A column that must hold a value, as the platform's text conversion refuses Null.
QString RequiredTextOf(adodb::Recordset& row, const QString& column)
{
    const sys::Variant value = ValueOf(row, column);
    if (value.isMissing())
        throw com::ComError(com::errors::InvalidUseOfNull, kSource);
    return value.toString();
}

// The length as a 16-bit whole number, rounded half to even as the platform rounds.
std::int16_t LengthOf(adodb::Recordset& row)
{
    const sys::Variant value = ValueOf(row, QStringLiteral("de_length"));
    if (value.isMissing())
        throw com::ComError(com::errors::InvalidUseOfNull, kSource);
    // Only a numeric value, or text that NumericText::read accepts, yields a number; any other
    // kind of value is a TypeMismatch.
    std::optional<double> number;
    if (value.isNumeric())
        number = value.toDouble();
    else if (value.kind() == sys::Variant::Kind::String)
        number = sys::NumericText::read(value.toString());
    if (!number)
        throw com::ComError(com::errors::TypeMismatch, kSource);
    // In the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*number);
    // The test is negated so that NaN also fails it and overflows; 40000 or -32769 raise Overflow.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        throw com::ComError(com::errors::Overflow, kSource);
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

std::vector<ElementSetting> ElementSetting::FromElementList(adodb::Recordset& elementList, ElementFilling filling,
                                                            const ColumnTitleSource& columnTitle)
{
    // The local copy keeps the helper alive for the whole loop, even if the global is renewed
    // meanwhile.
    const std::shared_ptr<CCodeHelper> codes = gobjCodeHelper;
    if (!codes)
        throw com::ComError(com::errors::ObjectNotSet, kSource);
    // The format columns must hold a value, so a Null there raises InvalidUseOfNull before any
    // code lookup.
    const auto word = [&](const QString& column) {
        return codes->GetCodeValue(RequiredTextOf(elementList, column), QStringLiteral("code"), true);
    };
    const QString sameFormat = QStringLiteral("THESAME");

    std::vector<ElementSetting> settings;
    // With no rows the set is returned empty, and the cursor is not moved.
    if (framework::HasNoRows(elementList))
        return settings;
    for (elementList.MoveFirst(); !elementList.IsEOF(); elementList.MoveNext()) {
        ElementSetting element;
        element.FieldName = TextOf(elementList, QStringLiteral("de_field")).trimmed();
        element.ColumnTitle = columnTitle ? columnTitle(element.FieldName) : element.FieldName;
        element.DataType = codes->GetCodeValue(TextOf(elementList, QStringLiteral("de_dtype")));
        element.ValueType = codes->GetCodeValue(TextOf(elementList, QStringLiteral("de_vtype")));
        const QString importFormat = word(QStringLiteral("de_format"));
        const QString solvanFormat = word(QStringLiteral("de_soform"));
        // Reader filling always uses the import format. Import filling uses de_soform's word,
        // unless that word is "THESAME", in which case it falls back to the import format.
        if (filling == ElementFilling::Reader || solvanFormat == sameFormat)
            element.FieldFormat = importFormat;
        else
            element.FieldFormat = solvanFormat;
        const QString usage = codes->GetCodeValue(TextOf(elementList, QStringLiteral("de_usage")));
        element.IsRequired = usage == QLatin1String("REQYES");
        element.IsSkipped = usage == QLatin1String("SKIPIT");
        element.FieldLength = LengthOf(elementList);
        element.CodeTypeId = TextOf(elementList, QStringLiteral("de_code"));
        element.FieldValue = TextOf(elementList, QStringLiteral("de_value")).trimmed();
        // True only for Import filling with a de_soform word other than "THESAME".
        element.SolvanFormatDiffers = filling == ElementFilling::Import && solvanFormat != sameFormat;
        const sys::Variant lookup = ValueOf(elementList, QStringLiteral("islookup"));
        // A Null islookup counts as false.
        element.IsLookup = !lookup.isMissing() && lookup.toBool();
        element.LookupTypeId = TextOf(elementList, QStringLiteral("typeid")).trimmed();
        settings.push_back(std::move(element));
    }
    // Rewinds so the caller reads from the first row. An exception partway through leaves the
    // cursor on the failing row.
    elementList.MoveFirst();
    return settings;
}

}  // namespace engine
