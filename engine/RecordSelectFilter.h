#pragma once

#include <QString>

namespace engine {

// The record-selection filter of an import file, one criterion at a time: each term is the
// field, the criterion's operator word and its value, joined to the terms before by And. The
// value is written through the record-set layer's criteria builder, so a quote, a # or a
// connective inside it stays part of the value; the layer reads the quoted value against the
// column's own type, so a date or number criterion compares as its type says.
class RecordSelectFilter {
public:
    // The filter extended by one criterion. A criterion without an operator word, a field or a
    // data-type word gives the empty text: what was gathered so far is dropped, and later
    // criteria start a new filter. An operator word the filter syntax does not know raises.
    static QString AddCriterion(const QString& dataTypeWord, const QString& operatorWord, const QString& field,
                                const QString& value, const QString& filter);
};

}  // namespace engine
