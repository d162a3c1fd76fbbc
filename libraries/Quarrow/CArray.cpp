/*
 * Keeps a grid of text cells, stored as columns of rows, whose bounds m_colBound and m_rowBound
 * are inclusive, together with a list of column aliases. A column is named either by text that
 * reads as a number, rounded to an int, or by an alias matched without regard to case or
 * surrounding spaces. Out-of-range access raises a subscript error whose source is the runtime's
 * name or the module's name. AtIndex is the exception: it shows the error in a message box and
 * answers empty text. ArRedim drops every cell, while ArRedimPreserve keeps them and changes only
 * the row count.
 */
#include "libraries/Quarrow/CArray.h"

#include "platform/system/NumericText.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarrow {

namespace {
const QString ModuleName = QStringLiteral("CArray");
// Errors the language runtime raises itself carry the library's name as their source.
const QString RuntimeSource = QStringLiteral("CodeFilePickerDLL");
const QString LineBreak = QStringLiteral("\r\n");

// The standard out-of-range text, with the detail on a second line after a CRLF when one is given.
com::ComError subscriptError(const QString& source, const QString& detail = {})
{
    const QString& text = com::errors::Text(com::errors::SubscriptOutOfRange);
    return com::ComError(com::errors::SubscriptOutOfRange, source, detail.isEmpty() ? text : text + LineBreak + detail);
}

// Bounds are inclusive, so a colBound of 2 and a rowBound of 3 give 3 columns of 4 empty cells
// each.
std::vector<std::vector<QString>> emptyCells(int colBound, std::int32_t rowBound)
{
    return std::vector<std::vector<QString>>(static_cast<std::size_t>(colBound) + 1,
                                             std::vector<QString>(static_cast<std::size_t>(rowBound) + 1));
}
}  // namespace

CArray::CArray()
    : m_cells(emptyCells(1, 0)), m_aliases{QStringLiteral("0"), QString()}
{
}

void CArray::SetAlias(const QString& vstrAlias)
{
    // An empty text holds no names at all, not one empty name.
    const QStringList names = vstrAlias.isEmpty() ? QStringList() : vstrAlias.split(QLatin1Char(','));
    // More names than columns are refused; with an m_colBound of 1, "a,b,c" holds 3 names and
    // raises.
    if (names.size() - 1 > m_colBound)
        throw subscriptError(ModuleName, QStringLiteral("Alias is out of range."));
    QStringList aliases;
    // Each column gets its trimmed name, or an empty one when too few names are given, so the list
    // holds m_colBound + 1 entries.
    for (int i = 0; i <= m_colBound; ++i)
        aliases.append(i < names.size() ? names.at(i).trimmed() : QString());
    m_aliases = aliases;
}

bool CArray::ArRedim(std::int16_t viCols, std::int32_t vlRows)
{
    // Negative bounds raise before anything changes.
    if (viCols < 0 || vlRows < 0)
        throw subscriptError(RuntimeSource);
    // All old content is dropped, and the aliases are left as they are.
    m_cells = emptyCells(viCols, vlRows);
    m_colBound = viCols;
    m_rowBound = vlRows;
    return true;
}

bool CArray::ArRedimPreserve(std::int32_t vlRows)
{
    if (vlRows < 0)
        throw subscriptError(RuntimeSource);
    // Each column grows or shrinks to the new row count, keeping its cells up to that count.
    for (auto& column : m_cells)
        column.resize(static_cast<std::size_t>(vlRows) + 1);
    m_rowBound = vlRows;
    return true;
}

bool CArray::HasCell(int column, std::int32_t row) const
{
    return column >= 0 && column <= m_colBound && row >= 0 && row <= m_rowBound;
}

