#pragma once

#include "engine/import/FillStep.h"
#include "engine/reader/CheckedLines.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/types/ColumnInfo.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Fills the cells of a staging row with one line's values, in file column order: each written
// column's value by its fill step (FillStep) when the step takes it, else by the general
// conversion of imported values (basApplication::ConvertImported) of its characters, padded with
// blanks to its element's length unless its column takes them as read. Planned once a file, from
// its elements and the staging table's columns.
class RowFiller {
public:
    // Plans the filling of a row from the values of each file column (fileColumns, as the reader
    // reads them) whose element (elements, as the element list sets them) is not skipped, into the
    // staging column of its field name; nothing is filled when the file writes no rows. Raises
    // "item not found" for a written column the staging table lacks: the file fails here, once,
    // not every line.
    void Plan(const std::vector<ElementSetting>& fileColumns, const std::vector<ElementSetting>& elements,
              const std::vector<adodb::ColumnInfo>& staging, bool writes);
    // Hands a line's values to the cells of the row begun in rows, by the plan. A value its column
    // refuses raises, as its write does.
    void Fill(adodb::CellRows& rows, const CheckedLines& lines, std::size_t line);

private:
    // What the general conversion needs of one file column.
    struct Column {
        int fileColumn = 0;
        // The staging column's place among the cells of a new row or a change, its type and
        // its size (a text column's; 0 for any other, and for a long text).
        int cell = -1;
        adodb::DataTypeEnum type = adodb::DataTypeEnum::Empty;
        int size = 0;
        framework::basApplication::ImportedKind kind = framework::basApplication::ImportedKind::Text;
        // The column takes the value as read (FillStep::TakesValueAsRead), else padded to length.
        bool asRead = false;
        int length = 0;  // the element's length, as the reader reads it
        // The element's value type and value, as the element list sets them.
        QString valueType;
        QString elementValue;
    };
    // The step of each written column's values, in file column order; the columns not written
    // between one and the next are passed over.
    struct PlannedFill {
        FillStep step;
        std::size_t fileColumn;
        std::size_t passed;  // the file columns before it since the one planned before
    };

    // Fill, passing over the columns between those planned when passes.
    template <bool passes>
    void FillPassing(adodb::CellRows& rows, const CheckedLines& lines, std::size_t line);
    // Convert of the value of a file column of a line, read again where the lines keep it.
    [[gnu::noinline]] void ConvertAt(std::size_t fileColumn, const CheckedLines& lines, std::size_t line,
                                     adodb::CellRows& rows);
    // Hands a line's value of a column (none for a skipped element) to its cell by the general
    // conversion.
    void Convert(const Column& column, std::optional<CheckedLines::Utf8Value> value, adodb::CellRows& rows);
    // The characters of a file column's value, decoded into that column's buffer.
    QStringView Characters(int fileColumn, const CheckedLines::Utf8Value& value);
    // A column's characters as TextFileDataRS holds them: padded with blanks to its element's
    // length; as they stand, without a copy, when as long as the element.
    QStringView Padded(const Column& column, QStringView characters);

    std::vector<Column> m_columns;  // by file column
    std::vector<PlannedFill> m_plan;
    bool m_passes = false;             // the plan passes over columns
    int m_cells = 0;                   // the cells the plan sets all lie below it
    std::uint64_t m_shortTextMarks = 0;  // the cells its steps may put short texts in, a bit each
    std::vector<QString> m_lineChars;  // by file column: the characters of a value converted
    std::vector<QString> m_texts;      // and the same padded
};

}  // namespace engine
