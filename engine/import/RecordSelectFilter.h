#pragma once

#include "platform/adodb/Recordset.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace engine {

class CheckedLines;
struct ElementSetting;

// The record-selection filter of an import file, one criterion at a time, and the set of the
// file's lines it is applied to. A criterion compares by its element's data type word: a
// "SMALLDATETIME" criterion compares dates, a "DECIMAL", "MONEY" or "BIT" criterion numbers,
// any other texts.
class RecordSelectFilter {
public:
    // The filter extended by one criterion: the field, the criterion's operator word and its
    // value read as its data type says, joined to the terms before by And. The value is written
    // through the record-set layer's criteria builder, so a quote, a # or a connective inside it
    // stays part of the value. A criterion without an operator word, a field or a data-type word
    // gives the empty text: what was gathered so far is dropped, and later criteria start a new
    // filter. An operator word the filter syntax does not know raises 3001; a date or number
    // criterion whose value is no date or number raises "Type mismatch" (13).
    static QString AddCriterion(const QString& dataTypeWord, const QString& operatorWord, const QString& field,
                                const QString& value, const QString& filter);

    // The accepted lines as the filter reads them: one column per element, named by its field
    // and typed by its data type word, then "linenumber". A value that cannot be read as its
    // column's date or number is Null, so no criterion on it selects its line.
    static adodb::RecordsetPtr SelectionSet(const CheckedLines& lines, const std::vector<ElementSetting>& elements);

    // The lines filter selects, and the set it was applied to (SelectionSet), left filtered.
    struct Selection {
        adodb::RecordsetPtr set;
        std::vector<std::size_t> lines;  // positions among the lines, in their order
    };
    // Applies filter to the lines, each tested on its own; raises as the set's filter does.
    static Selection Select(const CheckedLines& lines, const std::vector<ElementSetting>& elements,
                            const QString& filter);
};

}  // namespace engine
