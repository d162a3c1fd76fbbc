/*
 * Builds a record-selection filter one criterion at a time and applies it to a part's checked
 * lines. Each element's data type word decides whether its values compare as dates, numbers or
 * texts. AddCriterion reads a criterion's value that way and appends its term. SelectionSet copies
 * the lines into a record set with one typed column per element and a trailing line-number column.
 * LineSelection::Select filters that set, then maps the surviving rows back to line positions by
 * their numbers.
 */
#include "engine/import/RecordSelectFilter.h"

#include "engine/reader/CheckedLines.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/DateConversion.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/component/ComError.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

enum class Compared { Text, Date, Number };

// The match is exact and case-sensitive: "smalldatetime" or "DATETIME" compare as text.
Compared ComparedAs(const QString& dataTypeWord)
{
    if (dataTypeWord == QLatin1String("SMALLDATETIME"))
        return Compared::Date;
    if (dataTypeWord == QLatin1String("DECIMAL") || dataTypeWord == QLatin1String("MONEY")
        || dataTypeWord == QLatin1String("BIT"))
        return Compared::Number;
    return Compared::Text;
}

// The value read as its kind compares; nothing when it is not one.
std::optional<sys::Variant> Read(Compared kind, const QString& text)
{
    // Only a Date or Number read can fail; a Text read always yields the text as given.
    switch (kind) {
    case Compared::Date: {
        // Read as the platform reads a date text it compares with a date, as the filter on the
        // file's text columns does; the import stores a date column's value by its own rule.
        const QDateTime date = framework::DateConversion::parse(text.trimmed());
        return date.isValid() ? std::optional<sys::Variant>(sys::Variant(date)) : std::nullopt;
    }
    case Compared::Number: {
        const std::optional<double> number = sys::NumericText::read(text.trimmed());
        return number ? std::optional<sys::Variant>(sys::Variant(*number)) : std::nullopt;
    }
    case Compared::Text: break;
    }
    return sys::Variant(text);
}

}  // namespace

QString RecordSelectFilter::AddCriterion(const QString& dataTypeWord, const QString& operatorWord, const QString& field,
                                         const QString& value, const QString& filter)
{
    if (operatorWord.isEmpty() || field.isEmpty() || dataTypeWord.isEmpty())
        return {};
    const Compared kind = ComparedAs(dataTypeWord);
    // For a Text kind the read always succeeds, so the throw below is reached only for dates and
    // numbers.
    const std::optional<sys::Variant> read = Read(kind, value);
    if (!read)
        throw com::ComError(
            com::errors::TypeMismatch, QStringLiteral("RecordSelectFilter"),
            QStringLiteral("The selection value '%1' of field %2 is no %3.")
                .arg(value, field, kind == Compared::Date ? QStringLiteral("date") : QStringLiteral("number")));
    const QString term = adodb::FilterCriteria::Term(field, operatorWord, *read);
    // For example, filter "A = 1" and a new term T give "A = 1 And T"; an empty filter gives T
    // alone.
    return filter.isEmpty() ? term : filter + QStringLiteral(" And ") + term;
}

adodb::RecordsetPtr RecordSelectFilter::SelectionSet(const CheckedLines& lines,
                                                     const std::vector<ElementSetting>& elements)
{
    // The set is opened without a source, so its only rows are the ones added below.
    auto set = std::make_shared<adodb::Recordset>();
    const int attributes = adodb::FieldAttributeEnum::Updatable | adodb::FieldAttributeEnum::IsNullable;
    std::vector<Compared> kinds;
    kinds.reserve(elements.size());
    for (const ElementSetting& element : elements) {
        const Compared kind = ComparedAs(element.DataType);
        kinds.push_back(kind);
        switch (kind) {
        case Compared::Date:
            set->Fields().Append(element.FieldName, adodb::DataTypeEnum::DBTimeStamp, 0, attributes);
            break;
        case Compared::Number:
            set->Fields().Append(element.FieldName, adodb::DataTypeEnum::Double, 0, attributes);
            break;
        case Compared::Text:
            set->Fields().Append(element.FieldName, adodb::DataTypeEnum::VarChar, CheckedLines::kMaxValueLength,
                                 attributes);
            break;
        }
    }
    // The line-number column comes after every element column, at index elements.size(), which the
    // row loop relies on.
    set->Fields().Append(QStringLiteral("linenumber"), adodb::DataTypeEnum::Integer, 0, attributes);
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->SetCursorType(adodb::CursorTypeEnum::OpenStatic);
    set->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
    set->Open();

    adodb::Fields& fields = set->Fields();
    // A file column with no element gets no field, and an element beyond the file's columns stays
    // Null.
    const std::size_t columns = std::min(lines.Columns(), kinds.size());
    std::vector<std::optional<CheckedLines::Utf8Value>> values;
    for (std::size_t line = 0; line < lines.Count(); ++line) {
        set->AddNew();
        lines.Values(line, values);
        for (std::size_t i = 0; i < columns; ++i) {
            const std::optional<CheckedLines::Utf8Value>& value = values[i];
            // A missing value leaves its field Null.
            if (!value)
                continue;
            // A date of the usual form was read by the reader's check already: its day is the one
            // the date conversion reads of its text.
            if (kinds[i] == Compared::Date && value->read == CheckedLines::ReadValue::Kind::Day) {
                // The day the reader already checked is set as its midnight, without parsing the
                // text again.
                fields[static_cast<int>(i)].SetValue(sys::Variant(sys::calendar::MidnightOf(value->Day())));
                continue;
            }
            // A date or number that cannot be read is skipped, so the field stays Null and no
            // criterion on it selects the line.
            if (const std::optional<sys::Variant> read = Read(kinds[i], value->Text()))
                fields[static_cast<int>(i)].SetValue(*read);
        }
        fields[static_cast<int>(elements.size())].SetValue(sys::Variant(std::int64_t(lines.LineNumber(line))));
        set->Update();
    }
    return set;
}

void LineSelection::Select(const CheckedLines& lines, const std::vector<ElementSetting>& elements,
                           const QString& filter)
{
    // The filter reads the lines typed as their elements are, so a criterion compares by its
    // element's data type.
    m_set = RecordSelectFilter::SelectionSet(lines, elements);
    adodb::Recordset& set = *m_set;
    // m_lines is assigned only at the end, so a filter that raises here keeps the previous
    // positions.
    set.SetFilter(filter);
    // The rows are the lines in their order: each row kept is found by its number.
    adodb::Field& lineNumber = set.Fields()[QStringLiteral("linenumber")];
    std::vector<std::size_t> selected;
    std::size_t line = 0;
    // Rows come back in line order, so the search for each row's number only moves forward from
    // the last match. A number not found runs the position to the end, and every later row is then
    // dropped.
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        // The stored 64-bit number is narrowed back to 32 bits to compare with LineNumber.
        const std::int32_t number = static_cast<std::int32_t>(lineNumber.Value().toInt64());
        while (line < lines.Count() && lines.LineNumber(line) != number)
            ++line;
        if (line < lines.Count())
            selected.push_back(line++);
    }
    // When no row is kept, the set's filter is cleared, but m_lines still holds an empty
    // selection, so IsEmpty reports true.
    if (selected.empty())
        set.SetFilter(0);
    m_lines = std::move(selected);
}

}  // namespace engine
