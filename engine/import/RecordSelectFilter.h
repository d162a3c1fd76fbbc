#pragma once

#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <cstddef>
#include <optional>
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
};

// The lines of the part of a file held that the record-selection filter keeps, chosen again for
// each part, since the filter tests each line on its own; every line when there is no filter.
class LineSelection {
public:
    // Every line of each part: no filter.
    void SelectAll()
    {
        m_set.reset();
        m_lines.reset();
    }
    // Applies filter to the lines of a part (typed as RecordSelectFilter::SelectionSet reads
    // them); raises as the set's filter does, the selection left as it was.
    void Select(const CheckedLines& lines, const std::vector<ElementSetting>& elements, const QString& filter);

    // Whether the filter kept none of the part's lines.
    bool IsEmpty() const { return m_lines && m_lines->empty(); }
    // How many of the part's lines are taken, and the position among them of the k-th.
    std::size_t Count(std::size_t partLines) const { return m_lines ? m_lines->size() : partLines; }
    std::size_t LineAt(std::size_t k) const { return m_lines ? (*m_lines)[k] : k; }
    // The positions of the lines the filter kept, in their order; null without a filter.
    const std::vector<std::size_t>* Positions() const { return m_lines ? &*m_lines : nullptr; }

private:
    adodb::RecordsetPtr m_set;  // the lines the filter was applied to, left filtered
    std::optional<std::vector<std::size_t>> m_lines;
};

}  // namespace engine
