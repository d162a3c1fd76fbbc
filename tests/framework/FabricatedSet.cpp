/*
 * Test helpers that build data without a database or dialog. FabricatedSet appends nullable
 * fixed-width text fields, opens a client-side recordset, adds and saves each given row, then
 * rewinds it. Lines reads a combo box's items. TrapRecorder installs an error-trap hook that
 * appends each reported failure to its own list.
 */
#include "tests/framework/FabricatedSet.h"

#include <QComboBox>

namespace framework::testing {

adodb::RecordsetPtr FabricatedSet(const QStringList& columns, int width,
                                  std::initializer_list<std::vector<sys::Variant>> rows)
{
    // Fields must be appended before Open; the set has no connection, so its rows live only in
    // memory.
    auto set = std::make_shared<adodb::Recordset>();
    for (const QString& column : columns)
        set->Fields().Append(column, adodb::DataTypeEnum::Char, width,
                             static_cast<int>(adodb::FieldAttributeEnum::IsNullable));
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->Open();
    for (const std::vector<sys::Variant>& row : rows) {
        set->AddNew();
        // Values go to fields by position, so a row shorter than the column list leaves its later
        // fields unset.
        for (int column = 0; column < static_cast<int>(row.size()); ++column)
            set->Fields()[column].SetValue(row[column]);
        set->Update();
    }
    if (rows.size() > 0)
        set->MoveFirst();
    return set;
}

QStringList Lines(const QComboBox& cbo)
{
    QStringList lines;
    for (int line = 0; line < cbo.count(); ++line)
        lines << cbo.itemText(line);
    return lines;
}

TrapRecorder::TrapRecorder()
    : m_hook([this](const com::ComError& error, const QString& procedure, const QString& className, int) {
          m_failures.push_back({error.number(), procedure, className, error.description()});
          return false;
      })
{
}

}  // namespace framework::testing
