#include "engine/import/RowFiller.h"

#include "engine/text/Utf8Text.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/system/CharacterText.h"
#include "platform/system/DecimalNumber.h"

#include <algorithm>

namespace engine {

namespace {

namespace app = framework::basApplication;

// Where the conversion hands its value: into a cell of the row begun.
struct CellSink {
    adodb::CellRows& rows;
    int cell;
    void Text(QStringView text) { rows.SetText(cell, text); }
    void Day(std::int64_t day) { rows.SetDay(cell, day); }
    // The number the conversion read, stored by its column's one rule without being read again.
    void Decimal(const sys::DecimalNumber& number) { rows.SetDecimal(cell, number); }
    void Value(const sys::Variant& value) { rows.SetValue(cell, value); }
};

}  // namespace

void RowFiller::Plan(const std::vector<ElementSetting>& fileColumns, const std::vector<ElementSetting>& elements,
                     const std::vector<adodb::ColumnInfo>& staging, bool writes)
{
    const int count = static_cast<int>(fileColumns.size());
    m_texts.assign(fileColumns.size(), QString());
    m_lineChars.assign(fileColumns.size(), QString());

    m_columns.clear();
    m_plan.clear();
    std::size_t planned = 0;  // the file columns up to the one planned last
    for (int i = 0; i < count; ++i) {
        const std::size_t at = std::size_t(i);
        Column column;
        column.fileColumn = i;
        const bool written = at < elements.size() && !elements[at].IsSkipped;
        if (written && writes) {
            const QString name = fileColumns[at].FieldName.toUpper();
            column.cell = adodb::ColumnIndexOf(staging, name);
            if (column.cell < 0)
                adodb::RaiseItemNotFound(name);
            const adodb::ColumnInfo& info = staging[std::size_t(column.cell)];
            column.type = info.type;
            column.size = adodb::ColumnLimits::Of(info).characters;
            column.kind = app::ImportedKindOf(info.type);
            column.asRead = FillStep::TakesValueAsRead(info);
            column.length = fileColumns[at].FieldLength;
            column.valueType = elements[at].ValueType;
            column.elementValue = elements[at].FieldValue;
            m_plan.push_back({FillStep::Of(column.cell, info, elements[at].FieldLength), at, at - planned});
            planned = at + 1;
        }
        m_columns.push_back(column);
    }
    m_passes = std::any_of(m_plan.begin(), m_plan.end(), [](const PlannedFill& fill) { return fill.passed > 0; });
    m_cells = 0;
    m_shortTextMarks = 0;
    for (const PlannedFill& fill : m_plan) {
        m_cells = std::max(m_cells, fill.step.cell() + 1);
        m_shortTextMarks |= fill.step.shortTextMark();
    }
}

void RowFiller::Fill(adodb::CellRows& rows, const CheckedLines& lines, std::size_t line)
{
    // A file that writes every element, the usual one, has no column to pass over.
    if (m_passes)
        FillPassing<true>(rows, lines, line);
    else
        FillPassing<false>(rows, lines, line);
}

template <bool passes>
void RowFiller::FillPassing(adodb::CellRows& rows, const CheckedLines& lines, std::size_t line)
{
    // The line's values are read in place, in file column order: each takes its column's quick
    // step when it can (the short text of a fixed-length column read and put at once), else the
    // general conversion; a column not written is passed over.
    CheckedLines::LineValues values = lines.ValuesOf(line);
    adodb::CellRows::OpenRow row(rows, m_cells);
    for (const PlannedFill& fill : m_plan) {
        if constexpr (passes)
            values.Pass(fill.passed);
        if (fill.step.TakeShortText(values, row)) [[likely]]
            continue;
        const std::optional<CheckedLines::Utf8Value> value = values.Next();
        if (!value || !fill.step.Take(*value, row)) [[unlikely]]
            ConvertAt(fill.fileColumn, lines, line, rows);
    }
    // Every planned cell is set now, the short texts' too: they are noted at once.
    row.NoteSet(m_shortTextMarks);
}

void RowFiller::ConvertAt(std::size_t fileColumn, const CheckedLines& lines, std::size_t line, adodb::CellRows& rows)
{
    // The value is read again, from the line's first column: nothing of it is kept across the
    // step that declined it, which few values meet.
    Convert(m_columns[fileColumn], lines.Value(line, fileColumn), rows);
}

void RowFiller::Convert(const Column& column, std::optional<CheckedLines::Utf8Value> value, adodb::CellRows& rows)
{
    // A skipped element's value is none as read, and an empty text padded.
    QStringView text = column.asRead ? QStringView() : QStringView(u"");
    if (value) {
        text = Characters(column.fileColumn, *value);
        if (!column.asRead)
            text = Padded(column, text);
    }
    app::ConvertImported(column.kind, column.type, text, column.valueType, column.elementValue, column.size,
                         CellSink{rows, column.cell});
}

QStringView RowFiller::Characters(int fileColumn, const CheckedLines::Utf8Value& value)
{
    QString& chars = m_lineChars[std::size_t(fileColumn)];
    if (value.ascii) {
        // A byte a character.
        chars.resize(qsizetype(value.bytes.size()));
        std::transform(value.bytes.begin(), value.bytes.end(), chars.data(),
                       [](char byte) { return QLatin1Char(byte); });
    } else {
        utf8::Decode(value.bytes, chars);
    }
    return chars;
}

QStringView RowFiller::Padded(const Column& column, QStringView characters)
{
    // A value of as many units as its element's length, such as the usual date, is taken as it
    // stands, without a copy. (One of fewer characters, by its surrogate pairs, is not padded
    // either: it is no date or logical, the columns of a staging table that take a padded value.)
    const qsizetype length = column.length;
    if (characters.size() >= length)
        return characters;
    // Blank-padded to the element's length in characters.
    const qsizetype blanks = length - sys::characters::Count(characters);
    QString& text = m_texts[std::size_t(column.fileColumn)];
    text.resize(characters.size() + std::max<qsizetype>(blanks, 0));
    QChar* const out = text.data();
    std::copy(characters.begin(), characters.end(), out);
    std::fill(out + characters.size(), out + text.size(), QLatin1Char(' '));
    return text;
}

}  // namespace engine
