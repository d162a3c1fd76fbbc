#pragma once

#include "engine/import/IdIndex.h"
#include "engine/import/IdPartKey.h"
#include "engine/reader/CheckedLines.h"
#include "engine/run/ElementSetting.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// The key under which the id index holds the id of a line, made by the rule the key of a stored id
// is made by, so that a line finds the row of its id as the store compares them: the id's values
// as the line keeps them and the import stores them (the fields without the blanks the reader
// trims, a tab or any other white space kept), keyed as texts by FilterKey when every part
// compares as text (without trailing blanks or case, as a stored text is), else each value by its
// staging column's type (IdPartKey), several joined as FilterKey joins texts. The usual id, one
// text value, is keyed of the bytes of a plain ASCII value, without a text of its own. Settled once
// a file.
class LineIdKey {
public:
    LineIdKey() = default;
    // The key of an id of the values of fileColumns, one a part, each part keyed as parts says;
    // as texts when parts is empty or all text. fields: the id fields, named in the log.
    LineIdKey(QStringList fields, std::vector<int> fileColumns, std::vector<IdPartKey> parts);
    // The key of the id of fields: each field's value taken from its column among fileColumns,
    // read as its element (of elements) reads it and keyed as its staging id column (of
    // idColumns, in the fields' order) holds it. Raises "Item not found" for a field no file
    // column has.
    static LineIdKey Of(const QStringList& fields, const std::vector<ElementSetting>& fileColumns,
                        const std::vector<ElementSetting>& elements, const std::vector<adodb::ColumnInfo>& idColumns);

    // Adds the keys of the lines from first to last (positions among lines) to keys, in turn.
    void AppendKeys(PackedIdKeys& keys, const CheckedLines& lines, std::size_t first, std::size_t last) const;
    // The same for the lines at positions, a record selection's.
    void AppendKeys(PackedIdKeys& keys, const CheckedLines& lines, std::span<const std::size_t> positions) const;
    // A line's id values, one per id field, as the line keeps them.
    QStringList Values(const CheckedLines& lines, std::size_t line) const;
    // The filter a line's id would be found by, as the log tells a repeated id: each id field
    // equal to its value quoted, joined by And. Ids are matched through the index, never by it.
    QString Filter(const CheckedLines& lines, std::size_t line) const;

private:
    // Adds the keys of count lines, the i-th at lineAt(i).
    template <typename LineAt>
    void AppendEach(PackedIdKeys& keys, const CheckedLines& lines, std::size_t count, LineAt lineAt) const;
    // Adds the key of a line's id: FilterKey of its Values, or with id parts, TypedKey.
    void AppendKey(PackedIdKeys& keys, const CheckedLines& lines, std::size_t line) const;
    // The key of a line's value added to keys; made of the bytes of a plain ASCII value.
    [[gnu::always_inline]] static inline void AppendValueKey(PackedIdKeys& keys, const CheckedLines& lines,
                                                             std::size_t line, int fileColumn);
    // The key of a line's value made of its characters, added to keys.
    static void AppendTextKey(PackedIdKeys& keys, const CheckedLines& lines, std::size_t line, int fileColumn);
    // The key of a line's id by its id parts.
    QString TypedKey(const CheckedLines& lines, std::size_t line) const;

    QStringList m_fields;            // the id fields
    std::vector<int> m_fileColumns;  // the file column of each id field
    // The key of each id field's value by its staging column; none when every id column is a text.
    std::vector<IdPartKey> m_parts;
};

}  // namespace engine