const QString& CArray::Cell(int column, std::int32_t row) const
{
    return m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

QString CArray::AtIndex(const QString& vsAtCol, std::int32_t vlAtRow) const
{
    const int column = ColIndex(vsAtCol);
    // An out-of-range cell is reported in a message box instead of being thrown, and the caller
    // gets empty text.
    if (!HasCell(column, vlAtRow)) {
        ShowError(subscriptError(RuntimeSource), QStringLiteral("AtIndex"));
        return {};
    }
    return Cell(column, vlAtRow);
}

bool CArray::ArAddItem(std::int16_t viAtCol, std::int32_t vlAtRow, const QString& vsText)
{
    // A negative column, or a row at or past m_rowBound, is refused with false and nothing is
    // raised; with an m_rowBound of 5, row 5 returns false.
    if (viAtCol < 0 || vlAtRow >= m_rowBound)
        return false;
    // Only a column past m_colBound or a negative row gets here, and it raises.
    if (!HasCell(viAtCol, vlAtRow))
        throw subscriptError(RuntimeSource);
    m_cells[static_cast<std::size_t>(viAtCol)][static_cast<std::size_t>(vlAtRow)] = vsText;
    return true;
}

QString CArray::ArFind(const QString& vsAtCol, const QString& vsTextToFind, const QString& vsRetCol,
                       std::int32_t& vlIndex) const
{
    const int searchColumn = ColIndex(vsAtCol);
    const int returnColumn = ColIndex(vsRetCol);
    // A negative search column, such as an unknown alias, is not raised; FindRow answers -1 for
    // it, so the result is empty text.
    if (searchColumn > m_colBound)
        throw subscriptError(ModuleName, QStringLiteral("ArFind(): viAtCol is out of range"));
    if (returnColumn > m_colBound || returnColumn < 0)
        throw subscriptError(ModuleName, QStringLiteral("ArFind(): viRetCol is out of range"));
    // vlIndex receives the found row, or -1.
    vlIndex = FindRow(searchColumn, vsTextToFind);
    return vlIndex >= 0 ? Cell(returnColumn, vlIndex) : QString();
}

QStringList CArray::GetFieldArray(const QString& vsFldIndex) const
{
    const int column = ColIndex(vsFldIndex);
    QStringList values;
    values.reserve(m_rowBound + 1);
    // Rows 0 to m_rowBound - 1 are copied and then one empty entry is added, so the list holds
    // m_rowBound + 1 items; with an m_rowBound of 0 no cell is read, and even an unknown column
    // gives one empty entry.
    for (std::int32_t row = 0; row < m_rowBound; ++row) {
        if (!HasCell(column, row))
            throw subscriptError(RuntimeSource);
        values.append(Cell(column, row));
    }
    values.append(QString());
    return values;
}

int CArray::ColIndex(const QString& column) const
{
    // Text that reads as a number is a column number, and anything else is looked up as an alias,
    // which gives -1 when none matches.
    const std::optional<double> number = sys::NumericText::read(column);
    if (!number)
        return AliasIndex(column);
    // A column number rounds to the nearest integer, a half to the even neighbour.
    const double rounded = std::nearbyint(*number);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping to int's range before the cast keeps the conversion defined; for example, 1e12
    // becomes INT_MAX, which then fails the range checks.
    return static_cast<int>(std::clamp(rounded, lowest, highest));
}

int CArray::AliasIndex(const QString& alias) const
{
    const QString wanted = alias.trimmed().toLower();
    for (int i = 0; i < m_aliases.size(); ++i) {
        if (m_aliases.at(i).trimmed().toLower() == wanted)
            return i;
    }
    return -1;
}

std::int32_t CArray::FindRow(int column, const QString& text) const
{
    if (column < 0 || column > m_colBound)
        return -1;
    // Both sides are trimmed and upper-cased before comparing, and the first matching row among
    // rows 0 to m_rowBound - 1 wins.
    const QString wanted = text.trimmed().toUpper();
    const auto& cells = m_cells[static_cast<std::size_t>(column)];
    for (std::int32_t row = 0; row < m_rowBound; ++row) {
        if (cells[static_cast<std::size_t>(row)].trimmed().toUpper() == wanted)
            return row;
    }
    return -1;
}

void CArray::ShowError(const com::ComError& error, const QString& procedure) const
{
    // The prompt shows the number and description, then the module and the procedure, each on its
    // own CRLF-separated line.
    const QString prompt = QStringLiteral("Err# %1 - %2").arg(error.number()).arg(error.description()) + LineBreak +
                           QStringLiteral("Module: ") + ModuleName + LineBreak + QStringLiteral("Procedure: ") + procedure;
    ui::UiService::current().msgBox(prompt, ui::MsgBox::OKOnly | ui::MsgBox::Exclamation, ModuleName);
}

}  // namespace quarrow
