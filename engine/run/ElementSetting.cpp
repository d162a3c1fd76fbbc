#include "engine/run/ElementSetting.h"

#include "engine/codes/CCodeHelper.h"
#include "engine/run/EngineGlobals.h"
#include "framework/values/RecordReading.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/system/NumericText.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

const QString kSource = QStringLiteral("ElementSetting");

// The columns of an element row that a setting is made of.
enum class Column {
    Field,
    DataType,
    ValueType,
    Format,
    SolvanFormat,
    Usage,
    Length,
    Code,
    Value,
    IsLookup,
    TypeId,
    Count
};

// The fields of an element list, each found by its name once, when it is first read: a field
// reads the row the set stands on. Found at its first reading, a column the list lacks is told in
// the order the columns are read, as by a look-up in every row.
class ElementFields {
public:
    explicit ElementFields(adodb::Recordset& list) : m_list(list) {}

    sys::Variant Value(Column column)
    {
        adodb::Field*& field = m_fields[static_cast<std::size_t>(column)];
        if (!field)
            field = &m_list.Fields()[kNames[static_cast<std::size_t>(column)]];
        return field->Value();
    }

private:
    static inline const std::array<QString, std::size_t(Column::Count)> kNames = {
        QStringLiteral("de_field"),  QStringLiteral("de_dtype"),  QStringLiteral("de_vtype"),
        QStringLiteral("de_format"), QStringLiteral("de_soform"), QStringLiteral("de_usage"),
        QStringLiteral("de_length"), QStringLiteral("de_code"),   QStringLiteral("de_value"),
        QStringLiteral("islookup"),  QStringLiteral("typeid")};

    adodb::Recordset& m_list;
    std::array<adodb::Field*, std::size_t(Column::Count)> m_fields{};
};

// A text column, Null read as the empty text.
QString TextOf(ElementFields& row, Column column)
{
    const sys::Variant value = row.Value(column);
    return value.isMissing() ? QString() : value.toString();
}

// A column that must hold a value, as the platform's text conversion refuses Null.
QString RequiredTextOf(ElementFields& row, Column column)
{
    const sys::Variant value = row.Value(column);
    if (value.isMissing())
        throw com::ComError(com::errors::InvalidUseOfNull, kSource);
    return value.toString();
}

// The length as a 16-bit whole number, rounded half to even as the platform rounds.
std::int16_t LengthOf(ElementFields& row)
{
    const sys::Variant value = row.Value(Column::Length);
    if (value.isMissing())
        throw com::ComError(com::errors::InvalidUseOfNull, kSource);
    std::optional<double> number;
    if (value.isNumeric())
        number = value.toDouble();
    else if (value.kind() == sys::Variant::Kind::String)
        number = sys::NumericText::read(value.toString());
    if (!number)
        throw com::ComError(com::errors::TypeMismatch, kSource);
    const double rounded = std::nearbyint(*number);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        throw com::ComError(com::errors::Overflow, kSource);
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

std::vector<ElementSetting> ElementSetting::FromElementList(adodb::Recordset& elementList, ElementFilling filling,
                                                            const ColumnTitleSource& columnTitle)
{
    const std::shared_ptr<CCodeHelper> codes = gobjCodeHelper;
    if (!codes)
        throw com::ComError(com::errors::ObjectNotSet, kSource);
    ElementFields fields(elementList);
    const auto word = [&](Column column) {
        return codes->GetCodeValue(RequiredTextOf(fields, column), QStringLiteral("code"), true);
    };
    const QString sameFormat = QStringLiteral("THESAME");

    std::vector<ElementSetting> settings;
    if (framework::HasNoRows(elementList))
        return settings;
    for (elementList.MoveFirst(); !elementList.IsEOF(); elementList.MoveNext()) {
        ElementSetting element;
        element.FieldName = TextOf(fields, Column::Field).trimmed();
        element.ColumnTitle = columnTitle ? columnTitle(element.FieldName) : element.FieldName;
        element.DataType = codes->GetCodeValue(TextOf(fields, Column::DataType));
        element.ValueType = codes->GetCodeValue(TextOf(fields, Column::ValueType));
        const QString importFormat = word(Column::Format);
        const QString solvanFormat = word(Column::SolvanFormat);
        if (filling == ElementFilling::Reader || solvanFormat == sameFormat)
            element.FieldFormat = importFormat;
        else
            element.FieldFormat = solvanFormat;
        const QString usage = codes->GetCodeValue(TextOf(fields, Column::Usage));
        element.IsRequired = usage == QLatin1String("REQYES");
        element.IsSkipped = usage == QLatin1String("SKIPIT");
        element.FieldLength = LengthOf(fields);
        element.CodeTypeId = TextOf(fields, Column::Code);
        element.FieldValue = TextOf(fields, Column::Value).trimmed();
        element.SolvanFormatDiffers = filling == ElementFilling::Import && solvanFormat != sameFormat;
        const sys::Variant lookup = fields.Value(Column::IsLookup);
        element.IsLookup = !lookup.isMissing() && lookup.toBool();
        element.LookupTypeId = TextOf(fields, Column::TypeId).trimmed();
        settings.push_back(std::move(element));
    }
    elementList.MoveFirst();
    return settings;
}

int ElementSetting::ColumnOf(const std::vector<ElementSetting>& fileColumns, const QString& name)
{
    for (std::size_t i = 0; i < fileColumns.size(); ++i)
        if (fileColumns[i].FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    adodb::RaiseItemNotFound(name);
}

}  // namespace engine
