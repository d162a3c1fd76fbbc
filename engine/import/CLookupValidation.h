#pragma once

#include "engine/import/FilterKey.h"
#include "engine/import/IdPartKey.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class CheckedLines;
struct ElementSetting;

// Answers whether a code exists in the staging code list lookups under a lookup type. The
// list is read once, when the checker is made, into a hash set of type and code, so every
// question is answered from memory.
class CLookupValidation {
public:
    // The columns of the code list the checker reads.
    static const QString TypeField;  // "e_type"
    static const QString CodeField;  // "e_code"

    // Reads the code list; a read that fails goes to the error trap and leaves no code set.
    CLookupValidation();

    // For a blank type, the opposite of blnIsRequired; otherwise True when the list holds a row
    // of that type (trimmed, letter case ignored) and the code strCodeValue as given, compared as
    // the code column holds it, as ids are (IdPartKey): a text without trailing blanks or letter
    // case. Without a code set the error trap hears of it and the answer is False.
    bool LookupCodeExists(const QString& strLookupType, const QString& strCodeValue, bool blnIsRequired) const;

    // Settles once a file the lookup elements of elements (IsLookup) and where each one's value
    // is: its column among fileColumns. Raises "Item not found" for a field no file column has.
    void PlaceLookupElements(const std::vector<ElementSetting>& fileColumns,
                             const std::vector<ElementSetting>& elements);
    // Checks the codes of a line, each by its value as the line keeps it: the number of those
    // the list does not hold under their element's type, and their texts, one a line, in messages.
    std::int16_t MissingCodes(const CheckedLines& lines, std::size_t line, QString& messages) const;

private:
    // A lookup element: its field, lookup type and whether a value is required, and the file
    // column of its value.
    struct LookupElement {
        QString field;
        QString type;
        bool required = false;
        int fileColumn = 0;
    };

    // The key of a type (trimmed, upper case) and a code's key.
    static QString KeyOf(const QString& type, const QString& codeKey);

    std::optional<IdPartKey> m_code;  // the key of the code column's values
    std::optional<FilterKeySet> m_codes;
    std::vector<LookupElement> m_elements;
};

}  // namespace engine
