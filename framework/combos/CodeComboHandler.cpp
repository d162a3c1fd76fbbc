/*
 * Keeps a fabricated three-column code set, the combo box and the id list that parallels the box's
 * lines. appendRows copies source rows into the set, and fillComboBox turns the whole set into
 * lines and ids. The select and look-up members find rows by filtering the set under a
 * ScopedFilter, then map them back to lines through the id list. Public members run inside the
 * error trap under their own names.
 */
#include "framework/combos/CodeComboHandler.h"

#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/component/ComError.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <vector>

namespace framework {

namespace {

QString fieldText(const adodb::Field& field)
{
    return basApplication::ReturnFieldValue(field).toString();
}

}  // namespace

const QString CodeComboHandler::IdColumn = QStringLiteral("code_id");
const QString CodeComboHandler::CodeColumn = QStringLiteral("code");
const QString CodeComboHandler::DescriptionColumn = QStringLiteral("cdesc");

CodeComboHandler::CodeComboHandler(const QString& className, Widths widths, const QString& sortColumn)
    : m_className(className), m_widths(widths), m_sortColumn(sortColumn)
{
    renewCodeSet();
}

void CodeComboHandler::renewCodeSet()
{
    // The new set is built in full before it replaces m_codeSet, so a failure part way leaves the
    // old set in place; callers holding the old pointer keep it.
    auto set = std::make_shared<adodb::Recordset>();
    set->Fields().Append(IdColumn, adodb::DataTypeEnum::Char, m_widths.id);
    set->Fields().Append(CodeColumn, adodb::DataTypeEnum::Char, m_widths.code);
    set->Fields().Append(DescriptionColumn, adodb::DataTypeEnum::Char, m_widths.description);
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->SetCursorType(adodb::CursorTypeEnum::OpenKeyset);
    set->Open();
    if (!m_sortColumn.isEmpty())
        set->SetSort(m_sortColumn);
    m_codeSet = std::move(set);
}

void CodeComboHandler::SetMyComboBox(QComboBox* value)
{
    m_combo = value;
}

// The QPointer turns null when the form deletes the combo box, so a deleted box raises
// ObjectNotSet rather than being used.
QComboBox& CodeComboHandler::comboBox() const
{
    if (m_combo.isNull())
        throw com::ComError(com::errors::ObjectNotSet, m_className,
                            QStringLiteral("No combo box is set for the code list"));
    return *m_combo;
}

void CodeComboHandler::appendRows(adodb::Recordset& source, const SourceColumns& columns)
{
    // Every source row is read into memory first; a failing read throws before the code set is
    // touched.
    std::vector<std::array<QString, 3>> rows;
    for (source.MoveFirst(); !source.IsEOF(); source.MoveNext()) {
        adodb::Fields& fields = source.Fields();
        rows.push_back({fieldText(fields[columns.id]), fieldText(fields[columns.code]),
                        fieldText(fields[columns.description])});
    }
    adodb::Fields& target = m_codeSet->Fields();
    for (const auto& row : rows) {
        m_codeSet->AddNew();
        target[IdColumn].SetValue(row[0]);
        target[CodeColumn].SetValue(row[1]);
        target[DescriptionColumn].SetValue(row[2]);
        m_codeSet->Update();
    }
    // Rows added to a sorted set stand at its end until the set is sorted again.
    if (!m_sortColumn.isEmpty())
        m_codeSet->SetSort(m_sortColumn);
    // Leaves the cursor on the first row for readers of the current row; an empty set is not
    // moved.
    if (codeSetHasRows())
        m_codeSet->MoveFirst();
}

void CodeComboHandler::fillComboBox(bool fullCombo, const QString& firstLine)
{
    // keepPosition false makes the fill start at the set's first row, wherever appendRows left the
    // cursor.
    m_tools.FillInArrayCombo(*m_codeSet, comboBox(), m_ids, DescriptionColumn, IdColumn, fullCombo, firstLine, false);
}

void CodeComboHandler::clearComboBox()
{
    comboBox().clear();
    m_ids = QStringList{QString()};
}

QString CodeComboHandler::selectedId() const
{
    const int line = m_tools.ListIdx(comboBox().currentIndex());
    if (line >= m_ids.size())
        throw com::ComError(com::errors::SubscriptOutOfRange, m_className);
    return m_ids.at(line);
}

void CodeComboHandler::selectLine(int line) const
{
    SelectComboLine(comboBox(), line);
}

void CodeComboHandler::selectId(const QString& id) const
{
    selectLine(0);
    if (codeSetHasRows() && !id.isEmpty())
        selectLine(std::max(m_tools.FindInArray(m_ids, id), 0));
}

void CodeComboHandler::selectRowWhere(const QString& column, const QString& value) const
{
    selectLine(0);
    if (!codeSetHasRows() || value.trimmed().isEmpty())
        return;
    int line = 0;
    {
        const ScopedFilter filtered(*m_codeSet, adodb::FilterCriteria::Equals(column, value));
        // The filtered set's current row is its first match; its id is located in the id list, and
        // the filter is lifted at the block's end before the line is selected.
        if (!HasNoRows(*m_codeSet))
            line = std::max(m_tools.FindInArray(m_ids, fieldText(m_codeSet->Fields()[IdColumn])), 0);
    }
    selectLine(line);
}

QString CodeComboHandler::lookUp(const QString& column, const QString& value, const QString& resultColumn) const
{
    const ScopedFilter filtered(*m_codeSet, adodb::FilterCriteria::Equals(column, value));
    // The result is read while the filter is on; the filter comes off when filtered is destroyed,
    // after the return value is built.
    return HasNoRows(*m_codeSet) ? QString() : m_codeSet->Fields()[resultColumn].Value().toString().trimmed();
}

void CodeComboHandler::SetSelectedCodeId(const adodb::Field& fldField)
{
    runTrapped(QStringLiteral("SetSelectedCodeId"), className(), false, [&] {
        if (fldField.Value().isNull())
            selectLine(0);
        else
            selectId(fieldText(fldField));
        return false;
    });
}

QString CodeComboHandler::GetSelectedCodeDescription(const adodb::Field& fldField)
{
    return runTrapped(QStringLiteral("GetSelectedCodeDescription"), className(), QString(), [&] {
        if (!codeSetHasRows() || fldField.Value().isNull())
            return QString();
        return lookUp(IdColumn, fieldText(fldField), DescriptionColumn);
    });
}

}  // namespace framework
