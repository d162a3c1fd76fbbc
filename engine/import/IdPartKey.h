#pragma once

#include "engine/run/ElementSetting.h"
#include "framework/values/clsDateHandler.h"
#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/system/Variant.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

// The key under which the id index holds one part of an id, made by the type of the part's
// staging column as a record-set filter on that column compares values, so that a line's value
// and a stored value make one key exactly when the filter finds the one by the other:
// - texts (and columns of no other kind) as FilterKey gives them: trailing blanks and case ignored;
// - numbers by value: 5, 005, 5.0 and 5.00 one key, -0 and 0 one key;
// - dates by their date and time; logicals by their truth.
// A line's value is read as the import reads it for storing (the conversion of imported values,
// the column's rounding), so a line finds the row an earlier import of it stored.
// A typed key begins with the mark of its kind. A value that is no number or date for its
// column keeps its text behind a mark of its own, which no typed key begins with: it finds the
// same text again, never a row of another value. A Null in a column of a type has a key of its
// own, which a line's value has when the import stores it as Null (an empty date): a line finds
// the row an earlier import stored for it, whatever it holds. A Null in a text column has none: the
// import stores a text, never Null, and no filter finds a Null by a text.
class IdPartKey {
public:
    // How a line's text is read for the column: its element's effective format, value type and
    // element value.
    struct Reading {
        QString format;
        QString valueType;
        QString elementValue;
    };

    explicit IdPartKey(adodb::ColumnInfo column, Reading reading = {});

    // How the element of a file column reads its values: its format, value type and element
    // value; nothing for a column beyond the elements.
    static Reading ReadingOf(const std::vector<ElementSetting>& elements, int fileColumn);

    // The column the part's values are held in.
    const adodb::ColumnInfo& Column() const { return m_column; }
    // Whether the part is compared as text, its key the FilterKey of its value.
    bool IsText() const { return m_category == Category::Text || m_category == Category::Other; }
    // The key of a value stored in the column; none for a Null (or Empty) in a text column.
    std::optional<QString> OfStored(const sys::Variant& value) const;
    // The key of a line's value, without surrounding blanks: the key of what the import stores
    // of it.
    QString OfLine(QStringView text) const;

private:
    using Category = adodb::ValueRules::Category;

    // The key of a value of the column's kind; none when the column cannot hold it as one.
    std::optional<QString> Typed(const sys::Variant& value) const;
    // What the import stores of a number text (a number, or Null); none when it refuses the
    // text or stores no number.
    std::optional<sys::Variant> StoredNumber(QStringView text) const;

    adodb::ColumnInfo m_column;
    Category m_category;
    Reading m_reading;
    framework::clsDateHandler m_dates;
};

// Whether every part of an id compares as text: its key is then the FilterKey of its values, made
// without parts.
inline bool AllText(const std::vector<IdPartKey>& parts)
{
    return std::ranges::all_of(parts, &IdPartKey::IsText);
}

}  // namespace engine
